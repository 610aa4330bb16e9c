"""The contact sheet's before/after pairs: both shots side by side under their labels, and a shot
that one build could not take is a red half whose reason is reported, never a silent gap."""
import ctypes
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "contact_sheet"))
import contact_sheet as C  # noqa: E402

C.cairo.cairo_image_surface_get_data.restype = ctypes.POINTER(ctypes.c_ubyte)
C.cairo.cairo_image_surface_get_data.argtypes = [ctypes.c_void_p]
C.cairo.cairo_image_surface_get_stride.argtypes = [ctypes.c_void_p]


def write_png(path, w, h, rgb):
    s = C.cairo.cairo_image_surface_create(1, w, h)
    cr = C.cairo.cairo_create(s)
    C.cairo.cairo_set_source_rgb(cr, *rgb)
    C.cairo.cairo_paint(cr)
    C.cairo.cairo_destroy(cr)
    C.cairo.cairo_surface_write_to_png(s, path.encode())
    C.cairo.cairo_surface_destroy(s)


def pixel(path, x, y):
    s = C.cairo.cairo_image_surface_create_from_png(path.encode())
    w, h = C.cairo.cairo_image_surface_get_width(s), C.cairo.cairo_image_surface_get_height(s)
    data = C.cairo.cairo_image_surface_get_data(s)
    i = y * C.cairo.cairo_image_surface_get_stride(s) + 4 * x
    bgr = (data[i], data[i + 1], data[i + 2])
    C.cairo.cairo_surface_destroy(s)
    return (w, h), bgr[::-1]


class PairTest(unittest.TestCase):
    def test_before_left_after_right_and_a_missing_half_says_why(self):
        window = (60, 100)
        with tempfile.TemporaryDirectory() as d:
            before, after = os.path.join(d, "b.png"), os.path.join(d, "a.png")
            write_png(before, 60, 100, (1, 0, 0))
            write_png(after, 60, 100, (0, 0, 1))
            out = os.path.join(d, "pair.png")
            name, png, why = C.pair("shop", ("shop", before, ""), ("shop", after, ""), window, ("before", "after"), out)
            self.assertEqual((name, png, why), ("shop", out, ""))
            top = C.PAIR_GAP + C.PAIR_LABEL
            size, left = pixel(out, C.PAIR_GAP + 30, top + 50)
            _, right = pixel(out, 2 * C.PAIR_GAP + 60 + 30, top + 50)
            self.assertEqual(size, (2 * 60 + 3 * C.PAIR_GAP, 100 + C.PAIR_LABEL + 2 * C.PAIR_GAP))
            self.assertEqual((left, right), ((255, 0, 0), (0, 0, 255)))

            _, _, why = C.pair("drop_notice", ("drop_notice", None, "script line 9: no picture"),
                               ("drop_notice", after, ""), window, ("before", "after"), out)
            self.assertEqual(why, "before: script line 9: no picture")
            _, missing = pixel(out, C.PAIR_GAP + 30, top + 80)
            self.assertTrue(missing[0] > 100 and missing[1] < 50 and missing[2] < 50, missing)


if __name__ == "__main__":
    unittest.main()
