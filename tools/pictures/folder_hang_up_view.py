"""hangUpView: the idle reward popup, its time and rate plates and its two buttons."""
import menu_icons as I
import style as S
from texts import T

FOLDER = "hangUpView"


def zone():
    w, h = 560, 870
    o = S.OUTLINE_PANEL / 2
    defs = S.gradient("p", *S.PANEL) + S.gradient("tb", *S.TITLE) + S.gradient("well", "#fff9ee", "#f6e2c2")
    body = [S.rect(o, 40 + 6, w - 2 * o, h - 40 - 2 * o - 6, S.RADIUS_PANEL, "#6b3d12", opacity=0.18),
            S.rect(o, 40, w - 2 * o, h - 40 - 2 * o - 6, S.RADIUS_PANEL, "url(#p)", S.WHITE, S.OUTLINE_PANEL),
            # The title ribbon over the top edge.
            S.rect(120, 8, 320, 76, 38, "url(#tb)", S.CREAM, 5),
            S.rect(144, 16, 272, 16, 8, S.WHITE, opacity=0.35),
            S.label(T("pic.hangUpView.zone"), 280, 45, 38, stroke="#b8561d", stroke_width=5, width=300),
            # The well the pile is shown in.
            S.rect(30, 270, w - 60, 460, 26, "url(#well)", "#ecd3ad", 3),
            S.label(T("pic.hangUpView.zone.limit"), 280, 706, 22, fill="#b07a4a", bold=False, width=480)]
    return S.doc(w, h, body, defs)


def plate(icon, w=222, h=56):
    defs = S.gradient("pl", "#5b3a1e", "#3d2411") + S._icon_defs(icon)
    body = [S.rect(14, 4, w - 16, h - 8, (h - 8) / 2, "url(#pl)", "#ffd08a", 3, opacity=0.9),
            I.shared(icon, 52, -2, 2)]
    return S.doc(w, h, body, defs)


def time_bg():
    w, h = 206, 48
    defs = S.gradient("tm", "#2f6fd0", "#1d4f9e")
    return S.doc(w, h, [S.rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#tm)", "#a8dcff", 3)], defs)


def exp_icon_plate():
    """The experience plate: a blue "EXP" token instead of a shared icon."""
    w, h = 222, 56
    defs = S.gradient("pl", "#5b3a1e", "#3d2411") + S.gradient("ex", "#9ad8ff", "#3a8ef0")
    body = [S.rect(14, 4, w - 16, h - 8, (h - 8) / 2, "url(#pl)", "#ffd08a", 3, opacity=0.9),
            '<circle cx="26" cy="28" r="24" fill="url(#ex)" stroke="#ffffff" stroke-width="3"/>',
            S.label(T("pic.hangUpView.expBg"), 26, 27, 15, stroke="#1f5aa8", stroke_width=2)]
    return S.doc(w, h, body, defs)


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
