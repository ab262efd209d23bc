#!/usr/bin/env bash
# Renders the PNG sizes a menu uses (BESEDKA_ICON_SIZES in CMakeLists.txt)
# from besedka.svg. Run it once after changing the drawing and commit the
# results; it needs rsvg-convert (scripts/install-deps.sh icons).
set -euo pipefail
cd "$(dirname "$0")"
sizes=$(sed -n 's/^set(BESEDKA_ICON_SIZES \(.*\))$/\1/p' ../../CMakeLists.txt)
[ -n "$sizes" ] || { echo "no BESEDKA_ICON_SIZES in CMakeLists.txt" >&2; exit 1; }
for size in $sizes; do
  rsvg-convert --width "$size" --height "$size" besedka.svg --output "besedka-$size.png"
done
