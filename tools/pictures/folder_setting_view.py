"""settingView: the settings panel with its sound and music switches, and the experience bar
and level star that the top bar shows too."""
import menu_icons as I
import style as S
from texts import T

FOLDER = "settingView"


def zone():
    w, h = 454, 330
    o = S.OUTLINE_PANEL / 2
    defs = S.gradient("p", *S.PANEL) + S.gradient("tb", *S.TITLE)
    body = [S.rect(o, o + 6, w - 2 * o, h - 2 * o - 6, S.RADIUS_PANEL, "#6b3d12", opacity=0.18),
            S.rect(o, o, w - 2 * o, h - 2 * o - 6, S.RADIUS_PANEL, "url(#p)", S.WHITE, S.OUTLINE_PANEL),
            S.rect(110, 14, 234, 56, 28, "url(#tb)", S.CREAM, 4),
            S.rect(130, 20, 194, 12, 6, S.WHITE, opacity=0.35),
            S.label(T("pic.settingView.zone"), 227, 42, 32, stroke="#b8561d", stroke_width=4, width=214),
            S.rect(20, 84, w - 40, 88, 24, "#fbecd2", "#ecd3ad", 3),
            S.label(T("pic.settingView.zone.level"), 60, 128, 22, fill=S.TEXT_DARK, bold=True, width=46)]
    return S.doc(w, h, body, defs)


def switch(icon, text, on):
    w, h = 190, 110
    colour = "green" if on else "grey"
    top, bottom, outline, stroke = S.BUTTON_COLOURS[colour]
    defs, body = S.plate(w, h, top, bottom, outline, r=28)
    defs += I.defs(icon)
    body.append(I.body(icon, 58, 16, 22))
    body.append(S.label(text, 124, 38, 30, stroke=stroke, stroke_width=4, width=104))
    state = T("pic.settingView.on") if on else T("pic.settingView.off")
    body.append(S.rect(92, 60, 64, 32, 16, "#ffffff", opacity=0.9))
    body.append(S.label(state, 124, 76, 22, fill=stroke, width=60))
    if not on:
        body.append('<path d="M18 86 L72 30" stroke="#e8413a" stroke-width="8" stroke-linecap="round"/>')
    return S.doc(w, h, body, defs)


def pictures():
    return {
        "zone": zone(),
        "sound1": switch("speaker", T("pic.settingView.sound"), True),
        "sound0": switch("speaker", T("pic.settingView.sound"), False),
        "music1": switch("note", T("pic.settingView.music"), True),
        "music0": switch("note", T("pic.settingView.music"), False),
        "exitBtn": S.icon("close", 50),
        "progress": S.bar_groove(280, 30),
        "bar": S.bar_fill(268, 20, "blue"),
        "levelStar": S.icon("star", 84),
    }
