#!/usr/bin/env bash
# Installs the Debian packages Besedka needs that are not there yet.
#   scripts/install-deps.sh build   what `make run` needs
#   scripts/install-deps.sh test    also what the tests use
#   scripts/install-deps.sh fuzz    also clang's fuzzer runtime
#   scripts/install-deps.sh icons   also the SVG renderer for packaging/icons/render.sh
#   scripts/install-deps.sh windows the MinGW-w64 cross-compiler and wine
set -euo pipefail

# help2man writes the manual pages from the programs' --help at build time.
build_pkgs=(build-essential cmake qt6-base-dev qt6-qpa-plugins fonts-dejavu-core help2man)
# The validators check what `cmake --install` and `make package` produce.
test_pkgs=(python3 googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openbox
           x11-utils imagemagick unrtf desktop-file-utils appstream lintian)
# LibreOffice is the reader our RTF files must satisfy; tests read them with it.
lean_pkgs=(libreoffice-writer-nogui)
fuzz_pkgs=(clang libclang-rt-dev)
icons_pkgs=(librsvg2-bin python3)
# Windows builds: GoogleTest is built from Debian's source package (googletest);
# NSIS makes the installer; the window runs under wine on Xvfb, driven with
# xdotool and a small X client (libx11-dev) in a Russian keyboard layout.
windows_pkgs=(g++-mingw-w64-x86-64-posix wine wine64 googletest nsis xvfb xauth xdotool
              x11-utils x11-xkb-utils imagemagick libx11-dev)

want=("${build_pkgs[@]}")
case "${1:-build}" in
  build) ;;
  test) want+=("${test_pkgs[@]}" "${lean_pkgs[@]}") ;;
  fuzz) want+=("${test_pkgs[@]}" "${lean_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  icons) want+=("${icons_pkgs[@]}") ;;
  windows) want+=("${windows_pkgs[@]}") ;;
  *) echo "usage: $0 [build|test|fuzz|icons|windows]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This system has no apt. Install these packages (or your system's equivalents):" >&2
  printf '  %s\n' "${want[@]}" >&2
  exit 1
fi

missing=()
for p in "${want[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
plain=() lean=()
for p in "${missing[@]}"; do
  if [[ " ${lean_pkgs[*]} " == *" $p "* ]]; then lean+=("$p"); else plain+=("$p"); fi
done
[ ${#plain[@]} -eq 0 ] || "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${plain[@]}"
# Without its recommends LibreOffice stays a few hundred MB smaller.
[ ${#lean[@]} -eq 0 ] || "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${lean[@]}"
