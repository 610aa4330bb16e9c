"""Blank stretches of a popup's panel: the panel's own picture rasterised on a grid of cells (one
cell a few stage units), a cell blank where the art is one plain colour around it and no node
written on the panel covers it; the largest blank rectangle of cells is the panel's emptiest part.
librsvg and cairo through ctypes, as tools/pictures/sheet.py uses them."""
import ctypes
import ctypes.util
import functools

CELL = 8  # stage units a cell
PLAIN = 4  # largest step of a channel (0 to 255) between neighbouring cells that still reads as plain

rsvg = ctypes.CDLL(ctypes.util.find_library("rsvg-2") or "librsvg-2.so.2")
cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
rsvg.rsvg_handle_new_from_data.restype = ctypes.c_void_p
rsvg.rsvg_handle_new_from_data.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p]
rsvg.rsvg_handle_render_document.argtypes = [ctypes.c_void_p] * 4
cairo.cairo_image_surface_create.restype = ctypes.c_void_p
cairo.cairo_image_surface_create.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int]
cairo.cairo_create.restype = ctypes.c_void_p
cairo.cairo_create.argtypes = [ctypes.c_void_p]
cairo.cairo_image_surface_get_data.restype = ctypes.POINTER(ctypes.c_ubyte)
cairo.cairo_image_surface_get_data.argtypes = [ctypes.c_void_p]
cairo.cairo_image_surface_get_stride.argtypes = [ctypes.c_void_p]
for fn in ("cairo_destroy", "cairo_surface_destroy", "cairo_surface_flush"):
    getattr(cairo, fn).argtypes = [ctypes.c_void_p]


class _Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double), ("width", ctypes.c_double),
                ("height", ctypes.c_double)]


def raster(svg, w, h):
    """The picture drawn to w x h pixels: rows of (b, g, r, a)."""
    surface = cairo.cairo_image_surface_create(0, w, h)  # ARGB32
    cr = cairo.cairo_create(surface)
    data = svg.encode("utf-8")
    handle = rsvg.rsvg_handle_new_from_data(data, len(data), None)
    if handle:
        rsvg.rsvg_handle_render_document(handle, cr, ctypes.byref(_Rect(0, 0, w, h)), None)
    cairo.cairo_surface_flush(surface)
    stride = cairo.cairo_image_surface_get_stride(surface)
    raw = bytes(cairo.cairo_image_surface_get_data(surface)[:stride * h])
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_destroy(surface)
    return [[tuple(raw[y * stride + 4 * x:y * stride + 4 * x + 4]) for x in range(w)] for y in range(h)]


@functools.lru_cache(maxsize=None)
def plain_cells(svg, w, h):
    """Which cells of the art are one opaque colour with their four neighbours."""
    px = raster(svg, w, h)

    def plain(x, y):
        c = px[y][x]
        if c[3] < 200:
            return False  # the art's transparent margins are no part of the panel
        for xx, yy in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= xx < w and 0 <= yy < h and max(abs(a - b) for a, b in zip(c, px[yy][xx])) > PLAIN:
                return False
        return True

    return tuple(tuple(plain(x, y) for x in range(w)) for y in range(h))


def largest_rectangle(grid):
    """The largest rectangle of true cells: (area, (x, y, w, h)) in cells, or (0, None)."""
    width = len(grid[0]) if grid else 0
    heights, best = [0] * width, (0, None)
    for y, row in enumerate(grid):
        heights = [heights[x] + 1 if row[x] else 0 for x in range(width)]
        stack = []
        for x in range(width + 1):
            hx = heights[x] if x < width else 0
            start = x
            while stack and stack[-1][1] >= hx:
                s, sh = stack.pop()
                if sh * (x - s) > best[0]:
                    best = (sh * (x - s), (s, y - sh + 1, x - s, sh))
                start = s
            stack.append((start, hx))
    return best


def blank_stretch(panel, covers, svg):
    """The largest blank rectangle of a panel drawn at panel's (x, y, w, h) with nodes over it at
    the rectangles `covers`: (its share of the panel, [x, y, w, h] on the stage) or (0, None)."""
    w, h = max(2, int(panel[2] / CELL)), max(2, int(panel[3] / CELL))
    grid = [list(row) for row in plain_cells(svg, w, h)]
    for r in covers:
        x0, y0 = max(0, int((r[0] - panel[0]) / CELL)), max(0, int((r[1] - panel[1]) / CELL))
        x1, y1 = min(w - 1, int((r[0] + r[2] - panel[0]) / CELL)), min(h - 1, int((r[1] + r[3] - panel[1]) / CELL))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                grid[y][x] = False
    area, box = largest_rectangle(grid)
    if not box:
        return 0.0, None
    return area / float(w * h), [panel[0] + box[0] * CELL, panel[1] + box[1] * CELL, box[2] * CELL, box[3] * CELL]
