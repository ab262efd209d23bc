#!/usr/bin/env bash
# Takes the README's screenshot: a short conversation on the sample base.
#   tests/e2e/screenshot.sh BUILD_DIR [OUT]     (OUT: docs/screenshot.png)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [OUT]}" && pwd)
out=$(realpath -m "${2:-$root/docs/screenshot.png}")
export BESEDKA="$build/app/besedka" BESEDKA_BASE="$build/tools/besedka-base"
export X_HELPER="$build/tests/e2e/x_helper" SAMPLE_BASE="$root/data/Base"
source "$here/lib.sh"

start_xvfb
prepare_work
start_app
say 'привет'
say 'как дела?'
say 'хорошо, а у тебя'
xdotool type --delay 40 'о чём поговорим?'
sleep 0.5
import -window "$WINDOW" "$out"
"$X_HELPER" close "$WINDOW"
expect_exit_within 10
echo "$out"
