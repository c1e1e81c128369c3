"""Reads a picture with Pillow and writes it to standard output as a PAM
(RGB_ALPHA, eight bits a sample); exits non-zero when Pillow cannot."""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as img:
    if sys.argv[2:] and img.format != sys.argv[2]:
        sys.exit(2)
    rgba = img.convert("RGBA")
    w, h = rgba.size
    out = sys.stdout.buffer
    out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    out.write(rgba.tobytes())
