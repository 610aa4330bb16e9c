"""mainView: the menu's top bar and counters, the level select and the tab bar; also the
dimming mask every popup lays over the stage."""
import menu_icons as I
import style as S
from texts import T

FOLDER = "mainView"

# Tab sizes: the normal tabs and the wider combat tab share a height, so a tab keeps its
# proportions while it grows and shrinks.
TAB_W, TAB_H = 138, 150
COMBAT_W = 200


def up_back():
    defs = S.gradient("ub", "#2f6fd0", "#1d4f9e")
    body = [S.rect(0, 0, 750, 150, 0, "url(#ub)", opacity=0.88),
            S.rect(0, 144, 750, 6, 0, "#8ad6ff", opacity=0.9),
            S.rect(0, 0, 750, 46, 0, S.WHITE, opacity=0.08)]
    return S.doc(750, 150, body, defs)


def counter_box(icon):
    """The dark pill of a counter with its icon at the left end."""
    w, h = 200, 52
    defs = S.gradient("cb", "#163a73", "#0f2a57") + S._icon_defs(icon)
    body = [S.rect(16, 2, w - 18, h - 4, (h - 4) / 2, "url(#cb)", "#8ad6ff", 3),
            S.rect(40, 6, w - 100, 8, 4, S.WHITE, opacity=0.18),
            I.shared(icon, 54, -4, -1)]
    return S.doc(w, h, body, defs)


def round_button(icon, size, colour="blue"):
    top, bottom, outline, _ = S.BUTTON_COLOURS[colour]
    defs = S.gradient("rb", top, bottom) + I.defs(icon)
    c = size / 2
    body = ['<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.18"/>' % (c, c + 3, c - 3),
            '<circle cx="%s" cy="%s" r="%s" fill="url(#rb)" stroke="%s" stroke-width="4"/>' % (
                c, c, c - 3, outline),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.3"/>' % (
                c, size * 0.24, size * 0.28, size * 0.1),
            I.body(icon, size * 0.6, size * 0.2, size * 0.2)]
    return S.doc(size, size, body, defs)


def offline_btn():
    """The idle reward button: an hourglass on a round plate with its label underneath."""
    w, h = 128, 150
    top, bottom, outline, stroke = S.BUTTON_COLOURS["yellow"]
    defs = S.gradient("ob", top, bottom) + I.defs("hourglass")
    body = ['<circle cx="64" cy="63" r="58" fill="#000000" opacity="0.18"/>',
            '<circle cx="64" cy="60" r="58" fill="url(#ob)" stroke="%s" stroke-width="5"/>' % outline,
            '<ellipse cx="64" cy="24" rx="34" ry="10" fill="#ffffff" opacity="0.35"/>',
            I.body("hourglass", 70, 29, 24),
            S.rect(6, 110, 116, 38, 19, "#b8561d", S.CREAM, 3),
            S.label(T("pic.mainView.offlineBtn"), 64, 128, 24, stroke="#7a3a10", stroke_width=3, width=108)]
    return S.doc(w, h, body, defs)


def begin_btn(text, colour, icon=None):
    return S.button(320, 116, text, colour, size=46, icon_name=icon)


def level_lock():
    w, h = 300, 250
    defs = S._icon_defs("lock")
    body = [I.shared("lock", 170, 65, 0),
            S.rect(10, 176, 280, 64, 32, "#0f2a57", "#8ad6ff", 4, opacity=0.92),
            S.label(T("pic.mainView.levelLock"), 150, 207, 30, stroke="#0f2a57", stroke_width=3, width=264)]
    return S.doc(w, h, body, defs)


def tab(w, icon, text, selected, shared_icon=False, locked=False):
    """A tab of the bottom bar: rounded top corners, square bottom on the stage's edge."""
    h = TAB_H
    if locked:
        top, bottom, outline = "#8a96a8", "#5b6677", "#c9d3df"
    elif selected:
        top, bottom, outline = "#ffd66a", "#f5862c", S.CREAM
    else:
        top, bottom, outline = "#4aa3f5", "#2358b8", "#a8dcff"
    defs = S.gradient("t", top, bottom)
    r = 26
    shape = "M2 %s Q2 4 %s 4 H%s Q%s 4 %s %s V%s H2 Z" % (r + 4, r + 2, w - r - 2, w - 2, w - 2, r + 4, h)
    isz = min(w * 0.62, 86) if not selected else min(w * 0.7, 96)
    ix, iy = (w - isz) / 2, 12 if not selected else 6
    body = ['<path d="%s" fill="url(#t)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (shape, outline),
            S.rect(14, 10, w - 28, 14, 7, S.WHITE, opacity=0.3)]
    if shared_icon:
        defs += S._icon_defs(icon)
        body.append(I.shared(icon, isz, ix, iy))
    else:
        defs += I.defs(icon)
        body.append(I.body(icon, isz, ix, iy))
    stroke = "#b8561d" if selected else ("#3d4756" if locked else "#153f86")
    body.append(S.label(text, w / 2, h - 28, 30 if selected else 27, stroke=stroke, stroke_width=4, width=w - 12))
    return S.doc(w, h, body, defs)


def tips():
    """The badge on a tab that has something to spend: a red dot with an exclamation mark. Small
    enough that at the top of its pulse it stays inside the tab at the stage's right edge."""
    size = 32
    defs = S.gradient("d", "#ff7a6a", "#e0241c")
    body = ['<circle cx="16" cy="16" r="14" fill="url(#d)" stroke="#ffffff" stroke-width="3"/>',
            S.label("!", 16, 15, 22, stroke="#9c2020", stroke_width=2)]
    return S.doc(size, size, body, defs)


def pictures():
    return {
        "upBack": up_back(),
        "coinBg": counter_box("coin"),
        "diamondBack": counter_box("diamond"),
        "phyBack": counter_box("stamina"),
        "add": S.icon("plus", 44),
        "settingBtn": round_button("gear", 88),
        "offlineBtn": offline_btn(),
        "mask": S.mask(),
        "beginBtn": begin_btn(T("pic.mainView.beginBtn"), "green"),
        "beginBtn0": begin_btn(T("pic.mainView.beginBtn0"), "grey"),
        "left": S.icon_button("arrow_left", 96),
        "right": S.icon_button("arrow_right", 96),
        "levelLock": level_lock(),
        "combat0": tab(COMBAT_W, "swords", T("pic.mainView.combat"), False),
        "combat1": tab(COMBAT_W, "swords", T("pic.mainView.combat"), True),
        "shop0": tab(TAB_W, "chest", T("pic.mainView.shop"), False),
        "shop1": tab(TAB_W, "chest", T("pic.mainView.shop"), True),
        "lock": tab(TAB_W, "lock", T("pic.mainView.lock"), False, shared_icon=True, locked=True),
        "equip0": tab(TAB_W, "shield", T("pic.mainView.equip"), False),
        "equip1": tab(TAB_W, "shield", T("pic.mainView.equip"), True),
        "talent0": tab(TAB_W, "book", T("pic.mainView.talent"), False),
        "talent1": tab(TAB_W, "book", T("pic.mainView.talent"), True),
        "tips": tips(),
    }
