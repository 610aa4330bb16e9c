"""The web build ships a language's own picture as the rectangle where it differs from its shared
picture (tools/web/picture_patch.py): laid over the shared raster, the patch must give the whole
raster back, to the byte."""
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import picture_patch  # noqa: E402


def image(w, h, changed=()):
    """A w x h ARGB32 raster of one colour with the pixels `changed` set to another."""
    px = bytearray(b"\x10\x20\x30\xff" * (w * h))
    for x, y in changed:
        px[(y * w + x) * 4:(y * w + x) * 4 + 4] = b"\xff\x00\x00\xff"
    return bytes(px)


class DiffBoxTest(unittest.TestCase):
    def test_boxes(self):
        w, h = 7, 5
        cases = [
            ((), None),
            (((3, 2),), (3, 2, 1, 1)),
            (((0, 0), (6, 4)), (0, 0, 7, 5)),
            (((5, 1), (2, 3), (4, 3)), (2, 1, 4, 3)),
            (((6, 0), (6, 1)), (6, 0, 1, 2)),  # at the right edge
        ]
        for changed, box in cases:
            with self.subTest(changed=changed):
                self.assertEqual(picture_patch.diff_box(image(w, h), image(w, h, changed), w, h), box)

    def test_a_difference_in_one_channel_counts(self):
        a = bytearray(image(4, 4))
        b = bytearray(a)
        b[(2 * 4 + 1) * 4 + 3] = 0xfe  # alpha of (1, 2)
        self.assertEqual(picture_patch.diff_box(bytes(a), bytes(b), 4, 4), (1, 2, 1, 1))


class DiffBoxesTest(unittest.TestCase):
    def test_bands_of_rows(self):
        w, h, g = 6, 30, picture_patch.GAP
        cases = [
            ((), []),
            (((1, 2), (4, 2 + g + 1)), [(1, 2, 4, g + 2)]),                       # gap of GAP rows: one band
            (((1, 2), (4, 2 + g + 2)), [(1, 2, 1, 1), (4, 2 + g + 2, 1, 1)]),     # one more: two
            (((0, 0), (5, 29), (2, 14)), [(0, 0, 1, 1), (2, 14, 1, 1), (5, 29, 1, 1)]),
        ]
        for changed, boxes in cases:
            with self.subTest(changed=changed):
                self.assertEqual(picture_patch.diff_boxes(image(w, h), image(w, h, changed), w, h), boxes)


class PatchOfAPictureTest(unittest.TestCase):
    def test_the_patch_over_the_shared_raster_is_the_whole_raster(self):
        # Pictures whose words are a small part (a panel's title, two lines far apart) or most
        # of them (a button), at their native size and at an odd one. The patch goes through its
        # PNG file and its note, as the game reads them.
        cases = [("settingView/zone", (454, 330)), ("settingView/zone", (327, 238)),
                 ("mainView/beginBtn", (320, 116)), ("hangUpView/zone", (403, 627)),
                 ("talentView/3_1", (207, 207)), ("gameEndView/double", (250, 96))]
        tmp = tempfile.mkdtemp()
        try:
            for name, size in cases:
                with self.subTest(name=name, size=size):
                    own_svg = os.path.join(ROOT, "assets", "images-en", name + ".svg")
                    shared_svg = os.path.join(ROOT, "assets", "images", name + ".svg")
                    own, boxes = picture_patch.make(own_svg, shared_svg, size)
                    shared = picture_patch.Raster(shared_svg, *size)
                    try:
                        if boxes is None:  # not worth a patch: the whole raster is shipped
                            self.assertNotEqual(own.pixels, shared.pixels)
                            continue
                        png = os.path.join(tmp, "patch.png")
                        text = picture_patch.note("base", boxes, own.write_parts(boxes, png))
                        self.assertEqual(compose(shared.pixels, size, text, png), own.pixels)
                        self.assertLessEqual(sum(b[2] * b[3] for b in boxes), picture_patch.WORTH * size[0] * size[1])
                    finally:
                        own.close()
                        shared.close()
        finally:
            shutil.rmtree(tmp)


def compose(base, size, note, png):
    """The shared raster with the patch of a note laid over it, as the game does."""
    import ctypes
    c = picture_patch._cairo
    c.cairo_image_surface_create_from_png.restype = ctypes.c_void_p
    c.cairo_image_surface_create_from_png.argtypes = [ctypes.c_char_p]
    c.cairo_image_surface_get_width.argtypes = [ctypes.c_void_p]
    c.cairo_image_surface_get_stride.argtypes = [ctypes.c_void_p]
    c.cairo_image_surface_get_height.argtypes = [ctypes.c_void_p]
    surface = c.cairo_image_surface_create_from_png(png.encode())
    stride, ph = c.cairo_image_surface_get_stride(surface), c.cairo_image_surface_get_height(surface)
    patch = ctypes.string_at(c.cairo_image_surface_get_data(surface), stride * ph)
    c.cairo_surface_destroy(surface)
    w = size[0]
    out = bytearray(base)
    lines = note.splitlines()
    for line in lines[1:]:
        x, y, bw, bh, top = (int(v) for v in line.split())
        for row in range(bh):
            out[((y + row) * w + x) * 4:((y + row) * w + x + bw) * 4] = patch[(top + row) * stride:(top + row) * stride + bw * 4]
    return bytes(out)


if __name__ == "__main__":
    unittest.main()
