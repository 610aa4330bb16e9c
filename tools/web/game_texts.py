"""Every character the game can show: the string literals of its C++ sources (comments skipped,
escapes decoded, raw strings read whole), the strings of its JSON assets, both languages' texts
of the text table (assets/texts.tsv) but for the picture labels (`pic.` ids, drawn into the
pictures at build time), and printable ASCII (numbers and names are composed at run time from
those)."""
import json
import os
import re

SOURCE_DIRS = ("engine", "framework", "game", "app")
ASSET_DIRS = ("assets/prefabs", "assets/SkyBox", "assets/sound")
TEXT_TABLE = "assets/texts.tsv"

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?",
            "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def _decode(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1] if i + 1 < len(body) else ""
        if n == "u":
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif n == "U":
            out.append(chr(int(body[i + 2:i + 10], 16)))
            i += 10
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))  # a byte; UTF-8 sequences are written literally
            i += 2 + len(m.group(0))
        elif n in "01234567" and re.match(r"[0-7]{1,3}", body[i + 1:]):
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(_ESCAPES.get(n, n))
            i += 2
    return "".join(out)


def cpp_string_literals(text):
    """The string literals of a C++ source, decoded, in order."""
    found, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "'" and not (i > 0 and (text[i - 1].isalnum() and text[i - 1] not in "uUL8")):
            # a character literal (a digit separator such as 1'000 follows a digit)
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            m = re.search(r'(?:u8|u|U|L)?R$', text[max(0, i - 3):i])
            if m and (i - len(m.group(0)) == 0 or not (text[i - len(m.group(0)) - 1].isalnum() or
                                                     text[i - len(m.group(0)) - 1] == "_")):
                delim_end = text.index("(", i)
                delim = text[i + 1:delim_end]
                close = text.index(")" + delim + '"', delim_end)
                found.append(text[delim_end + 1:close])
                i = close + len(delim) + 2
                continue
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            found.append(_decode(text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return found


def _json_strings(value, out):
    if isinstance(value, str):
        out.append(value)
    elif isinstance(value, list):
        for v in value:
            _json_strings(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.append(k)
            _json_strings(v, out)


def table_texts(text):
    """The cells of a text table's rows the code draws (every id but `pic.` ones), unescaped."""
    out = []
    for line in text.split("\n")[1:]:
        cells = line.rstrip("\r").split("\t")
        if len(cells) < 2 or cells[0].startswith("pic."):
            continue
        for cell in cells[1:]:
            out.append(re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), cell))
    return out


def gather(root):
    """The set of characters of every text the game can show."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    table = os.path.join(root, TEXT_TABLE)
    if os.path.exists(table):
        with open(table, encoding="utf-8") as fh:
            for s in table_texts(fh.read()):
                chars.update(s)
    for d in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(root, d)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(base, f), encoding="utf-8") as fh:
                        for s in cpp_string_literals(fh.read()):
                            chars.update(s)
    for d in ASSET_DIRS:
        for base, _, files in os.walk(os.path.join(root, d)):
            for f in files:
                if f.endswith(".json"):
                    with open(os.path.join(base, f), encoding="utf-8") as fh:
                        strings = []
                        _json_strings(json.load(fh), strings)
                        for s in strings:
                            chars.update(s)
    table = os.path.join(root, TEXT_TABLE)
    if os.path.exists(table):
        with open(table, encoding="utf-8") as fh:
            for s in table_texts(fh.read()):
                chars.update(s)
    return {c for c in chars if c.isprintable() or c == " "}
