#!/usr/bin/env bash
# The .deb CPack makes from this build, checked by lintian: no errors. Its
# full report is printed, warnings included (`make package` builds the
# release package with Debian's hardening flags; this build has sanitizers).
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/besedka-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/besedka_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

status=0
lintian --info --fail-on error "$deb" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors"; exit 1; }
echo ok
