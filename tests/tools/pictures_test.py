"""The pictures' labels: read from the text table, fitted in English, and the committed pictures
of both languages the ones their modules build (tools/pictures/)."""
import ast
import ctypes
import ctypes.util
import glob
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICTURES = os.path.join(ROOT, "tools", "pictures")
sys.path.insert(0, PICTURES)
import label_metrics  # noqa: E402
import style as S  # noqa: E402
import texts  # noqa: E402

CJK = re.compile(r"[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]")


class TableTest(unittest.TestCase):
    def test_cells_and_escapes(self):
        head = "id\tzh\ten\n"
        rows = texts.parse(head + "pic.a\t一\\n二\tone\\ntwo\npic.b\t\\\\甲\\t乙\ta\\\\b\\tc\n")
        self.assertEqual(rows["pic.a"], {"zh": "一\n二", "en": "one\ntwo"})
        self.assertEqual(rows["pic.b"], {"zh": "\\甲\t乙", "en": "a\\b\tc"})
        self.assertEqual(texts.parse(head), {})

    def test_malformed_tables_are_refused(self):
        head = "id\tzh\ten\n"
        cases = [
            ("", "first line"),
            ("id\tzh\n", "first line"),
            (head + "pic.a\t一\n", "2 cells"),
            (head + "pic.a\t一\tone\textra\n", "4 cells"),
            (head + "pic.b\t一\tone\npic.a\t二\ttwo\n", "out of order"),
            (head + "pic.a\t一\tone\npic.a\t二\ttwo\n", "twice"),
            (head + "pic.a\t一\\x\tone\n", "lone backslash"),
            (head + "pic.a\t一\tone\\\n", "lone backslash"),
        ]
        for text, why in cases:
            with self.subTest(text=text):
                with self.assertRaisesRegex(texts.TableError, why):
                    texts.parse(text)

    def test_the_games_table_reads(self):
        with open(texts.TABLE, encoding="utf-8") as f:
            rows = texts.parse(f.read())
        self.assertIn("pic.mainView.beginBtn", rows)


def _string_literals(path):
    """(line, text) of every string constant of a module that is not a docstring."""
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    docs = set()
    for node in ast.walk(tree):
        if isinstance(node, (ast.Module, ast.FunctionDef, ast.ClassDef)) and node.body:
            first = node.body[0]
            if isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant):
                docs.add(id(first.value))
    return [(n.lineno, n.value) for n in ast.walk(tree)
            if isinstance(n, ast.Constant) and isinstance(n.value, str) and id(n) not in docs]


class LabelsComeFromTheTableTest(unittest.TestCase):
    def test_no_chinese_text_in_the_picture_modules(self):
        found = []
        for path in sorted(glob.glob(os.path.join(PICTURES, "*.py"))):
            for line, text in _string_literals(path):
                if CJK.search(text):
                    found.append("%s:%d: %r" % (os.path.relpath(path, ROOT), line, text))
        self.assertEqual(found, [], "labels are written with texts.T(\"pic....\")")

    def test_the_check_finds_a_literal(self):
        # The scan itself: a label written in place is caught, a docstring is not.
        import tempfile
        with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False, encoding="utf-8") as f:
            f.write('"""模块"""\ndef f():\n    """说明"""\n    return S.button(1, 2, "开始")\n')
        try:
            self.assertEqual([t for _, t in _string_literals(f.name) if CJK.search(t)], ["开始"])
        finally:
            os.remove(f.name)


class FittingTest(unittest.TestCase):
    def tearDown(self):
        texts.set_lang("zh")

    def test_fitted_labels(self):
        # (text, size, width, height) -> (lines, size) as drawn in English
        cases = [
            ("OK", 30, 200, None, ["OK"], 30),                      # fits as asked
            ("Free Reroll", 40, 180, None, ["Free Reroll"], None),  # made smaller, one line
            ("Rewards pile up for up to sixteen hours", 30, 200, None, None, None),  # wrapped
            ("one\ntwo", 24, None, None, ["one", "two"], 24),       # its own line breaks
            ("Fury", 12, 100, None, ["Fury"], S.MIN_LABEL),         # never below the least size
        ]
        texts.set_lang("en")
        for text, size, width, height, lines, expect_size in cases:
            with self.subTest(text=text):
                got_lines, got_size, _ = S._fit(text, size, "#000", 4, True, width, height)
                if lines is not None:
                    self.assertEqual(got_lines, lines)
                else:
                    self.assertGreater(len(got_lines), 1)
                    self.assertEqual(" ".join(got_lines), text)
                if expect_size is not None:
                    self.assertEqual(got_size, expect_size)
                self.assertGreaterEqual(got_size, S.MIN_LABEL)
                if width is not None:
                    for line in got_lines:
                        self.assertLessEqual(label_metrics.width(line, got_size, True, 4), width)

    def test_a_label_that_cannot_fit_stops_the_build(self):
        texts.set_lang("en")
        for text, width, height in (("Unbreakable", 60, None), ("Two words", 40, 30)):
            with self.subTest(text=text):
                with self.assertRaises(S.LabelError):
                    S.label(text, 0, 0, 30, width=width, height=height)

    def test_chinese_labels_are_written_as_given(self):
        # Whatever room is given, a Chinese label keeps its size and line.
        plain = S.label("开始游戏", 10, 20, 46, stroke="#000")
        self.assertEqual(S.label("开始游戏", 10, 20, 46, stroke="#000", width=5, height=5), plain)
        self.assertIn('font-size="46"', plain)

    def test_a_wrapped_label_is_centred_on_its_line(self):
        texts.set_lang("en")
        svg = S.label("one\ntwo", 50, 100, 20)
        self.assertEqual(svg.count("<tspan"), 2)
        # The first baseline sits half a line pitch above a one-line label's.
        y = float(re.search(r' y="([\d.]+)"', svg).group(1))
        self.assertAlmostEqual(y, 100 + 20 * 0.36 - 20 * S.LINE_GAP / 2, places=2)


def _ink_width(text, size):
    """The width librsvg inks a bold label with a 4-unit outline, in units (cairo via ctypes)."""
    rsvg = ctypes.CDLL(ctypes.util.find_library("rsvg-2") or "librsvg-2.so.2")
    cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
    rsvg.rsvg_handle_new_from_data.restype = ctypes.c_void_p
    rsvg.rsvg_handle_new_from_data.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p]
    rsvg.rsvg_handle_render_document.argtypes = [ctypes.c_void_p] * 4
    rsvg.g_object_unref.argtypes = [ctypes.c_void_p]
    cairo.cairo_image_surface_create.restype = ctypes.c_void_p
    cairo.cairo_create.restype = ctypes.c_void_p
    cairo.cairo_create.argtypes = [ctypes.c_void_p]
    cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_flush.argtypes = [ctypes.c_void_p]
    cairo.cairo_image_surface_get_data.restype = ctypes.POINTER(ctypes.c_uint8)
    cairo.cairo_image_surface_get_data.argtypes = [ctypes.c_void_p]

    class Rect(ctypes.Structure):
        _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double),
                    ("width", ctypes.c_double), ("height", ctypes.c_double)]

    w, h = 1000, 100
    svg = S.doc(w, h, [S.label(text, 20, 50, size, stroke="#000000", stroke_width=4, anchor="start")]).encode()
    surface = cairo.cairo_image_surface_create(0, w, h)
    cr = cairo.cairo_create(surface)
    handle = rsvg.rsvg_handle_new_from_data(svg, len(svg), None)
    rsvg.rsvg_handle_render_document(handle, cr, ctypes.byref(Rect(0, 0, w, h)), None)
    cairo.cairo_surface_flush(surface)
    data = cairo.cairo_image_surface_get_data(surface)
    xs = [x for y in range(h) for x in range(w) if data[(y * w + x) * 4 + 3] > 40]
    rsvg.g_object_unref(handle)
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_destroy(surface)
    return max(xs) - min(xs) + 1


class MetricsTest(unittest.TestCase):
    def test_measured_widths_match_what_librsvg_draws(self):
        # The room a fitted label takes is what the picture shows: a wrong face or size rule
        # would let English labels run past their plates.
        for text, size in (("Free Reroll", 40), ("WWW", 30), ("Chapter 7 Pack", 32), ("ill", 24)):
            with self.subTest(text=text):
                measured = label_metrics.width(text, size, True, 4)
                self.assertLessEqual(_ink_width(text, size), measured + 1)
                self.assertGreater(_ink_width(text, size), measured - size * 0.2)


class UpToDateTest(unittest.TestCase):
    def test_both_languages_pictures_are_the_ones_their_modules_build(self):
        r = subprocess.run([sys.executable, os.path.join(PICTURES, "gen_pictures.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, "python3 tools/pictures/gen_pictures.py, then commit:\n" + r.stdout +
                         r.stderr)


if __name__ == "__main__":
    unittest.main()
