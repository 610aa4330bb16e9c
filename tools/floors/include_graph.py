#!/usr/bin/env python3
"""The include graph between game/'s folders and the mutable statics in each.

    include_graph.py [--root DIR] [--statics]

Prints one arrow per pair of folders, `from -> to  N` (N includes), marked `UP` when it climbs the
floors below (a folder on no floor is marked `?`). Then, per folder, the mutable statics: variables
at namespace scope and static class members that are neither const nor constexpr (and, apart, the
function-local statics). --statics lists each one with its file. Exit status 1 when an arrow
climbs.
"""
import argparse
import collections
import os
import re
import sys

# From the ground up; folders on one floor may include each other only where FLOOR_ORDER allows.
FLOORS = [
    ("ground", ["common", "services"]),
    ("rules", ["progression"]),
    ("world", ["level", "enemy", "player"]),
    ("screens", ["screens"]),
    ("flow", ["flow", "autoplay"]),
]
# Inside the world the lower reaches the upper only through interfaces the lower owns.
# The run controller lowest, the enemies on it, the player on both.
WITHIN = {"level": 0, "enemy": 1, "player": 2, "flow": 1, "autoplay": 0}


def rank(folder):
    for i, (_, folders) in enumerate(FLOORS):
        if folder in folders:
            return i, WITHIN.get(folder, 0)
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^/"]+)/')


def strip_code(text):
    """Comments, strings and preprocessor lines out; newlines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == '"' or c == "'":
            if c == '"' and i > 0 and text[i - 1] == "R":
                m = re.match(r'"([^(]*)\(', text[i:])
                end = text.find(")" + m.group(1) + '"', i) if m else -1
                i = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = i + 1
                while j < n and text[j] != c:
                    j += 2 if text[j] == "\\" else 1
                i = j + 1
            out.append('""')
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            while True:
                j = text.find("\n", i)
                if j < 0:
                    i = n
                    break
                if text[j - 1] != "\\":
                    i = j
                    break
                i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def top_level_eq(stmt):
    s = re.sub(r"operator\s*[^\s(]+", "operator", stmt)
    depth = 0
    for k, ch in enumerate(s):
        if ch in "(<[":
            depth += 1
        elif ch in ")>]":
            depth = max(0, depth - 1)
        elif ch == "=" and depth == 0:
            nxt = s[k + 1:k + 2]
            prv = s[k - 1:k] if k else ""
            if nxt != "=" and prv not in "!<>=":
                return k
    return -1


CONST = re.compile(r"\b(const|constexpr|constinit\s+const)\b")
SKIP = re.compile(r"^\s*(using|typedef|template|friend|extern|static_assert|enum|class|struct|union|namespace|return)\b")


def declarator(stmt):
    k = top_level_eq(stmt)
    head = stmt if k < 0 else stmt[:k]
    return head.strip()


def strip_angles(s):
    while True:
        t = re.sub(r"<[^<>]*>", "", s)
        if t == s:
            return t
        s = t


def is_variable(head):
    head = strip_angles(head)
    if not head or "(" in head or "operator" in head:
        return False
    if SKIP.match(head):
        return False
    words = head.replace("*", " ").replace("&", " ").split()
    return len(words) >= 2


def scan_statics(text):
    """(namespace/class statics, function-local statics): lists of declarations."""
    code = strip_code(text)
    stack = []  # 'ns', 'class', 'func', 'block', 'init'
    stmt = []
    found, local = [], []

    def scope():
        for k in reversed(stack):
            if k != "init":
                return k
        return "ns"

    def in_func():
        return any(k in ("func", "block") for k in stack)

    def evaluate(s):
        s = " ".join(s.split())
        if not s:
            return
        sc = scope()
        if in_func():
            if re.match(r"^(static|thread_local)\b", s):
                head = declarator(re.sub(r"\{.*", "", s))
                if not CONST.search(strip_angles(head)) and is_variable(head):
                    local.append(head)
            return
        if sc == "class":
            m = re.match(r"^((inline|static|thread_local)\s+)+", s)
            if not m or "static" not in m.group(0):
                return
            head = declarator(re.sub(r"\{.*", "", s))
            if not CONST.search(strip_angles(head)) and is_variable(head):
                found.append(head)
        elif sc == "ns":
            head = declarator(re.sub(r"\{.*", "", s))
            if CONST.search(strip_angles(head)) or not is_variable(head):
                return
            name = head.split()[-1].lstrip("*&")
            if "::" in name:  # the definition of a class member counted in its class
                return
            found.append(head)

    i = 0
    while i < len(code):
        c = code[i]
        if c == "{":
            s = "".join(stmt)
            flat = " ".join(s.split())
            if (stack and stack[-1] == "init") or flat.count("(") > flat.count(")"):
                kind = "init"  # inside an initializer, or a default argument's braces
            elif re.search(r"\bnamespace\b", flat) or re.match(r'^extern\s*""$', flat):
                kind = "ns"
            elif re.search(r"\b(class|struct|union)\b", flat) and "(" not in re.sub(r"\benum\b.*", "", flat) \
                    and top_level_eq(flat) < 0:
                kind = "class"
            elif re.search(r"\benum\b", flat):
                kind = "init"
            elif not in_func() and top_level_eq(flat) >= 0:
                kind = "init"
            elif not in_func() and flat and re.search(r"[A-Za-z0-9_>\]]$", flat) and ")" not in flat:
                kind = "init"  # Foo x{...};
            elif in_func():
                kind = "init" if re.match(r"^(static|thread_local)\b", flat) else "block"
            else:
                kind = "func"
            stack.append(kind)
            if kind == "init":
                stmt.append("{")
            else:
                stmt = []
        elif c == "}":
            kind = stack.pop() if stack else "ns"
            if kind == "init":
                stmt.append("}")
            else:
                stmt = []
        elif c == ";":
            if stack and stack[-1] == "init":
                stmt.append(c)
            else:
                evaluate("".join(stmt))
                stmt = []
        else:
            stmt.append(c)
        i += 1
    return found, local


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap.add_argument("--statics", action="store_true", help="list every mutable static")
    a = ap.parse_args()
    game = os.path.join(a.root, "game")
    edges = collections.Counter()
    statics = collections.defaultdict(list)
    locals_ = collections.defaultdict(list)
    folders = sorted(d for d in os.listdir(game) if os.path.isdir(os.path.join(game, d)))
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(game, folder)):
            for fn in sorted(files):
                if not fn.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, fn)
                rel = os.path.relpath(path, game)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line in text.splitlines():
                    m = INCLUDE.match(line)
                    if m and m.group(1) != folder:
                        edges[(folder, m.group(1))] += 1
                found, local = scan_statics(text)
                statics[folder] += [(rel, d) for d in found]
                locals_[folder] += [(rel, d) for d in local]
    up = 0
    print("include graph of game/ (from -> to  includes)")
    for (src, dst), n in sorted(edges.items(), key=lambda e: (rank(e[0][0]) or (99, 0), e[0])):
        rs, rd = rank(src), rank(dst)
        mark = ""
        if rs is None or rd is None:
            mark = "  ?"
        elif rd > rs:
            mark = "  UP"
            up += 1
        print("  %-12s -> %-12s %3d%s" % (src, dst, n, mark))
    print("floors, from the ground up: " + "; ".join(
        "%s (%s)" % (name, ", ".join(f for f in fs if f in folders)) for name, fs in FLOORS))
    print("mutable statics per folder (namespace scope and static members; function-local apart)")
    total = total_local = 0
    for folder in folders:
        print("  %-12s %3d   local %3d" % (folder, len(statics[folder]), len(locals_[folder])))
        total += len(statics[folder])
        total_local += len(locals_[folder])
        if a.statics:
            for rel, d in statics[folder]:
                print("      %s: %s" % (rel, d))
            for rel, d in locals_[folder]:
                print("      %s (local): %s" % (rel, d))
    print("  %-12s %3d   local %3d" % ("total", total, total_local))
    print("arrows climbing a floor: %d" % up)
    return 1 if up else 0


if __name__ == "__main__":
    sys.exit(main())
