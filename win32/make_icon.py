#!/usr/bin/env python3
"""The Windows icon: the PNG icons the native build renders from a pattern
(packaging/render_pictures.sh) packed into one .ico, each size as a 32-bit
RGBA PNG entry, the kind Windows' icon reader takes at every size
(ImageMagick's convert makes them from the palette PNGs).

usage: make_icon.py ICONS_DIR OUT.ico   (ICONS_DIR holds 16.png ... 256.png)

win32/moirelight.ico is made with it from build/packaging/pictures/icons,
and scripts/windows --test checks that it still matches what the native
build renders.
"""
import os
import struct
import subprocess
import sys

SIZES = [16, 24, 32, 48, 64, 128, 256]


def pack(icons_dir):
    images = []
    for size in SIZES:
        data = subprocess.run(["convert", os.path.join(icons_dir, f"{size}.png"), "-strip",
                               "PNG32:-"], check=True, capture_output=True).stdout
        width, height = struct.unpack(">II", data[16:24])  # the PNG's IHDR
        if (width, height) != (size, size):
            raise SystemExit(f"{size}.png is {width}x{height}")
        images.append((size, data))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        # 0 stands for 256; 32 bits a pixel, one plane.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data),
                               offset + len(blobs))
        blobs += data
    return header + entries + blobs


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[2], "wb") as f:
        f.write(pack(sys.argv[1]))
