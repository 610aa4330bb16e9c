"""sdk: the publishing services' overlays (exit question, demo video, interstitial, banner).
Their button labels are texts drawn by the overlay, so the buttons here carry none; the panels
carry their titles."""
import style as S
from texts import T

FOLDER = "sdk"


def banner():
    defs = S.gradient("s", "#6a7bff", "#4353d6")
    body = [S.rect(0, 0, 750, 110, 0, "url(#s)"),
            S.rect(0, 0, 750, 4, 0, S.WHITE, opacity=0.6),
            S.rect(24, 25, 60, 60, 14, S.WHITE, opacity=0.85)]
    return S.doc(750, 110, body, defs)


def pictures():
    return {
        "banner": banner(),
        "btn": S.button(200, 80, "", "orange"),
        "mask": S.mask(),
        "panel": S.panel(560, 340, inner=False, title=T("pic.sdk.panel")),
        "quitPanel": S.panel(560, 340, inner=False, title=T("pic.sdk.quitPanel")),
    }
