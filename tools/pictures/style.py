"""The shared look of every picture in the game: palette, gradients, radii, outlines, label font.

Builders return the whole SVG text of one picture; its width/height is its native size in design
units (pictures are authored at design scale). Everything is flat with a soft vertical gradient,
a light outline and a glossy highlight band, like the loading screen.

    import style as S
    S.button(220, 90, T("pic.mainView.beginBtn"), "green")
    S.panel(600, 760)
    S.icon("coin", 64)
"""
from xml.sax.saxutils import escape

import label_metrics
import texts

FONT = "WenQuanYi Micro Hei"
FONT_FAMILY = FONT + ", sans-serif"

# Corner radii and outline widths shared by the family.
RADIUS_PANEL = 36
RADIUS_CARD = 24
RADIUS_FRAME = 18
OUTLINE = 4          # buttons, frames, badges
OUTLINE_PANEL = 6    # large panels

WHITE = "#ffffff"
CREAM = "#fff4dc"     # light outline of warm pictures
TEXT_DARK = "#7a4a22"  # body text on cream panels
TEXT_LIGHT = "#ffffff"

# name -> (gradient top, gradient bottom, outline, label stroke)
BUTTON_COLOURS = {
    "green": ("#a6ec68", "#3fae3a", "#effbdc", "#2c7d27"),
    "orange": ("#ffc65a", "#f58b2c", CREAM, "#b8561d"),
    "blue": ("#8ad6ff", "#3a8ef0", "#e6f5ff", "#1f5aa8"),
    "red": ("#ff9a86", "#e8413a", "#ffe8e2", "#9c2020"),
    "grey": ("#dfe3e8", "#9aa3ad", "#f4f6f8", "#5d6670"),
    "yellow": ("#fff07a", "#ffc42a", "#fffbe0", "#b07a0c"),
    "purple": ("#d4a2ff", "#8d4ef0", "#f3e6ff", "#5322a0"),
}

# Card backgrounds: (gradient top, gradient bottom, outline, accent text colour).
CARD_COLOURS = {
    "gold": ("#ffe3a6", "#feb376", "#fff6dc", "#feb376"),
    "purple": ("#d6adff", "#a85aff", "#f4e8ff", "#a85aff"),
    "blue": ("#c2e4ff", "#7ac0ff", "#eef8ff", "#7ac0ff"),
}

# Quality frames, lowest to highest: (gradient top, gradient bottom, inner fill top, inner bottom).
QUALITY_COLOURS = {
    "grey": ("#d9dde2", "#8f99a3", "#f2f4f6", "#cfd5db"),
    "green": ("#aef07a", "#3fae3a", "#eefbe4", "#bfe9a8"),
    "blue": ("#9ad8ff", "#3a8ef0", "#e8f5ff", "#a9d3fb"),
    "purple": ("#dcb2ff", "#8d4ef0", "#f5ebff", "#d3b5f8"),
    "orange": ("#ffd27a", "#f5862c", "#fff4e2", "#fcd0a2"),
    "red": ("#ff9f8c", "#e23a35", "#ffece8", "#f8b8ae"),
}
QUALITY_ORDER = ["grey", "green", "blue", "purple", "orange", "red"]

PANEL = ("#fff8ec", "#f3dcb8")     # cream panel body
PANEL_INNER = ("#fffdf7", "#fbecd2")
TITLE = ("#ffcf5a", "#ff8a3d")     # title bar plate
MASK = "#0b1420"


def _num(v):
    """Short number text: 12 not 12.0, 1.5 stays."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def gradient(gid, top, bottom, mid=None):
    """A vertical linear gradient definition."""
    stops = '<stop offset="0" stop-color="%s"/>' % top
    if mid is not None:
        stops += '<stop offset="0.5" stop-color="%s"/>' % mid
    stops += '<stop offset="1" stop-color="%s"/>' % bottom
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, stops)


def doc(width, height, body, defs="", text_boxes=()):
    """The whole SVG text of a picture of that native size. `text_boxes` are the free areas
    (x, y, w, h) where the screens write texts over the art; the layout check keeps every text
    written on the picture inside one of them."""
    boxes = ""
    if text_boxes:
        boxes = ' data-text-boxes="%s"' % " ".join(",".join(_num(v) for v in b) for b in text_boxes)
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>'
            % (_num(width), _num(height), _num(width), _num(height), boxes))
    parts = [head]
    if defs:
        parts.append("  <defs>" + defs + "</defs>")
    parts.extend("  " + line for line in body if line)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def rect(x, y, w, h, r, fill, stroke=None, stroke_width=0, opacity=None):
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"' % (
        _num(x), _num(y), _num(w), _num(h), _num(max(0, min(r, w / 2, h / 2))), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, _num(stroke_width))
    if opacity is not None:
        s += ' opacity="%s"' % _num(opacity)
    return s + "/>"


def gloss(x, y, w, h, r):
    """The white highlight band across the top of a plate."""
    bw = max(w - 2 * max(r * 0.5, 10), w * 0.6)
    bh = max(6, h * 0.26)
    return rect(x + (w - bw) / 2, y + max(4, h * 0.09), bw, bh, bh / 2, WHITE, opacity=0.35)


def label(text, cx, cy, size, fill=TEXT_LIGHT, stroke=None, stroke_width=None, anchor="middle",
          bold=True, width=None, height=None):
    """Text centred vertically on cy (CJK glyphs sit about 0.36 em above the baseline).

    `width` (and `height`) is the room the label has, outline included: a Chinese label is drawn
    as it is, a label in another language is made smaller to fit it, down to MIN_LABEL, then
    wrapped at its spaces (or at the line breaks it carries). A label that does not fit even so
    stops the build with its text named: it must be rewritten, never cut.
    """
    if not text:
        return ""
    lines = [text]
    if texts.lang() != "zh" and (width is not None or "\n" in text):
        lines, size, stroke_width = _fit(text, size, stroke, stroke_width, bold, width, height)
    s = '<text x="%s" y="%s" text-anchor="%s" font-family="%s" font-size="%s"' % (
        _num(cx), _num(cy + size * 0.36 - (len(lines) - 1) * size * LINE_GAP / 2), anchor, FONT_FAMILY,
        _num(size))
    if bold:
        s += ' font-weight="bold"'
    s += ' fill="%s"' % fill
    if stroke:
        sw = stroke_width if stroke_width is not None else max(2, size / 9)
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (
            stroke, _num(sw))
    if len(lines) == 1:
        return s + ">%s</text>" % escape(lines[0])
    return s + ">%s</text>" % "".join(
        '<tspan x="%s" dy="%s">%s</tspan>' % (_num(cx), _num(0 if i == 0 else size * LINE_GAP), escape(line))
        for i, line in enumerate(lines))


MIN_LABEL = 20     # no label of the second language is drawn smaller (design units)
LINE_GAP = 1.12    # line pitch of a wrapped label, in em


class LabelError(SystemExit):
    pass


fitted = []  # (text, size asked, size drawn, lines) of every label of the second language made to fit


def _outline(size, stroke, stroke_width):
    if not stroke:
        return 0.0
    return stroke_width if stroke_width is not None else max(2, size / 9)


def _wraps(words, n):
    """Every way of cutting the words into n lines, each as a list of line texts."""
    if n == 1:
        yield [" ".join(words)]
        return
    for cut in range(1, len(words) - n + 2):
        for rest in _wraps(words[cut:], n - 1):
            yield [" ".join(words[:cut])] + rest


def _fit(text, size, stroke, stroke_width, bold, width, height):
    """(lines, size, stroke width) of a label of the second language in its room."""
    asked = size
    size = max(size, MIN_LABEL)

    def widest(lines, sz):
        return max(label_metrics.width(line, sz, bold, _outline(sz, stroke, stroke_width)) for line in lines)

    def shrink(lines):
        """The largest size up to `size` (by steps of a half unit) at which the lines fit."""
        sz = size
        while sz > MIN_LABEL and ((width is not None and widest(lines, sz) > width) or
                                  (height is not None and len(lines) * sz * LINE_GAP > height)):
            sz = max(MIN_LABEL, sz - 0.5)
        fits = ((width is None or widest(lines, sz) <= width) and
                (height is None or len(lines) * sz * LINE_GAP <= height))
        return sz if fits else None

    if "\n" in text:
        candidates = [text.split("\n")]
    else:
        words = text.split(" ")
        candidates = [[text]]
        for n in range(2, min(3, len(words)) + 1):
            candidates.append(min(_wraps(words, n), key=lambda ls: widest(ls, size)))
    for lines in candidates:
        sz = shrink(lines)
        if sz is not None:
            # An outline given for the full size keeps its share of the smaller glyphs.
            sw = stroke_width if stroke_width is None or sz == size else stroke_width * sz / size
            if sz != asked or len(lines) > 1:
                fitted.append((text, asked, sz, lines))
            return lines, sz, sw
    raise LabelError("label %r does not fit %s x %s units at %s or more: rewrite it" % (
        text, _num(width) if width else "any", _num(height) if height else "any", MIN_LABEL))


def _label_size(text, w, h, size=None):
    """A font size that fits the label in the plate (CJK glyphs are about one em wide; a label
    of the second language is measured and fitted by label(), given the plate's width)."""
    if size is not None:
        return size
    if texts.lang() != "zh":
        return max(MIN_LABEL, h * 0.46)
    n = max(1, sum(1.0 if ord(c) > 0x2e80 else 0.58 for c in text))
    return max(14, min(h * 0.46, (w * 0.78) / n))


def plate(w, h, top, bottom, outline, r=None, gid="g", outline_width=OUTLINE):
    """A rounded plate with gradient, light outline and gloss: the body of buttons and badges."""
    r = h / 2 if r is None else r
    o = outline_width / 2
    defs = gradient(gid, top, bottom)
    body = [
        rect(o, o + 3, w - 2 * o, h - 2 * o - 3, r, "#000000", opacity=0.14),  # soft drop
        rect(o, o, w - 2 * o, h - 2 * o - 3, r, "url(#%s)" % gid, outline, outline_width),
        gloss(o, o, w - 2 * o, h - 2 * o - 3, r),
    ]
    return defs, body


# ----------------------------------------------------------------------------------------------
# Panels and bars

def panel(w, h, r=RADIUS_PANEL, inner=True, title=""):
    """The cream popup panel; with inner, a lighter well inside for content; with a title, the
    strip along its top carries it (a strip never stays empty)."""
    o = OUTLINE_PANEL / 2
    defs = gradient("p", *PANEL) + gradient("pi", *PANEL_INNER)
    body = [
        rect(o, o, w - 2 * o, h - 2 * o - 6, r, "url(#p)", WHITE, OUTLINE_PANEL),
    ]
    body.insert(0, rect(o, o + 6, w - 2 * o, h - 2 * o - 6, r, "#6b3d12", opacity=0.18))
    body += title_strip(w, h, title, TITLE[1], "#b8561d", 0.5)
    if inner and w > 120 and h > 160:
        body.append(rect(28, 70, w - 56, h - 110, r * 0.6, "url(#pi)", "#ecd3ad", 3))
    return doc(w, h, body, defs)


def title_strip(w, h, title, fill, stroke, shine, left=False):
    """The strip along a panel's top: a soft shine, or with a title a plate that carries it
    (with `left`, the title written at the strip's left end, leaving its middle to a ribbon)."""
    o = OUTLINE_PANEL / 2
    sh = min(40, h * 0.1)
    if not title:
        return [rect(o + 20, o + 14, w - 2 * o - 40, sh, 20, WHITE, opacity=shine)]
    if left:
        # The ribbon in the middle is up to 200 wide: the title keeps 10 clear of it.
        return [rect(o + 20, o + 14, w - 2 * o - 40, sh, 20, WHITE, opacity=shine),
                label(title, o + 40, o + 14 + sh / 2, 28, stroke=stroke, stroke_width=4, anchor="start",
                      width=w / 2 - 110 - (o + 40))]
    if texts.lang() == "zh":
        tw = min(w - 2 * o - 40, max(200, 46 * len(title) + 60))
    else:
        tw = min(w - 2 * o - 40, max(200, label_metrics.width(title, 32, True, 4) + 60))
    return [rect((w - tw) / 2, o + 8, tw, 50, 25, fill, WHITE, 3),
            rect((w - tw) / 2 + 16, o + 12, tw - 32, 12, 6, WHITE, opacity=0.35),
            label(title, w / 2, o + 33, 32, stroke=stroke, stroke_width=4, width=tw - 40, height=46)]


def title_bar(w, h, text="", colour=None):
    """The ribbon plate across the top of a popup, with its title written in it."""
    top, bottom, outline, stroke = BUTTON_COLOURS[colour] if colour else (TITLE[0], TITLE[1], CREAM, "#b8561d")
    tab = min(36, w * 0.1)
    defs, body = plate(w - 2 * tab, h, top, bottom, outline, r=h * 0.42)
    # Folded ribbon ends behind the plate, a shade darker, notched at the outer edge.
    y1, y2, ym, d = h * 0.2, h * 0.82, h * 0.51, tab * 1.7
    ends = ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
                " ".join("%s,%s" % (_num(px), _num(py)) for px, py in pts), bottom, outline)
            for pts in (((2, y1), (d, y1), (d, y2), (2, y2), (tab * 0.8, ym)),
                        ((w - 2, y1), (w - d, y1), (w - d, y2), (w - 2, y2), (w - tab * 0.8, ym)))]
    body = ends + ['<g transform="translate(%s 0)">%s</g>' % (_num(tab), "".join(body))]
    size = _label_size(text, w - 2 * tab, h * 1.15)
    body.append(label(text, w / 2, (h - 3) / 2, size, stroke=stroke, width=(w - 2 * tab) * 0.84, height=h * 0.8))
    return doc(w, h, body, defs)


def button(w, h, text="", colour="green", size=None, icon_name=None):
    """A pill button with its Chinese label written in the picture; icon_name puts an icon left."""
    top, bottom, outline, stroke = BUTTON_COLOURS[colour]
    defs, body = plate(w, h, top, bottom, outline)
    cx = w / 2
    if icon_name:
        isz = h * 0.56
        ix = h * 0.22 if not text else w * 0.16
        body.append('<g transform="translate(%s %s)">%s</g>' % (
            _num(ix), _num((h - 3 - isz) / 2), _icon_body(icon_name, isz)))
        cx = (ix + isz + w) / 2 if text else cx
        defs += _icon_defs(icon_name)
    if text:
        avail = w - (cx - w / 2) * 2
        fs = _label_size(text, avail, h, size)
        body.append(label(text, cx, (h - 3) / 2, fs, stroke=stroke, width=avail * 0.84, height=h * 0.8))
    return doc(w, h, body, defs)


def bar_groove(w, h):
    """The dark groove a progress bar runs in."""
    defs = gradient("groove", "#2c4a66", "#40698c")
    return doc(w, h, [rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#groove)", "#e8f4ff", 4)], defs)


def bar_fill(w, h, colour="green"):
    """The fill of a progress bar (stretched or clipped by the screen)."""
    top, bottom = {"green": ("#b7f36b", "#4fc23a"), "orange": ("#ffd66a", "#f5862c"),
                   "blue": ("#9ad8ff", "#3a8ef0"), "red": ("#ff9f8c", "#e23a35")}[colour]
    defs = gradient("fill", top, bottom)
    body = [rect(0, 0, w, h, h / 2, "url(#fill)"),
            rect(min(10, w / 4), h * 0.15, max(0, w - 2 * min(10, w / 4)), h * 0.28, h * 0.14,
                 WHITE, opacity=0.45)]
    return doc(w, h, body, defs)


def mask():
    """A small dark square with alpha: stretched over the whole stage behind popups."""
    return doc(16, 16, ['<rect width="16" height="16" fill="%s" fill-opacity="0.72"/>' % MASK])


def card(w, h, colour="gold", r=RADIUS_CARD):
    """A card background: gold, purple or blue, with a lighter panel inside."""
    top, bottom, outline, _ = CARD_COLOURS[colour]
    o = OUTLINE / 2
    defs = gradient("c", top, bottom) + gradient("ci", WHITE, top)
    body = [
        rect(o, o + 4, w - 2 * o, h - 2 * o - 4, r, "#000000", opacity=0.14),
        rect(o, o, w - 2 * o, h - 2 * o - 4, r, "url(#c)", outline, OUTLINE),
        rect(12, 12, w - 24, h * 0.56, r * 0.7, "url(#ci)", opacity=0.55),
        rect(o + 16, o + 6, w - 2 * o - 32, max(6, h * 0.05), 4, WHITE, opacity=0.45),
    ]
    return doc(w, h, body, defs)


def quality_frame(size, quality="grey", r=RADIUS_FRAME):
    """The square frame behind an item icon, coloured by quality."""
    top, bottom, in_top, in_bottom = QUALITY_COLOURS[quality]
    defs = gradient("q", top, bottom) + gradient("qi", in_top, in_bottom)
    b = max(5, size * 0.05)
    # The screens write a level ("Lv.N", top right) or an amount (bottom right) in white, 10 in
    # from the frame's edges: each corner has a dark plate inside the rim to carry it, and the
    # shine keeps to the left so it never lies under a label.
    plate_w, plate_h = size * 0.62, size * 0.27
    body = [
        rect(1, 3, size - 2, size - 4, r, "#000000", opacity=0.14),
        rect(1, 1, size - 2, size - 4, r, "url(#q)", WHITE, 2),
        rect(b, b, size - 2 * b, size - 2 * b - 2, max(4, r - b * 0.6), "url(#qi)"),
        rect(b + 6, b + 4, size * 0.3, size * 0.1, size * 0.05, WHITE, opacity=0.55),
        rect(size - b - plate_w, b + 2, plate_w, plate_h, plate_h / 2, "#000000", opacity=0.22),
        rect(size - b - plate_w, size - b - 4 - plate_h, plate_w, plate_h, plate_h / 2, "#000000", opacity=0.22),
    ]
    plates = [(size - b - plate_w, b + 2, plate_w, plate_h), (size - b - plate_w, size - b - 4 - plate_h, plate_w, plate_h)]
    return doc(size, size, body, defs, text_boxes=plates)


def badge(w, h, text="", colour="red"):
    """A small pill with a short text (a count, "新", a level)."""
    top, bottom, outline, stroke = BUTTON_COLOURS[colour]
    defs, body = plate(w, h, top, bottom, outline, outline_width=3)
    if text:
        body.append(label(text, w / 2, (h - 3) / 2, _label_size(text, w, h * 1.25), stroke=stroke, width=w * 0.84))
    return doc(w, h, body, defs)


def red_dot(size=28):
    """The notice dot on a button that has something new."""
    defs = gradient("d", "#ff7a6a", "#e0241c")
    c = size / 2
    body = ['<circle cx="%s" cy="%s" r="%s" fill="url(#d)" stroke="%s" stroke-width="3"/>' % (
                _num(c), _num(c), _num(c - 2), WHITE),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.5"/>' % (
                _num(c), _num(size * 0.33), _num(size * 0.22), _num(size * 0.1), WHITE)]
    return doc(size, size, body, defs)


# ----------------------------------------------------------------------------------------------
# Icons, drawn in a 100 x 100 box and scaled to the asked size

def _icon_defs(name):
    g = {
        "coin": gradient("ic_coin", "#fff08a", "#f5b21e"),
        "diamond": gradient("ic_dia", "#bdf3ff", "#3aa6f0"),
        "stamina": gradient("ic_sta", "#fff27a", "#ffb21e"),
        "scroll": gradient("ic_scr", "#fff1cf", "#e9c287"),
        "lock": gradient("ic_lock", "#ffd76a", "#e79a25"),
        "close": gradient("ic_close", "#ff9a86", "#e8413a"),
        "check": gradient("ic_chk", "#a6ec68", "#3fae3a"),
        "star": gradient("ic_star", "#fff27a", "#ffb21e"),
        "star_empty": gradient("ic_star0", "#e4e8ec", "#aab2bb"),
        "arrow_left": gradient("ic_arr", "#ffd66a", "#f58b2c"),
        "arrow_right": gradient("ic_arr", "#ffd66a", "#f58b2c"),
        "arrow_up": gradient("ic_arr", "#a6ec68", "#3fae3a"),
        "arrow_down": gradient("ic_arr", "#ff9a86", "#e8413a"),
        "plus": gradient("ic_plus", "#a6ec68", "#3fae3a"),
    }
    return g.get(name, "")


_ICONS = {
    "coin": ['<circle cx="50" cy="52" r="44" fill="#c9811a"/>',
             '<circle cx="50" cy="48" r="44" fill="url(#ic_coin)" stroke="#fff6d0" stroke-width="5"/>',
             '<circle cx="50" cy="48" r="30" fill="none" stroke="#e29a1a" stroke-width="5"/>',
             '<path d="M42 30 h16 v36 h-16 z" fill="#e29a1a"/>',
             '<ellipse cx="36" cy="28" rx="12" ry="6" fill="#ffffff" opacity="0.6"/>'],
    "diamond": ['<path d="M24 14 h52 l20 24 l-46 54 l-46 -54 z" fill="url(#ic_dia)" stroke="#eafcff" '
                'stroke-width="5" stroke-linejoin="round"/>',
                '<path d="M4 38 h92 M36 14 l-8 24 l22 54 l22 -54 l-8 -24" fill="none" '
                'stroke="#ffffff" stroke-width="3" opacity="0.7" stroke-linejoin="round"/>',
                '<path d="M28 38 l22 54 l-46 -54 z" fill="#ffffff" opacity="0.3"/>'],
    "stamina": ['<path d="M58 4 L18 56 h26 l-10 40 l46 -58 h-28 z" fill="url(#ic_sta)" '
                'stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>',
                '<path d="M52 16 L30 48 h10" fill="none" stroke="#ffffff" stroke-width="4" '
                'opacity="0.7" stroke-linecap="round"/>'],
    "scroll": ['<rect x="18" y="14" width="64" height="72" rx="8" fill="url(#ic_scr)" '
               'stroke="#b8782e" stroke-width="4"/>',
               '<rect x="8" y="8" width="84" height="16" rx="8" fill="#d0823a" stroke="#fff1cf" '
               'stroke-width="3"/>',
               '<rect x="8" y="78" width="84" height="16" rx="8" fill="#d0823a" stroke="#fff1cf" '
               'stroke-width="3"/>',
               '<path d="M32 40 h36 M32 52 h36 M32 64 h24" stroke="#b8782e" stroke-width="5" '
               'stroke-linecap="round"/>'],
    "lock": ['<path d="M30 44 v-12 a20 20 0 0 1 40 0 v12" fill="none" stroke="#8b98a6" '
             'stroke-width="10"/>',
             '<rect x="16" y="42" width="68" height="52" rx="12" fill="url(#ic_lock)" '
             'stroke="#fff4dc" stroke-width="5"/>',
             '<circle cx="50" cy="62" r="7" fill="#9c5a12"/>',
             '<rect x="46" y="64" width="8" height="16" rx="3" fill="#9c5a12"/>'],
    "close": ['<circle cx="50" cy="52" r="44" fill="#9c2020" opacity="0.35"/>',
              '<circle cx="50" cy="48" r="44" fill="url(#ic_close)" stroke="#ffffff" stroke-width="6"/>',
              '<path d="M34 32 L66 64 M66 32 L34 64" stroke="#ffffff" stroke-width="11" '
              'stroke-linecap="round"/>'],
    "check": ['<path d="M12 52 L38 78 L88 24" fill="none" stroke="#ffffff" stroke-width="24" '
              'stroke-linecap="round" stroke-linejoin="round"/>',
              '<path d="M12 52 L38 78 L88 24" fill="none" stroke="url(#ic_chk)" stroke-width="14" '
              'stroke-linecap="round" stroke-linejoin="round"/>'],
    "star": ['<path d="M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z" '
             'fill="url(#ic_star)" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>',
             '<path d="M50 20 L57 38 L40 40 Z" fill="#ffffff" opacity="0.55"/>'],
    "star_empty": ['<path d="M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z" '
                   'fill="url(#ic_star0)" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>'],
    "plus": ['<circle cx="50" cy="50" r="44" fill="url(#ic_plus)" stroke="#ffffff" stroke-width="6"/>',
             '<path d="M50 28 V72 M28 50 H72" stroke="#ffffff" stroke-width="12" '
             'stroke-linecap="round"/>'],
}
_ARROW = ('<path d="M70 8 L26 50 L70 92" fill="none" stroke="#ffffff" stroke-width="26" '
          'stroke-linecap="round" stroke-linejoin="round"/>'
          '<path d="M70 8 L26 50 L70 92" fill="none" stroke="url(#ic_arr)" stroke-width="16" '
          'stroke-linecap="round" stroke-linejoin="round"/>')
for _name, _angle in (("arrow_left", 0), ("arrow_right", 180), ("arrow_up", 90), ("arrow_down", 270)):
    _ICONS[_name] = ['<g transform="rotate(%d 50 50)">%s</g>' % (_angle, _ARROW)]

ICON_NAMES = sorted(_ICONS)


def _icon_body(name, size):
    """The icon's shapes scaled into a size x size box at the origin (no defs)."""
    return '<g transform="scale(%s)">%s</g>' % (_num(size / 100.0), "".join(_ICONS[name]))


def icon(name, size=64):
    """A stand-alone icon picture (coin, diamond, stamina, scroll, lock, close, check, star,
    star_empty, plus, arrow_left/right/up/down)."""
    return doc(size, size, [_icon_body(name, size)], _icon_defs(name))


def icon_button(name, size=80):
    """A round button carrying only an icon (a close X, arrows)."""
    if name == "close":
        return icon("close", size)
    top, bottom, outline, _ = BUTTON_COLOURS["orange"]
    defs = gradient("rb", top, bottom) + _icon_defs(name)
    c = size / 2
    body = ['<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.14"/>' % (
                _num(c), _num(c + 3), _num(c - 3)),
            '<circle cx="%s" cy="%s" r="%s" fill="url(#rb)" stroke="%s" stroke-width="4"/>' % (
                _num(c), _num(c), _num(c - 3), outline),
            '<g transform="translate(%s %s)">%s</g>' % (
                _num(size * 0.24), _num(size * 0.24), _icon_body(name, size * 0.52))]
    return doc(size, size, body, defs)


def text_picture(w, h, text, size, fill=TEXT_LIGHT, stroke="#b8561d"):
    """A word written as a picture (headings, big numbers): outlined, on a clear background."""
    return doc(w, h, [label(text, w / 2, h / 2, size, fill=fill, stroke=stroke, width=w * 0.92)])
