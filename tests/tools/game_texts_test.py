"""The web build ships its fonts cut down to the characters tools/web/game_texts.py gathers: a
character it misses is drawn as nothing in the browser. These check the gathering on the C++
forms the game's texts take, and that the cut-down fonts hold every character gathered."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import game_texts  # noqa: E402


class LiteralsTest(unittest.TestCase):
    def test_forms_of_literals(self):
        cases = [
            ('f("确定");', ["确定"]),
            ('// "注释" is no text\nf("甲");', ["甲"]),
            ('/* "块" */ f("乙");', ["乙"]),
            ("char q = '\"'; f(\"丙\");", ["丙"]),  # a quote as a character literal
            ("int n = 1'000; f(\"丁\");", ["丁"]),  # a digit separator is no character literal
            (r'f("\u4E2D\U00004E00");', ["中一"]),
            (r'f("a\"b\\");', ['a"b\\']),
            ('f(R"(原"样)");', ['原"样']),
            ('f(R"x(有)"括号)x");', ['有)"括号']),
            ('f(u8"前缀");', ["前缀"]),
            ('f("上" "下");', ["上", "下"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(game_texts.cpp_string_literals(source), expected)

    def test_table_texts_of_both_languages_but_not_picture_labels(self):
        table = ("id\tzh\ten\n"
                 "pic.mainView.beginBtn\t图\tPicture\n"
                 "screen.quit\t确定退出？\tQuit the game?\n"
                 "tip.lines\t一\\n二\tfirst\\nsecond \\\\ \\t\n")
        self.assertEqual(game_texts.table_texts(table),
                         ["确定退出？", "Quit the game?", "一\n二", "first\nsecond \\ \t"])

    def test_cells_of_the_text_table(self):
        cases = [
            ("id\tzh\ten\na.b\t确定\tOK\n", ["确定", "OK"]),
            ("id\tzh\ten\na.b\t两行\\n字\tback\\\\slash\r\n", ["两行\n字", "back\\slash"]),
            ("id\tzh\ten\n", []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(game_texts.table_texts(text), expected)

    def test_gathers_code_and_asset_texts(self):
        chars = game_texts.gather(ROOT)
        # Chinese and English of the text table, besides the code's own literals.
        for c in "确定退出游戏吗？浏览器存储已满，进度未能保存0123456789kQuit":
            self.assertIn(c, chars)


@unittest.skipUnless(shutil.which("rsvg-convert") and os.path.exists("/usr/bin/python3") and
                     subprocess.run(["/usr/bin/python3", "-c", "import fontTools"],
                                    capture_output=True).returncode == 0,
                     "needs the web build's tools (scripts/install-web-deps)")
class ShippedFontsTest(unittest.TestCase):
    def test_no_character_of_the_game_lacks_a_glyph(self):
        out = tempfile.mkdtemp()
        try:
            code = ("import sys; sys.path.insert(0, %r); import pack_assets, game_texts; "
                    "c = pack_assets.subset_fonts(%r, %r, []); "
                    "print(' '.join('U+%%04X' %% ord(x) for x in pack_assets.missing_glyphs(%r, c)))"
                    % (os.path.join(ROOT, "tools", "web"), ROOT, out, out))
            r = subprocess.run(["/usr/bin/python3", "-c", code], capture_output=True, text=True, check=True)
            self.assertEqual(r.stdout.strip(), "")
        finally:
            shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main()
