"""inGameView, the HUD's part: the pause button, the run's coin counter, and the panel, tip and
notice of the first fall."""
import run_style as R
import style as S
from texts import T

FOLDER = "inGameView"


def pause_btn(size=96):
    top, bottom, outline, _ = S.BUTTON_COLOURS["orange"]
    defs = S.gradient("pb", top, bottom)
    c = size / 2
    body = ['<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.2"/>' % (c, c + 3, c - 3),
            '<circle cx="%s" cy="%s" r="%s" fill="url(#pb)" stroke="%s" stroke-width="5"/>' % (c, c, c - 4, outline),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>' % (c, size * 0.26, size * 0.26,
                                                                                          size * 0.1),
            S.rect(size * 0.33, size * 0.3, size * 0.12, size * 0.4, 4, "#ffffff", "#b8561d", 2),
            S.rect(size * 0.55, size * 0.3, size * 0.12, size * 0.4, 4, "#ffffff", "#b8561d", 2)]
    return S.doc(size, size, body, defs)


def coin_bg():
    w, h = 222, 52
    defs = S.gradient("cb", "#163a73", "#0f2a57") + S._icon_defs("coin")
    body = [S.rect(16, 2, w - 18, h - 4, (h - 4) / 2, "url(#cb)", "#8ad6ff", 3, opacity=0.9),
            S.rect(40, 6, w - 100, 8, 4, S.WHITE, opacity=0.18),
            '<g transform="translate(-4 -1)">%s</g>' % S._icon_body("coin", 54)]
    return S.doc(w, h, body, defs)


def seg_zone():
    """The drop notice's band. Its stage heading is written at the picture's top (10 of 388), so
    the band starts well below it: the heading stands over the band, clear of its gold edge."""
    w, h, top = 750, 388, 76
    defs = S.gradient("sz", "#2f6fd0", "#163a73")
    body = [S.rect(0, top, w, h - 2 * top, 0, "url(#sz)", opacity=0.9),
            S.rect(0, top, w, 6, 0, "#ffd24a"), S.rect(0, h - top - 6, w, 6, 0, "#ffd24a"),
            S.rect(0, top + 20, w, 30, 0, "#ffffff", opacity=0.08)]
    # The heading in the clear strip above the band, the rest inside the band's gold edges.
    return S.doc(w, h, body, defs, text_boxes=[(0, 0, w, top), (0, top + 6, w, h - 2 * top - 12)])


def pictures():
    return {
        "pauseBtn": pause_btn(),
        "coinBg": coin_bg(),
        "segZone": seg_zone(),
        "dropTip": R.dark_plate(600, 110, "", 34, r=30).replace(
            "</svg>", S.label(T("pic.inGameView.dropTip.cost"), 300, 38, 34, stroke="#0b1420", stroke_width=4, width=560) + "\n" +
            S.label(T("pic.inGameView.dropTip.hint"), 300, 78, 30, fill="#ffd24a", stroke="#0b1420", stroke_width=4, width=560) + "\n</svg>"),
        "continue": R.big_word(360, 80, T("pic.inGameView.continue"), 48, top="#ffffff", bottom="#bfe9ff", stroke="#1f5aa8"),
    }
