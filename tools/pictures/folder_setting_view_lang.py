"""settingView, the language switch: a two-part pill naming both languages, each in its own
script, so it reads the same whichever is shown; the part of the language in use is lit.
One picture per language in use (langZh, langEn), shared by both sets; the settings panel
hangs it under its bottom edge."""
import style as S
from texts import T

FOLDER = "settingView"

# Each language named in its own script, the same in both sets.
ZH = T("pic.settingView.lang.zh")
EN = T("pic.settingView.lang.en")

W, H = 160, 56


def switch(active):
    top, bottom, outline, stroke = S.BUTTON_COLOURS["blue"]
    defs, body = S.plate(W, H, top, bottom, outline)
    half = (W - 12) / 2
    for i, (text, lang) in enumerate(((ZH, "zh"), (EN, "en"))):
        x = 6 + i * half
        cx = x + half / 2
        if lang == active:
            body.append(S.rect(x + 2, 7, half - 4, H - 17, (H - 17) / 2, S.WHITE))
            body.append(S.label(text, cx, (H - 3) / 2, 24, fill=stroke))
        else:
            body.append(S.label(text, cx, (H - 3) / 2, 24, stroke=stroke, stroke_width=3))
    return S.doc(W, H, body, defs)


def pictures():
    return {"langZh": switch("zh"), "langEn": switch("en")}
