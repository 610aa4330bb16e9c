"""The same seed must give the same game in every build. C++ leaves the order in which a call's
arguments (or an operator's operands) are evaluated to the compiler: GCC and the web build's
Clang differ, so two random draws in one expression come out swapped in the browser. These check
that no statement of the game draws twice, and that the check sees the forms it must."""
import glob
import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DRAW = re.compile(r"\bRandom::(Range|Value)\s*\(")


def strip(text):
    """The source without comments and string literals (their contents may say anything)."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def double_draws(text):
    """Statements that draw more than once where the order is unspecified, as (line, statement).
    A conditional that draws once on each branch draws once."""
    text = strip(text)
    found = []
    for m in re.finditer(r"[^;{}]*;", text):
        st = m.group(0)
        if len(DRAW.findall(st)) < 2:
            continue
        branches = re.split(r"\?|(?<!:):(?!:)", st)
        if all(len(DRAW.findall(b)) < 2 for b in branches) and "?" in st:
            continue
        start = m.start() + len(st) - len(st.lstrip())
        line = text[:start].count("\n") + 1
        found.append((line, " ".join(st.split())))
    return found


class CheckTest(unittest.TestCase):
    def test_forms(self):
        cases = [
            ("Vec3 t(x + Random::Range(-r, r), 0, Random::Range(-r, r));", 1),
            ("f(Random::Value(),\n  Random::Value());", 1),
            ("float a = Random::Value() + Random::Value();", 1),
            ("int n = big ? Random::Range(15, 26) : Random::Range(3, 8);", 0),
            ("float z = Random::Range(-r, r);\nfloat x = Random::Range(-r, r);", 0),
            ('// Random::Value() Random::Value()\nlog("Random::Value() Random::Value()");', 0),
            ("int k = engine::Random::Range(0, 3);", 0),
        ]
        for source, want in cases:
            with self.subTest(source=source):
                self.assertEqual(len(double_draws(source)), want)


class GameSourcesTest(unittest.TestCase):
    def test_no_statement_draws_twice(self):
        bad = []
        for folder in ("engine", "framework", "game", "app"):
            for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]*"), recursive=True)):
                with open(path, encoding="utf-8") as f:
                    for line, st in double_draws(f.read()):
                        bad.append(f"{os.path.relpath(path, ROOT)}:{line}: {st}")
        self.assertEqual(bad, [], "draw once per statement, in a fixed order:\n" + "\n".join(bad))


if __name__ == "__main__":
    unittest.main()
