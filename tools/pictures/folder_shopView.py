"""shopView: the shop page (gift packs, chests, daily offers), the chest screens and the odds
panels."""
import style as S
from folder_equipmentView import dark_panel
from texts import T

FOLDER = "shopView"

# Gift pack k: (left part, right part) as icon names; amounts are written by the screen.
PACK_PARTS = [("diamond", "coin"), ("diamond", "coin")] + [("diamond", "key")] * 5


def _play(cx, cy, r):
    return ('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.9"/>'
            '<path d="M%s %s l%s %s l%s %s z" fill="#f58b2c"/>' % (
                S._num(cx), S._num(cy), S._num(r), S._num(cx - r * 0.35), S._num(cy - r * 0.5), S._num(r * 0.9),
                S._num(r * 0.5), S._num(-r * 0.9), S._num(r * 0.5)))


def _key_body(size):
    return ('<g transform="scale(%s)"><circle cx="32" cy="32" r="24" fill="none" stroke="#b07a0c" stroke-width="16"/>'
            '<circle cx="32" cy="32" r="24" fill="none" stroke="#ffd24a" stroke-width="10"/>'
            '<path d="M48 48 L90 90 M70 70 L82 58 M80 80 L90 70" stroke="#b07a0c" stroke-width="14" '
            'stroke-linecap="round"/><path d="M48 48 L90 90 M70 70 L82 58 M80 80 L90 70" stroke="#ffd24a" '
            'stroke-width="8" stroke-linecap="round"/></g>' % S._num(size / 100.0))


def _part_icon(name, x, y, size):
    if name == "key":
        return '<g transform="translate(%s %s)">%s</g>' % (S._num(x), S._num(y), _key_body(size))
    return '<g transform="translate(%s %s)">%s</g>' % (S._num(x), S._num(y), S._icon_body(name, size))


def pack(k):
    w, h = 310, 420
    left, right = PACK_PARTS[k - 1]
    colour = ["gold", "blue", "purple", "gold", "blue", "purple", "gold"][k - 1]
    top, bottom, outline, _ = S.CARD_COLOURS[colour]
    defs = S.gradient("c", top, bottom) + S.gradient("ci", S.WHITE, top) + S._icon_defs(left) + S._icon_defs(right)
    body = [S.rect(2, 6, w - 4, h - 8, S.RADIUS_CARD, "#000000", opacity=0.15),
            S.rect(2, 2, w - 4, h - 8, S.RADIUS_CARD, "url(#c)", outline, 4),
            # The screen lays its offer badge over the top-left corner (76 wide): the title keeps clear of it.
            S.label(T("pic.shopView.pack", n=k), w / 2, 40, 32, stroke="#8a4a1a", width=w - 2 * 88),
            S.rect(20, 66, w - 40, 92, 18, "url(#ci)", opacity=0.7),
            # The screen writes each part's amount (size 20) centred at x 183 and 262, y 128: the
            # icons stand above that line and each amount gets a dark plate to read on.
            _part_icon(left, 183 - 21, 70, 42), _part_icon(right, 262 - 21, 70, 42),
            S.rect(183 - 36, 128 - 14, 72, 28, 14, "#3a2410", opacity=0.75),
            S.rect(262 - 36, 128 - 14, 72, 28, 14, "#3a2410", opacity=0.75),
            S.label("+", 222, 92, 28, fill="#8a4a1a"),
            '<g transform="translate(%s 180)">%s</g>' % (w / 2 - 70, _gift_box(140))]
    defs += S.gradient("gb", "#ff9a86", "#e8413a") + S.gradient("gl", "#fff27a", "#ffb21e")
    return S.doc(w, h, body, defs, text_boxes=[(183 - 36, 128 - 14, 72, 28), (262 - 36, 128 - 14, 72, 28)])


def _gift_box(size):
    s = size / 100.0
    return ('<g transform="scale(%s)"><rect x="8" y="40" width="84" height="56" rx="8" fill="url(#gb)" stroke="#ffffff" '
            'stroke-width="4"/><rect x="4" y="28" width="92" height="20" rx="6" fill="url(#gb)" stroke="#ffffff" '
            'stroke-width="4"/><rect x="44" y="28" width="12" height="68" fill="url(#gl)"/>'
            '<path d="M50 28 C30 0 14 20 30 28 M50 28 C70 0 86 20 70 28" fill="none" stroke="url(#gl)" '
            'stroke-width="8"/></g>' % S._num(s))


def overlay(w, h, text, colour):
    body = [S.rect(2, 2, w - 4, h - 8, S.RADIUS_CARD, "#101622", opacity=0.6)]
    if text:
        defs, plate = S.plate(200, 64, *S.BUTTON_COLOURS[colour][:3])
        body.append('<g transform="translate(%s %s)">%s</g>' % (S._num((w - 200) / 2), S._num(h / 2 - 32), "".join(plate)))
        body.append(S.label(text, w / 2, h / 2 - 3, 30, stroke=S.BUTTON_COLOURS[colour][3], width=176))
        return S.doc(w, h, body, defs)
    return S.doc(w, h, body)


def lock_overlay(w, h):
    defs = S._icon_defs("lock")
    body = [S.rect(2, 2, w - 4, h - 8, S.RADIUS_CARD, "#101622", opacity=0.6),
            '<g transform="translate(%s %s) scale(0.9)">%s</g>' % (S._num(w / 2 - 45), S._num(h / 2 - 60), "".join(S._ICONS["lock"])),
            S.label(T("pic.shopView.lockBg"), w / 2, h / 2 + 60, 30, stroke="#000000", width=w - 40)]
    return S.doc(w, h, body, defs)


def chest_icon(nice, w=265, h=220):
    body_top, body_bottom = ("#c98cff", "#7a3fd0") if nice else ("#d9a466", "#9c6228")
    band = "#ffd24a" if nice else "#c8ccd2"
    defs = S.gradient("b", body_top, body_bottom) + S.gradient("l", body_top, body_bottom)
    body = ['<ellipse cx="%s" cy="%s" rx="%s" ry="14" fill="#000000" opacity="0.2"/>' % (w / 2, h - 14, w * 0.4),
            S.rect(24, 96, w - 48, h - 116, 14, "url(#b)", "#ffffff", 4),
            '<path d="M24 100 Q24 30 %s 30 Q%s 30 %s 100 Z" fill="url(#l)" stroke="#ffffff" stroke-width="4"/>' % (
                w / 2, w - 24, w - 24),
            S.rect(24, 92, w - 48, 16, 4, band),
            S.rect(w / 2 - 14, 30, 28, h - 50, 4, band, opacity=0.9),
            S.rect(w / 2 - 20, 90, 40, 40, 8, band, "#ffffff", 3)]
    if nice:
        body.append('<path d="M%s 18 l6 14 l14 2 l-10 10 l3 14 l-13 -7 l-13 7 l3 -14 l-10 -10 l14 -2 z" fill="#fff27a"/>'
                    % (w / 2))
    return S.doc(w, h, body, defs)


def price_plate(w, h, icon):
    defs = S.gradient("pp", "#33415a", "#1f2838") + S._icon_defs(icon)
    isz = h * 0.8
    body = [S.rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#pp)", "#e6eef8", 3)]
    if icon == "key":
        body.append(_part_icon("key", 121 - isz - 14, (h - isz) / 2, isz))
    else:
        body.append('<g transform="translate(%s %s)">%s</g>' % (S._num(121 - isz - 14), S._num((h - isz) / 2),
                                                              S._icon_body(icon, isz)))
    return S.doc(w, h, body, defs)


def daily_price(icon, x):
    w, h = 180, 52
    defs = S.gradient("pp", "#33415a", "#1f2838") + S._icon_defs(icon)
    isz = 40
    body = [S.rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#pp)", "#e6eef8", 3),
            '<g transform="translate(%s 6)">%s</g>' % (S._num(x - isz - 8), S._icon_body(icon, isz))]
    return S.doc(w, h, body, defs)


def video_button(w, h, text):
    top, bottom, outline, stroke = S.BUTTON_COLOURS["orange"]
    defs, body = S.plate(w, h, top, bottom, outline)
    body.append(_play(34, (h - 3) / 2, h * 0.3))
    cx = (60 + w) / 2 if w < 290 else 130
    body.append(S.label(text, cx, (h - 3) / 2, 28, stroke=stroke, width=2 * min(cx - 60, w - 14 - cx)))
    return S.doc(w, h, body, defs)


def icon_button(w, h, icon, colour, text=""):
    top, bottom, outline, stroke = S.BUTTON_COLOURS[colour]
    defs, body = S.plate(w, h, top, bottom, outline)
    isz = h * 0.6
    if icon == "key":
        body.append(_part_icon("key", 22, (h - 3 - isz) / 2, isz))
    elif icon == "video":
        body.append(_play(22 + isz / 2, (h - 3) / 2, isz / 2))
    else:
        defs += S._icon_defs(icon)
        body.append('<g transform="translate(22 %s)">%s</g>' % (S._num((h - 3 - isz) / 2), S._icon_body(icon, isz)))
    if text:
        body.append(S.label(text, (22 + isz + w) / 2, (h - 3) / 2, 30, stroke=stroke, width=w - 22 - isz - 24))
    return S.doc(w, h, body, defs)


def what_button():
    top, bottom, outline, stroke = S.BUTTON_COLOURS["blue"]
    defs = S.gradient("w", top, bottom)
    body = ['<circle cx="28" cy="28" r="25" fill="url(#w)" stroke="%s" stroke-width="4"/>' % outline,
            S.label("?", 28, 27, 34, stroke=stroke)]
    return S.doc(56, 56, body, defs)


def title(text):
    defs = S.gradient("t", "#ffd98a", "#f5a04a")
    body = [S.rect(0, 0, 750, 80, 0, "url(#t)"), S.rect(0, 76, 750, 4, 0, "#c8742c", opacity=0.6),
            S.label(text, 40, 40, 38, stroke="#b8561d", anchor="start", width=660)]
    return S.doc(750, 80, body, defs)


def arrow(name):
    defs = S._icon_defs(name)
    return S.doc(54, 90, ['<g transform="translate(-18 0)">%s</g>' % S._icon_body(name, 90)], defs)


def background(top, bottom):
    defs = S.gradient("bg", top, bottom)
    return S.doc(750, 1334, [S.rect(0, 0, 750, 1334, 0, "url(#bg)")], defs)


def shine(size=420):
    c = size / 2
    rays = ['<path d="M%s %s L%s 0 L%s 0 Z" fill="#fff6c0" opacity="0.5" transform="rotate(%d %s %s)"/>'
            % (c, c, c - size * 0.07, c + size * 0.07, i * 30, c, c) for i in range(12)]
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffd45a" stop-opacity="0"/></radialGradient>')
    return S.doc(size, size, rays + ['<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (c, c, c * 0.75)], defs)


def pictures():
    p = {"bg": background("#ffe9c8", "#f6c98e"), "chestBg": background("#2a2050", "#120c26"),
         "title1": title(T("pic.shopView.title1")), "title2": title(T("pic.shopView.title2")), "title3": title(T("pic.shopView.title3")),
         "left": arrow("arrow_left"), "right": arrow("arrow_right"),
         "normalChest": S.card(335, 380, "blue"), "niceChest": S.card(335, 380, "purple"),
         "normalChestIcon": chest_icon(False), "niceChestIcon": chest_icon(True), "what": what_button(),
         "diamondBg": price_plate(240, 64, "diamond"), "keyBg": price_plate(280, 64, "key"),
         "chestVideoBtn": video_button(280, 64, T("pic.shopView.chestVideoBtn")), "timeBg": S.bar_groove(220, 44),
         "dailyBg": S.card(210, 300, "gold"), "dailyDiamondBg": daily_price("diamond", 93),
         "dailyCoinBg": daily_price("coin", 84), "sellOut": overlay(210, 300, T("pic.shopView.sellOut"), "grey"),
         "lockBg": lock_overlay(310, 420), "preferSellOut": overlay(310, 420, T("pic.shopView.preferSellOut"), "grey"),
         "preferential": S.badge(76, 40, T("pic.shopView.preferential"), "red"),
         "videoBtn": video_button(280, 70, T("pic.shopView.videoBtn")), "videoTimeBtn": video_button(300, 70, T("pic.shopView.videoTimeBtn")),
         "shine": shine(), "sureBtn": S.button(220, 90, T("pic.shopView.sureBtn"), "green"),
         "diamondGet": icon_button(250, 90, "diamond", "blue"), "keyOpen": icon_button(250, 90, "key", "purple"),
         "freeGetBtn": icon_button(250, 90, "video", "orange", T("pic.shopView.freeGetBtn")),
         "chestTipsZone": dark_panel(560, 480, T("pic.shopView.chestTipsZone"))}
    for k in range(1, 8):
        p["c%d" % k] = pack(k)
    return p
