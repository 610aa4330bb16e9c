"""A picture of a language's own set (assets/images-<code>/) is mostly its shared picture with other
words written in it. The web build ships its raster as a patch: the rectangles where the two
rasters differ (one per band of rows that differ, bands apart by more than GAP rows), stacked in
one PNG ("name@S.patch.png"), and a note of where they go over the shared raster ("name@S.patch":
the shared raster's path, relative to the note's folder and without ".png", on the first line;
then a line "x y w h top" per rectangle, top being its first row in the PNG). The game lays the
patch over the shared raster (engine/render/web_svg_raster.cpp), which comes out as the whole
raster would. The rasters compared are rsvg-convert's, as the shared one is made (it stretches a
picture to the size asked), read back through cairo by ctypes.
"""
import ctypes
import ctypes.util
import os
import subprocess
import tempfile

_cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
_cairo.cairo_image_surface_create.restype = ctypes.c_void_p
_cairo.cairo_image_surface_create.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int]
_cairo.cairo_create.restype = ctypes.c_void_p
_cairo.cairo_create.argtypes = [ctypes.c_void_p]
_cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
_cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
_cairo.cairo_surface_flush.argtypes = [ctypes.c_void_p]
_cairo.cairo_image_surface_get_data.restype = ctypes.POINTER(ctypes.c_uint8)
_cairo.cairo_image_surface_get_data.argtypes = [ctypes.c_void_p]
_cairo.cairo_set_source_surface.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
_cairo.cairo_set_operator.argtypes = [ctypes.c_void_p, ctypes.c_int]
_cairo.cairo_paint.argtypes = [ctypes.c_void_p]
_cairo.cairo_rectangle.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 4
_cairo.cairo_fill.argtypes = [ctypes.c_void_p]
_cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
_cairo.cairo_surface_write_to_png.restype = ctypes.c_int
_cairo.cairo_image_surface_create_from_png.restype = ctypes.c_void_p
_cairo.cairo_image_surface_create_from_png.argtypes = [ctypes.c_char_p]
_cairo.cairo_surface_status.argtypes = [ctypes.c_void_p]
_cairo.cairo_image_surface_get_width.argtypes = [ctypes.c_void_p]
_cairo.cairo_image_surface_get_height.argtypes = [ctypes.c_void_p]
_cairo.cairo_image_surface_get_stride.argtypes = [ctypes.c_void_p]
OPERATOR_SOURCE = 1

# A patch covering more than this share of the picture saves too little: the whole raster is shipped.
WORTH = 0.75
GAP = 8  # rows alike between two bands of differing rows that are patched apart


class Raster:
    """An ARGB32 cairo surface with the picture as rsvg-convert draws it at w x h."""

    def __init__(self, svg_file, w, h):
        fd, png = tempfile.mkstemp(suffix=".png")
        os.close(fd)
        try:
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", png, svg_file],
                           check=True)
            self.surface = _cairo.cairo_image_surface_create_from_png(png.encode())
        finally:
            os.remove(png)
        if _cairo.cairo_surface_status(self.surface) != 0:
            raise ValueError("cannot read the raster of " + svg_file)
        self.w, self.h = w, h
        if (_cairo.cairo_image_surface_get_width(self.surface), _cairo.cairo_image_surface_get_height(self.surface),
                _cairo.cairo_image_surface_get_stride(self.surface)) != (w, h, w * 4):
            raise ValueError("the raster of %s is not %d x %d" % (svg_file, w, h))
        self.pixels = ctypes.string_at(_cairo.cairo_image_surface_get_data(self.surface), w * h * 4)

    def close(self):
        _cairo.cairo_surface_destroy(self.surface)

    def write_parts(self, boxes, png):
        """Writes the rectangles (x, y, w, h) of the raster one under the other, left-aligned, as a
        PNG file; gives each one's first row in it."""
        tops, h = [], 0
        for box in boxes:
            tops.append(h)
            h += box[3]
        part = _cairo.cairo_image_surface_create(0, max(b[2] for b in boxes), h)
        cr = _cairo.cairo_create(part)
        _cairo.cairo_set_operator(cr, OPERATOR_SOURCE)
        for (x, y, w, bh), top in zip(boxes, tops):
            _cairo.cairo_set_source_surface(cr, self.surface, -x, top - y)
            _cairo.cairo_rectangle(cr, 0, top, w, bh)
            _cairo.cairo_fill(cr)
        _cairo.cairo_destroy(cr)
        _cairo.cairo_surface_flush(part)
        status = _cairo.cairo_surface_write_to_png(part, png.encode())
        _cairo.cairo_surface_destroy(part)
        if status != 0:
            raise OSError("cannot write " + png)
        return tops


def diff_box(a, b, w, h):
    """The smallest rectangle (x, y, w, h) outside which two w x h ARGB32 rasters are the same;
    None when they are the same everywhere."""
    stride = w * 4
    rows = [y for y in range(h) if a[y * stride:(y + 1) * stride] != b[y * stride:(y + 1) * stride]]
    if not rows:
        return None
    x0, x1 = w, -1
    for y in rows:
        ra, rb = a[y * stride:(y + 1) * stride], b[y * stride:(y + 1) * stride]
        first = next(x for x in range(w) if ra[x * 4:x * 4 + 4] != rb[x * 4:x * 4 + 4])
        last = next(x for x in range(w - 1, -1, -1) if ra[x * 4:x * 4 + 4] != rb[x * 4:x * 4 + 4])
        x0, x1 = min(x0, first), max(x1, last)
    return x0, rows[0], x1 - x0 + 1, rows[-1] - rows[0] + 1


def diff_boxes(a, b, w, h):
    """The rectangles (x, y, w, h) that cover every pixel where two w x h ARGB32 rasters differ:
    one per band of differing rows, bands parted by more than GAP rows alike."""
    stride = w * 4
    rows = [y for y in range(h) if a[y * stride:(y + 1) * stride] != b[y * stride:(y + 1) * stride]]
    bands = []
    for y in rows:
        if bands and y - bands[-1][1] <= GAP + 1:
            bands[-1][1] = y
        else:
            bands.append([y, y])
    boxes = []
    for y0, y1 in bands:
        band = slice(y0 * stride, (y1 + 1) * stride)
        x, _, bw, _ = diff_box(a[band], b[band], w, y1 - y0 + 1)
        boxes.append((x, y0, bw, y1 - y0 + 1))
    return boxes


def make(own_svg, shared_svg, size):
    """(raster of own_svg, boxes) at size: the rectangles where it differs from shared_svg's
    raster, or None when a patch is not worth it (the caller then ships the whole raster)."""
    w, h = size
    own, shared = Raster(own_svg, w, h), Raster(shared_svg, w, h)
    try:
        boxes = diff_boxes(own.pixels, shared.pixels, w, h)
    finally:
        shared.close()
    if not boxes or sum(b[2] * b[3] for b in boxes) > WORTH * w * h:
        return own, None
    return own, boxes


def note(base_rel, boxes, tops):
    """The note's text: the shared raster's path (relative, without ".png"), then each rectangle
    with its first row in the patch's PNG."""
    return base_rel + "\n" + "".join("%d %d %d %d %d\n" % (x, y, w, h, top)
                                    for (x, y, w, h), top in zip(boxes, tops))
