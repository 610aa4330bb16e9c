"""The game's text table (assets/texts.tsv) as the pictures read it.

The table's first line is `id<TAB>zh<TAB>en`, then one text a line, sorted by id; inside a cell
`\\n` is a line break, `\\t` a tab and `\\\\` a backslash. Every label written into a picture has
an id beginning `pic.`; a module asks for it with T(id), which gives the cell of the language
being built (set_lang). A missing id or an empty cell stops the build with the id named: a
picture never carries a placeholder.

    import texts
    texts.T("pic.mainView.beginBtn")          # "开始游戏", or "Play" while building English
    texts.T("pic.shopView.pack", n=3)         # "{n}" in the cell becomes 3
"""
import os
import sys

TABLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                      "assets", "texts.tsv"))
LANGS = ("zh", "en")  # the first is the default, and the language of assets/images/

_lang = LANGS[0]
_rows = None
used = set()  # the ids asked for since the last reset_used()


class TableError(Exception):
    pass


def unescape(cell):
    out, i = [], 0
    while i < len(cell):
        c = cell[i]
        if c == "\\" and i + 1 < len(cell) and cell[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[cell[i + 1]])
            i += 2
        elif c == "\\":
            raise TableError("a lone backslash in %r" % cell)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse(text):
    """{id: {"zh": ..., "en": ...}} of a table's text; TableError on a malformed table."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != "id\tzh\ten":
        raise TableError("the first line must be id<TAB>zh<TAB>en")
    rows, last = {}, None
    for n, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != 3:
            raise TableError("line %d: %d cells, not 3" % (n, len(cells)))
        key = cells[0]
        if key in rows:
            raise TableError("line %d: %s twice" % (n, key))
        if last is not None and key < last:
            raise TableError("line %d: %s is out of order (after %s)" % (n, key, last))
        last = key
        try:
            rows[key] = {"zh": unescape(cells[1]), "en": unescape(cells[2])}
        except TableError as e:
            raise TableError("line %d: %s" % (n, e))
    return rows


def rows():
    global _rows
    if _rows is None:
        with open(TABLE, encoding="utf-8") as f:
            try:
                _rows = parse(f.read())
            except TableError as e:
                sys.exit("%s: %s" % (TABLE, e))
    return _rows


def set_lang(code):
    global _lang
    if code not in LANGS:
        raise ValueError("no language %r" % code)
    _lang = code


def lang():
    return _lang


def reset_used():
    used.clear()


def T(text_id, **values):
    """The text of a `pic.` id in the language being built; {name} marks are filled from values."""
    if not text_id.startswith("pic."):
        sys.exit("texts: %s is not a picture label (picture ids begin pic.)" % text_id)
    row = rows().get(text_id)
    if row is None:
        sys.exit("texts: no text %s in %s" % (text_id, TABLE))
    for code in LANGS:
        if not row[code]:
            sys.exit("texts: %s has no %s text" % (text_id, code))
    used.add(text_id)
    text = row[_lang]
    for name, value in values.items():
        text = text.replace("{%s}" % name, str(value))
    return text
