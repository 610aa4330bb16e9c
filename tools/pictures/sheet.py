#!/usr/bin/env python3
"""Renders pictures onto one PNG contact sheet, to look at the family without the game.

    python3 tools/pictures/sheet.py [--lang en] [--labelled] OUT.png [FOLDER_OR_FILE ...]

With no folders, every folder written by a folder_*.py module (plus the style's own samples
from samples.py). With --lang en, a picture of the English set (assets/images-en/) is shown in
place of its Chinese one; with --labelled, only pictures the English set holds. Uses librsvg and cairo through ctypes; nothing to install beyond the
game's own libraries.
"""
import ctypes
import ctypes.util
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
IMAGES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "images"))

rsvg = ctypes.CDLL(ctypes.util.find_library("rsvg-2") or "librsvg-2.so.2")
cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
rsvg.rsvg_handle_new_from_data.restype = ctypes.c_void_p
rsvg.rsvg_handle_new_from_data.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p]
rsvg.rsvg_handle_render_document.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                                             ctypes.c_void_p]
cairo.cairo_image_surface_create.restype = ctypes.c_void_p
cairo.cairo_create.restype = ctypes.c_void_p
cairo.cairo_create.argtypes = [ctypes.c_void_p]
for fn in ("cairo_destroy", "cairo_surface_destroy", "cairo_paint", "cairo_save", "cairo_restore"):
    getattr(cairo, fn).argtypes = [ctypes.c_void_p]
cairo.cairo_set_source_rgb.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 3
cairo.cairo_translate.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_scale.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double),
                ("width", ctypes.c_double), ("height", ctypes.c_double)]


def size_of(svg):
    import re
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', svg)
    return float(m.group(1)), float(m.group(2))


def render(items, out, sheet_w=1500, cell_max=340, pad=16):
    """items: [(title, svg text)] laid out in rows; pictures larger than a cell are shrunk."""
    placed, x, y, row_h = [], pad, pad, 0
    for title, svg in items:
        w, h = size_of(svg)
        k = min(1.0, cell_max / max(w, h))
        if x + w * k + pad > sheet_w:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append((svg, x, y, w, h, k))
        x += w * k + pad
        row_h = max(row_h, h * k)
    height = int(y + row_h + pad)
    surface = cairo.cairo_image_surface_create(0, sheet_w, height)  # ARGB32
    cr = cairo.cairo_create(surface)
    cairo.cairo_set_source_rgb(cr, 0.36, 0.62, 0.86)
    cairo.cairo_paint(cr)
    for svg, x, y, w, h, k in placed:
        data = svg.encode("utf-8")
        handle = rsvg.rsvg_handle_new_from_data(data, len(data), None)
        if not handle:
            continue
        viewport = Rect(x, y, w * k, h * k)
        rsvg.rsvg_handle_render_document(handle, cr, ctypes.byref(viewport), None)
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_write_to_png(surface, out.encode())
    cairo.cairo_surface_destroy(surface)


def main():
    args = sys.argv[1:]
    lang, labelled = "zh", False
    if "--lang" in args:
        i = args.index("--lang")
        lang = args[i + 1] if i + 1 < len(args) else ""
        del args[i:i + 2]
        if lang not in ("zh", "en"):
            sys.exit("--lang: zh or en")
    if "--labelled" in args:
        args.remove("--labelled")
        labelled = True
    if not args:
        sys.exit(__doc__)
    out, sources = args[0], args[1:]
    own = IMAGES if lang == "zh" else IMAGES + "-" + lang
    items = []
    if not sources:
        if not labelled:
            import samples
            items.extend(sorted(samples.pictures().items()))
        sources = sorted(os.path.basename(p) for p in glob.glob(os.path.join(IMAGES, "*")))
    for src in sources:
        files = [src] if src.endswith(".svg") else sorted(glob.glob(os.path.join(IMAGES, src, "*.svg")))
        for f in files:
            mine = os.path.join(own, os.path.relpath(f, IMAGES))
            if os.path.exists(mine):
                f = mine
            elif labelled:
                continue
            with open(f, encoding="utf-8") as fh:
                items.append((f, fh.read()))
    render(items, out)
    print("%s: %d pictures" % (out, len(items)))


if __name__ == "__main__":
    main()
