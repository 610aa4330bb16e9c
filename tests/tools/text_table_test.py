"""The game's text table (assets/texts.tsv) and the code around it: the table's shape (header,
ids sorted and unique, both columns filled), no Chinese text left in the C++ code outside the
table and the one list of strings never shown (game/common/unshown_texts.h), and no id the code
names that the table lacks."""
import os
import re
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import game_texts  # noqa: E402

TABLE = os.path.join(ROOT, "assets", "texts.tsv")
# The game's own code; the engine's line-breaking punctuation is typography, not a text.
SOURCE_DIRS = ("game", "app")
# The one place Chinese may stay in code: names sent to the publishing facade, never shown.
UNSHOWN = os.path.join("game", "common", "unshown_texts.h")

CJK = re.compile("[\u2e80-\u9fff\u3000-\u303f\uff00-\uffef]")
ID = re.compile(r"^[a-z][a-z0-9]*(\.[a-z0-9]+)+$")
PICTURE_ID = re.compile(r"^pic(\.[A-Za-z0-9_]+)+$")


def read_table(text):
    """[(line number, id, zh, en)] and the problems of the table's shape."""
    lines = text.split("\n")
    problems = []
    if lines[0] != "id\tzh\ten":
        problems.append("line 1: the header is not id, zh, en")
    if text and not text.endswith("\n"):
        problems.append("the last line has no line break")
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        if not line:
            continue
        cells = line.split("\t")
        if len(cells) != 3:
            problems.append("line %d: %d cells, not 3" % (n, len(cells)))
            continue
        rows.append((n, *cells))
    return rows, problems


def escapes_ok(cell):
    """Whether every backslash of a cell starts \\n, \\t or \\\\."""
    i = 0
    while i < len(cell):
        if cell[i] == "\\":
            if i + 1 >= len(cell) or cell[i + 1] not in "nt\\":
                return False
            i += 2
        else:
            i += 1
    return True


def table_problems(text):
    rows, problems = read_table(text)
    seen = set()
    previous = None
    for n, tid, zh, en in rows:
        if not (ID.match(tid) or PICTURE_ID.match(tid)):
            problems.append("line %d: '%s' is not lower-case dotted words (or a pic. id)" % (n, tid))
        if tid in seen:
            problems.append("line %d: '%s' is there twice" % (n, tid))
        seen.add(tid)
        if previous is not None and tid < previous:
            problems.append("line %d: '%s' is not in order after '%s'" % (n, tid, previous))
        previous = tid
        for lang, cell in (("zh", zh), ("en", en)):
            if not cell.strip():
                problems.append("line %d: '%s' has no %s text" % (n, tid, lang))
            if not escapes_ok(cell):
                problems.append("line %d: '%s' has a backslash that is not \\n, \\t or \\\\ in %s" % (n, tid, lang))
        if CJK.search(en) and not tid.startswith("pic."):
            problems.append("line %d: '%s' has Chinese in its English" % (n, tid))
        for lang, cell in (("zh", zh), ("en", en)):
            if sorted(set(re.findall(r"\{\d+\}", cell))) != sorted(set(re.findall(r"\{\d+\}", zh))):
                problems.append("line %d: '%s' has other numbers in %s than in zh" % (n, tid, lang))
    return problems


def chinese_literals(source):
    """The string literals of a C++ source with Chinese in them."""
    return [s for s in game_texts.cpp_string_literals(source) if CJK.search(s)]


def code_files():
    for d in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, d)):
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    path = os.path.join(base, f)
                    yield os.path.relpath(path, ROOT), path


class TableShapeTest(unittest.TestCase):
    def test_rules_on_small_tables(self):
        header = "id\tzh\ten\n"
        cases = [
            (header + "a.b\t确定\tOK\nc.d\t取消\tCancel\n", []),
            (header + "pic.mainView.beginBtn\t开始\tStart\n", []),
            (header + "a.b\t两行\\n字\tTwo\\nlines\n", []),
            ("key\tzh\ten\na.b\t确定\tOK\n", ["the header"]),
            (header + "c.d\t取消\tCancel\na.b\t确定\tOK\n", ["not in order"]),
            (header + "a.b\t确定\tOK\na.b\t确定\tOK\n", ["twice"]),
            (header + "a.b\t确定\t\n", ["no en text"]),
            (header + "a.b\t\tOK\n", ["no zh text"]),
            (header + "a.b\t确定\tOK\tmore\n", ["4 cells"]),
            (header + "A.Bad\t确定\tOK\n", ["not lower-case"]),
            (header + "nodot\t确定\tOK\n", ["not lower-case"]),
            (header + "a.b\t确定\t确定\n", ["Chinese in its English"]),
            (header + "a.b\t{0}连击\tCombo\n", ["other numbers in en"]),
            (header + "a.b\t坏\\q\tbad\n", ["backslash"]),
            (header + "a.b\t坏\tends in \\\n", ["backslash"]),
            (header + "a.b\t好\tends in \\\\\n", []),
            (header + "a.b\t确定\tOK", ["no line break"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                got = table_problems(text)
                self.assertEqual(len(got), len(expected), got)
                for want, problem in zip(expected, got):
                    self.assertIn(want, problem)

    def test_the_game_table(self):
        with open(TABLE, encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(table_problems(text), [])
        rows, _ = read_table(text)
        self.assertGreater(len(rows), 0)


class ChineseInCodeTest(unittest.TestCase):
    def test_what_counts_as_chinese_in_code(self):
        cases = [
            ('Txt(root, "确定");', ["确定"]),
            ('Txt(root, Text("quit.confirm"));', []),
            ('// the question "确定退出游戏吗？"\nf();', []),
            ('/* "插屏广告" */ f();', []),
            ('f("\\u786e\\u5b9a");', ["确定"]),
            ('f(u8"全角：");', ["全角："]),
            ('f("Lv." + n);', []),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(chinese_literals(source), expected)

    def test_no_chinese_left_in_code(self):
        found = []
        for rel, path in code_files():
            if rel == UNSHOWN:
                continue
            with open(path, encoding="utf-8") as f:
                for s in chinese_literals(f.read()):
                    found.append("%s: %r" % (rel, s))
        self.assertEqual(found, [], "move these into assets/texts.tsv (or, never shown, into %s)" % UNSHOWN)

    def test_ids_the_code_names_are_in_the_table(self):
        with open(TABLE, encoding="utf-8") as f:
            rows, _ = read_table(f.read())
        ids = {r[1] for r in rows}
        prefixes = {i.split(".")[0] for i in ids if not i.startswith("pic.")}
        missing = []
        for rel, path in code_files():
            with open(path, encoding="utf-8") as f:
                for s in game_texts.cpp_string_literals(f.read()):
                    if ID.match(s) and s.split(".")[0] in prefixes and s not in ids:
                        missing.append("%s: %s" % (rel, s))
        self.assertEqual(missing, [])


if __name__ == "__main__":
    unittest.main()
