"""mainView, the player's part: the "Perfect" sign that flies up after a mushroom jump."""
import style as S
from texts import T

FOLDER = "mainView"


def perfect(w=260, h=84):
    defs = S.gradient("pf", "#fff27a", "#ff9a2c")
    body = ['<g transform="skewX(-10) translate(8 0)">',
            S.label(T("pic.player.perfect"), w / 2, h / 2, 56, fill="url(#pf)", stroke="#a0400f", stroke_width=7),
            S.label(T("pic.player.perfect"), w / 2, h / 2 - 2, 56, fill="none", stroke=S.WHITE, stroke_width=1.5),
            "</g>"]
    return S.doc(w, h, body, defs)


def pictures():
    return {"Perfect": perfect()}
