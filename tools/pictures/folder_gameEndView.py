"""gameEndView: the victory and defeat panels, the prize slots with their icons, the confirm
button and the "double" label beside it."""
import run_style as R
import style as S
from texts import T

FOLDER = "gameEndView"
ZONE_W, ZONE_H = 750, 388


def zone(top, bottom, edge, title=None):
    """A wide band across the stage with a lighter well for the prize slots."""
    defs = S.gradient("z", top, bottom) + S.gradient("zi", "#ffffff", "#fff4dc")
    body = [S.rect(6, 14, ZONE_W - 12, ZONE_H - 20, 40, "#000000", opacity=0.2),
            S.rect(6, 8, ZONE_W - 12, ZONE_H - 20, 40, "url(#z)", edge, 6),
            S.rect(40, 20, ZONE_W - 80, 26, 13, "#ffffff", opacity=0.35),
            S.rect(36, 96, ZONE_W - 72, ZONE_H - 118, 30, "url(#zi)", edge, 3, opacity=0.9)]
    if title:
        body.append(S.label(title, ZONE_W / 2, 56, 40, stroke="#7a3a10", stroke_width=5, width=ZONE_W - 120))
    return S.doc(ZONE_W, ZONE_H, body, defs)


def result_tag(text, ribbon, stars, stroke):
    """The heading over a result panel: a ribbon with the result written in it and three stars
    (gold for a win, grey for a defeat)."""
    w, h = 560, 220
    defs = S.gradient("st", *stars) + S.gradient("sr", *ribbon)
    body = ['<path d="M20 120 L90 100 L90 180 L20 200 L50 150 Z" fill="url(#sr)" stroke="#ffffff" stroke-width="5" '
            'stroke-linejoin="round"/>',
            '<path d="M540 120 L470 100 L470 180 L540 200 L510 150 Z" fill="url(#sr)" stroke="#ffffff" '
            'stroke-width="5" stroke-linejoin="round"/>',
            S.rect(80, 80, 400, 110, 55, "url(#sr)", "#ffffff", 6),
            S.label(text, 280, 135, 62, stroke=stroke, stroke_width=7, width=380)]
    for i, (x, y, r) in enumerate(((180, 46, 22), (280, 30, 30), (380, 46, 22))):
        body.append('<g transform="translate(%d %d) scale(%s)"><path d="M0 -50 L12 -16 L48 -15 L19 7 L29 41 '
                    'L0 21 L-29 41 L-19 7 L-48 -15 L-12 -16 Z" fill="url(#st)" stroke="#ffffff" stroke-width="8" '
                    'stroke-linejoin="round"/></g>' % (x, y + 20, S._num(r / 50.0)))
    return S.doc(w, h, body, defs)


def icon_zone():
    defs = S.gradient("iz", "#fff8ec", "#f3dcb8")
    body = [S.rect(2, 6, 126, 122, 26, "#6b3d12", opacity=0.18),
            S.rect(2, 2, 126, 122, 26, "url(#iz)", "#d9a45a", 4),
            S.rect(16, 10, 98, 16, 8, "#ffffff", opacity=0.55)]
    return S.doc(130, 130, body, defs)


def exp_icon(size=80):
    defs = S.gradient("ex", "#b7f36b", "#2f9e3a")
    body = ['<g transform="scale(%s)">' % S._num(size / 100.0),
            '<path d="M50 4 L62 34 L96 36 L70 58 L79 92 L50 74 L21 92 L30 58 L4 36 L38 34 Z" fill="url(#ex)" '
            'stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>',
            S.label(T("pic.gameEndView.exp"), 50, 54, 24, stroke="#1f6a20", stroke_width=4), '</g>']
    return S.doc(size, size, body, defs)


def wing(flip):
    w, h = 70, 40
    tr = ' transform="translate(70 0) scale(-1 1)"' if flip else ""
    body = ['<g%s><path d="M2 20 L30 6 L68 12 L40 20 L68 28 L30 34 Z" fill="#07d1f1" stroke="#ffffff" '
            'stroke-width="3" stroke-linejoin="round"/></g>' % tr]
    return S.doc(w, h, body)


def double_label():
    """A tag that says the confirm button may double the prize: not a button itself."""
    w, h = 250, 96
    defs = S.gradient("dl", "#ffe27a", "#ffb21e")
    body = ['<path d="M30 6 H236 Q246 6 246 16 V76 Q246 86 236 86 H30 L4 46 Z" fill="url(#dl)" stroke="#ffffff" '
            'stroke-width="4" stroke-linejoin="round"/>',
            '<circle cx="34" cy="46" r="7" fill="#ffffff"/>',
            S.label(T("pic.gameEndView.double.video"), 140, 30, 28, stroke="#9c5a10", stroke_width=4, width=196),
            S.label(T("pic.gameEndView.double.amount"), 140, 64, 30, fill="#ff4a3a", stroke="#ffffff", stroke_width=5, width=196)]
    return S.doc(w, h, body, defs)


def pictures():
    return {
        "successTag": result_tag(T("pic.gameEndView.successTag"), ("#ff7a5a", "#e0352f"), ("#ffe27a", "#ff9a2c"), "#8a1a10"),
        "failTag": result_tag(T("pic.gameEndView.failTag"), ("#8aa0c0", "#4a5a78"), ("#d8dee8", "#8a94a6"), "#27324a"),
        "detailZone": zone("#ffd66a", "#f5862c", "#fff4dc", T("pic.gameEndView.detailZone")),
        "failZone": zone("#8aa0c0", "#4a5a78", "#e6eef8"),
        "iconZone": icon_zone(),
        "coin": S.icon("coin", 80),
        "diamond": S.icon("diamond", 80),
        "exp": exp_icon(),
        "left": wing(False),
        "right": wing(True),
        "sureBtn": S.button(250, 96, T("pic.gameEndView.sureBtn"), "green"),
        "double": double_label(),
    }
