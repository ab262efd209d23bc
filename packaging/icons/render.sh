#!/usr/bin/env bash
# Renders the PNG sizes a menu uses (BESEDKA_ICON_SIZES in CMakeLists.txt)
# from besedka.svg. Run it once after changing the drawing and commit the
# results; it needs rsvg-convert and python3 (scripts/install-deps.sh icons).
set -euo pipefail
cd "$(dirname "$0")"
sizes=$(sed -n 's/^set(BESEDKA_ICON_SIZES \(.*\))$/\1/p' ../../CMakeLists.txt)
[ -n "$sizes" ] || { echo "no BESEDKA_ICON_SIZES in CMakeLists.txt" >&2; exit 1; }
for size in $sizes; do
  rsvg-convert --width "$size" --height "$size" besedka.svg --output "besedka-$size.png"
done

# The Windows icon (besedka.exe, the installer): the same PNGs in one .ico,
# each entry stored as PNG, which Windows reads since Vista.
python3 - $sizes <<'PYTHON'
import struct, sys
sizes = [int(s) for s in sys.argv[1:] if s != "22"]
images = [open(f"besedka-{s}.png", "rb").read() for s in sizes]
offset = 6 + 16 * len(images)
entries = b""
for size, image in zip(sizes, images):
    side = 0 if size >= 256 else size
    entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
    offset += len(image)
with open("besedka.ico", "wb") as ico:
    ico.write(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))
PYTHON
