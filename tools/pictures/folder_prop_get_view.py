"""propGetView: the coin, diamond and stamina offer popups: panels, the light burst, the
heaps, the amounts, the hints and the two buttons."""
import menu_icons as I
import style as S
from texts import T

FOLDER = "propGetView"


def zone(title):
    w, h = 454, 450
    o = S.OUTLINE_PANEL / 2
    defs = S.gradient("p", *S.PANEL) + S.gradient("tb", *S.TITLE) + S.gradient("well", "#fff9ee", "#f6e2c2")
    body = [S.rect(o, 24 + 6, w - 2 * o, h - 24 - 2 * o - 6, S.RADIUS_PANEL, "#6b3d12", opacity=0.18),
            S.rect(o, 24, w - 2 * o, h - 24 - 2 * o - 6, S.RADIUS_PANEL, "url(#p)", S.WHITE, S.OUTLINE_PANEL),
            S.rect(26, 62, w - 52, 250, 24, "url(#well)", "#ecd3ad", 3),
            S.rect(107, 0, 240, 60, 30, "url(#tb)", S.CREAM, 4),
            S.rect(127, 7, 200, 12, 6, S.WHITE, opacity=0.35),
            S.label(title, 227, 29, 30, stroke="#b8561d", stroke_width=4, width=224)]
    return S.doc(w, h, body, defs)


def shine():
    w, h = 300, 240
    cx, cy = 150, 128
    defs = ('<radialGradient id="sh" cx="0.5" cy="0.53" r="0.5"><stop offset="0" stop-color="#fff7c2" '
            'stop-opacity="0.95"/><stop offset="1" stop-color="#ffd66a" stop-opacity="0"/></radialGradient>')
    rays = []
    for k in range(12):
        rays.append('<path d="M%s %s L%s %s L%s %s Z" fill="#ffe27a" opacity="0.45" transform="rotate(%d %s %s)"/>'
                    % (cx, cy, cx - 14, cy - 130, cx + 14, cy - 130, k * 30, cx, cy))
    body = ['<g>%s</g>' % "".join(rays),
            '<ellipse cx="%s" cy="%s" rx="150" ry="120" fill="url(#sh)"/>' % (cx, cy)]
    return S.doc(w, h, body, defs)


def coin_stack():
    body = []
    for i, (x, y) in enumerate(((10, 70), (46, 74), (82, 70), (28, 40), (64, 42), (46, 10))):
        body.append(I.shared("coin", 58, x, y))
    return S.doc(140, 130, body, S._icon_defs("coin"))


def diamond_stack():
    body = []
    for x, y, s in ((4, 62, 60), (76, 62, 60), (36, 6, 72), (40, 64, 62)):
        body.append(I.shared("diamond", s, x, y))
    return S.doc(140, 130, body, S._icon_defs("diamond"))


def phy_stack():
    defs = S._icon_defs("stamina") + S.gradient("can", "#7ee07a", "#2f9a35")
    body = [S.rect(30, 20, 80, 104, 20, "url(#can)", S.WHITE, 5),
            S.rect(44, 8, 52, 20, 8, "#d6e4f2", S.WHITE, 3),
            S.rect(40, 30, 14, 80, 7, S.WHITE, opacity=0.35),
            I.shared("stamina", 62, 40, 40)]
    return S.doc(140, 130, body, defs)


def amount(text):
    return S.text_picture(240, 64, text, 50, fill="#fff4a6", stroke="#b8561d")


def tip(text):
    return S.doc(416, 30, [S.label(text, 208, 15, 22, fill=S.TEXT_DARK, bold=False, width=416)])


def video_btn():
    w, h = 180, 72
    top, bottom, outline, stroke = S.BUTTON_COLOURS["green"]
    defs, body = S.plate(w, h, top, bottom, outline)
    defs += I.defs("video")
    body.append(I.body("video", 40, 14, 14))
    body.append(S.label(T("pic.propGetView.videoBtn"), 112, 34, 28, stroke=stroke, stroke_width=4, width=118))
    return S.doc(w, h, body, defs)


def pictures():
    p = {
        "coinZone": zone(T("pic.propGetView.coinZone")),
        "diamondZone": zone(T("pic.propGetView.diamondZone")),
        "phyZone": zone(T("pic.propGetView.phyZone")),
        "shine": shine(),
        "coinStack": coin_stack(),
        "diamondStack": diamond_stack(),
        "phyStack": phy_stack(),
        "coinTip": tip(T("pic.propGetView.coinTip")),
        "diamondTip": tip(T("pic.propGetView.diamondTip")),
        "cancel": S.button(180, 72, T("pic.propGetView.cancel"), "grey", size=30),
        "videoBtn": video_btn(),
        "x30": amount("x30"),
        "rewardTitle": S.title_bar(420, 84, T("pic.propGetView.rewardTitle")),
    }
    for n in (5000, 6000, 7000, 8000, 9000, 10000):
        p["x%d" % n] = amount("x%d" % n)
    for n in (200, 300, 400, 500):
        p["x%d" % n] = amount("x%d" % n)
    return p
