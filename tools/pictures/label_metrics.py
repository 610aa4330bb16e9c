"""Widths of label texts as librsvg draws them in the label font, read from the font's own
advances (fontTools, Debian's python3-fonttools).

librsvg lays a label out with the font's advances; a bold label (the font has no bold face, so
cairo emboldens it) comes out about 0.05 em wider in all, whatever its length, and an outline of
width s adds s (half on each side). Measured against rsvg-convert's ink to within a pixel at
100 units.
"""
import sys

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"  # WenQuanYi Micro Hei, face 0
BOLD_EXTRA = 0.05

_advances = None


def _load():
    global _advances
    if _advances is None:
        try:
            from fontTools.ttLib import TTFont
        except ImportError:  # a Python of its own (pyenv, venv) does not see Debian's modules
            sys.path.append("/usr/lib/python3/dist-packages")
            from fontTools.ttLib import TTFont
        font = TTFont(FONT_FILE, fontNumber=0, lazy=True)
        cmap, hmtx = font.getBestCmap(), font["hmtx"]
        upm = float(font["head"].unitsPerEm)
        _advances = (cmap, hmtx, upm)
    return _advances


def advance(text):
    """The text's advance in em (a character the font lacks counts as one em)."""
    cmap, hmtx, upm = _load()
    total = 0.0
    for c in text:
        glyph = cmap.get(ord(c))
        total += hmtx[glyph][0] / upm if glyph is not None else 1.0
    return total


def width(text, size, bold=True, stroke=0.0):
    """The drawn width of one line of text at that size, outline included."""
    return advance(text) * size + (BOLD_EXTRA * size if bold else 0.0) + stroke
