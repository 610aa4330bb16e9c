"""hangUpView: the idle reward popup, its time and rate plates and its two buttons."""
import menu_icons as I
import style as S
from texts import T

FOLDER = "hangUpView"


# The pile's tiles (the screen's): 100 high, four to a row 20 apart from x 50, rows from y 284,
# 10 apart. At most two rows: coins, experience and the six scrolls.
TILE, TILE_X0, TILE_STEP_X, TILE_Y0, TILE_STEP_Y = 100, 50, 120, 284, 110


def zone():
    w, h = 560, 870
    o = S.OUTLINE_PANEL / 2
    defs = (S.gradient("p", *S.PANEL) + S.gradient("tb", *S.TITLE) + S.gradient("well", "#fff9ee", "#f6e2c2") +
            S.gradient("camp", "#fdebc8", "#f3cf98") + S._icon_defs("coin") + I.defs("hourglass") + I.defs("chest"))
    body = [S.rect(o, 40 + 6, w - 2 * o, h - 40 - 2 * o - 6, S.RADIUS_PANEL, "#6b3d12", opacity=0.18),
            S.rect(o, 40, w - 2 * o, h - 40 - 2 * o - 6, S.RADIUS_PANEL, "url(#p)", S.WHITE, S.OUTLINE_PANEL),
            # The title ribbon over the top edge.
            S.rect(120, 8, 320, 76, 38, "url(#tb)", S.CREAM, 5),
            S.rect(144, 16, 272, 16, 8, S.WHITE, opacity=0.35),
            S.label(T("pic.hangUpView.zone"), 280, 45, 38, stroke="#b8561d", stroke_width=5, width=300),
            # The well the pile is shown in, with a sunken place for each tile it can hold.
            S.rect(30, 270, w - 60, 240, 26, "url(#well)", "#ecd3ad", 3)]
    for r in range(2):
        for c in range(4):
            body.append(S.rect(TILE_X0 + c * TILE_STEP_X + 4, TILE_Y0 + r * TILE_STEP_Y + 4, TILE - 8, TILE - 8, 16,
                               "#edd3a8", "#e2c08a", 2, opacity=0.55))
    # Below it, what piles up while the game is closed: the hourglass running beside a chest
    # filling with coins.
    body += [S.rect(30, 524, w - 60, 200, 26, "url(#camp)", "#ecd3ad", 3),
             '<ellipse cx="280" cy="664" rx="210" ry="18" fill="#d9ab6a" opacity="0.45"/>',
             I.body("hourglass", 110, 70, 550),
             S.label("z", 188, 566, 26, fill="#b07a4a", bold=True),
             S.label("z", 206, 548, 20, fill="#c8956a", bold=True),
             S.label("z", 220, 534, 15, fill="#d8ab80", bold=True),
             I.body("chest", 130, 250, 536)]
    for x, y, size in ((372, 618, 50), (416, 626, 46), (456, 614, 42), (396, 592, 44), (436, 588, 40),
                       (418, 560, 38), (300, 532, 34), (340, 546, 30)):
        body.append(I.shared("coin", size, x - size / 2, y - size / 2))
    body.append(S.label(T("pic.hangUpView.zone.limit"), 280, 700, 22, fill="#b07a4a", bold=False, width=480))
    return S.doc(w, h, body, defs)


def plate(icon, w=222, h=56):
    defs = S.gradient("pl", "#5b3a1e", "#3d2411") + S._icon_defs(icon)
    body = [S.rect(14, 4, w - 16, h - 8, (h - 8) / 2, "url(#pl)", "#ffd08a", 3, opacity=0.9),
            I.shared(icon, 52, -2, 2)]
    return S.doc(w, h, body, defs, text_boxes=[(56, 4, w - 58, h - 8)])


def time_bg():
    w, h = 206, 48
    defs = S.gradient("tm", "#2f6fd0", "#1d4f9e")
    return S.doc(w, h, [S.rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#tm)", "#a8dcff", 3)], defs,
                 text_boxes=[(14, 2, w - 28, h - 4)])


def exp_icon_plate():
    """The experience plate: a blue "EXP" token instead of a shared icon."""
    w, h = 222, 56
    defs = S.gradient("pl", "#5b3a1e", "#3d2411") + S.gradient("ex", "#9ad8ff", "#3a8ef0")
    body = [S.rect(14, 4, w - 16, h - 8, (h - 8) / 2, "url(#pl)", "#ffd08a", 3, opacity=0.9),
            '<circle cx="26" cy="28" r="24" fill="url(#ex)" stroke="#ffffff" stroke-width="3"/>',
            S.label(T("pic.hangUpView.expBg"), 26, 27, 15, stroke="#1f5aa8", stroke_width=2)]
    return S.doc(w, h, body, defs, text_boxes=[(56, 4, w - 58, h - 8)])


def video_btn():
    w, h = 210, 84
    top, bottom, outline, stroke = S.BUTTON_COLOURS["green"]
    defs, body = S.plate(w, h, top, bottom, outline)
    defs += I.defs("video")
    body.append(I.body("video", 46, 16, 16))
    body.append(S.label(T("pic.hangUpView.videoBtn"), 130, 40, 32, stroke=stroke, stroke_width=4, width=124))
    return S.doc(w, h, body, defs)


def pictures():
    return {
        "zone": zone(),
        "exitBtn": S.icon("close", 56),
        "timeBg": time_bg(),
        "coinBg": plate("coin"),
        "expBg": exp_icon_plate(),
        "getBtn": S.button(210, 84, T("pic.hangUpView.getBtn"), "orange", size=34),
        "videoBtn": video_btn(),
    }
