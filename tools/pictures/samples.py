"""One of everything style.py builds, for the contact sheet (python3 sheet.py /tmp/s.png)."""
import style as S
from texts import T


def pictures():
    p = {}
    for c in S.BUTTON_COLOURS:
        p["btn_" + c] = S.button(220, 88, T({"green": "pic.mainView.beginBtn", "orange": "pic.hangUpView.getBtn",
                                             "blue": "pic.propGetView.videoBtn", "red": "pic.sdk.quitPanel",
                                             "grey": "pic.shopView.preferSellOut",
                                             "yellow": "pic.equipmentView.upgradeBtn",
                                             "purple": "pic.equipmentView.compose"}[c]), c)
    p["btn_icon"] = S.button(260, 88, T("pic.shopView.videoBtn"), "orange", icon_name="stamina")
    p["panel"] = S.panel(420, 300)
    p["title"] = S.title_bar(360, 76, T("pic.settingView.zone"))
    for c in S.CARD_COLOURS:
        p["card_" + c] = S.card(160, 220, c)
    for q in S.QUALITY_ORDER:
        p["q_" + q] = S.quality_frame(110, q)
    p["badge"] = S.badge(80, 40, T("pic.shopView.preferential"))
    p["badge_lv"] = S.badge(96, 40, "Lv.12", "blue")
    p["dot"] = S.red_dot()
    for n in S.ICON_NAMES:
        p["icon_" + n] = S.icon(n, 64)
    p["round_left"] = S.icon_button("arrow_left", 80)
    p["groove"] = S.bar_groove(300, 40)
    p["fill"] = S.bar_fill(280, 26)
    p["word"] = S.text_picture(300, 90, T("pic.gameEndView.successTag"), 72)
    return p
