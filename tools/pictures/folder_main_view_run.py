"""mainView, the run's part: the count-in words, the steering arrows and the finger of the
first-run hint."""
import run_style as R
import style as S
from texts import T

FOLDER = "mainView"


def arrow(flip):
    size = 140
    defs = S.gradient("ar", "#ffffff", "#bfe9ff")
    tr = ' transform="translate(140 0) scale(-1 1)"' if flip else ""
    body = ['<g%s><path d="M96 20 L30 70 L96 120" fill="none" stroke="#1f5aa8" stroke-width="34" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.5"/><path d="M96 20 L30 70 L96 120" fill="none" stroke="url(#ar)" '
            'stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/></g>' % tr]
    return S.doc(size, size, body, defs)


def finger():
    w, h = 120, 160
    defs = S.gradient("fg", "#fff1e0", "#ffd2a8")
    body = ['<circle cx="44" cy="30" r="26" fill="#ffffff" opacity="0.5"/>',
            '<circle cx="44" cy="30" r="14" fill="#ffffff" opacity="0.8"/>',
            '<path d="M34 30 Q34 18 44 18 Q54 18 54 30 V72 Q62 62 72 66 Q80 70 80 80 Q88 74 96 80 Q104 86 104 98 '
            'V118 Q104 150 72 154 H58 Q36 154 26 132 L12 104 Q6 92 16 88 Q26 84 34 96 Z" fill="url(#fg)" '
            'stroke="#7a4a22" stroke-width="5" stroke-linejoin="round"/>']
    return S.doc(w, h, body, defs)


def pictures():
    return {
        "ready": R.big_word(480, 200, T("pic.mainView.ready"), 150),
        "go": R.big_word(360, 200, T("pic.mainView.go"), 170, top="#b7f36b", bottom="#2f9e3a", stroke="#1f5a20"),
        "leftArrow": arrow(False),
        "rightArrow": arrow(True),
        "finger": finger(),
    }
