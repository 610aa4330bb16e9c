"""equipmentView: the equipment page, the item popup, compose and resolve screens, and the item
pictures every reward uses (quality frames, one picture per equipment kind, quality-and-type
badges, scrolls, coin, diamond, experience, key, stamina)."""
import math

import style as S
from texts import T

FOLDER = "equipmentView"
QUALITIES = ["normal", "excellent", "rare", "epic", "legend", "myth"]
SLOTS = ["weapon", "ring", "clothes", "necklace", "trousers", "shoes"]

# Per quality of the kinds: (metal light, metal dark, accent) — iron, jade steel, blue with gold.
ITEM_TINTS = [
    ("#e4e8ec", "#8a96a3", "#b07a45"),
    ("#d9f7c4", "#4fae4a", "#2f7d3a"),
    ("#cfe9ff", "#3a7ee0", "#f5b21e"),
]


def _kunai(light, dark, acc):
    return ['<path d="M50 6 L64 48 L50 58 L36 48 Z" fill="url(#m)" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % dark,
            '<path d="M50 10 L50 54" stroke="#ffffff" stroke-width="3" opacity="0.6"/>',
            '<rect x="44" y="58" width="12" height="22" rx="3" fill="%s" stroke="%s" stroke-width="2"/>' % (acc, dark),
            '<circle cx="50" cy="88" r="8" fill="none" stroke="%s" stroke-width="5"/>' % dark]


def _dart(light, dark, acc):
    return ['<path d="M50 4 L58 30 L54 70 L46 70 L42 30 Z" fill="url(#m)" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % dark,
            '<path d="M46 70 L30 94 L50 84 L70 94 L54 70 Z" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % (acc, dark),
            '<path d="M50 8 L50 66" stroke="#ffffff" stroke-width="2.5" opacity="0.6"/>']


def _shuriken(light, dark, acc):
    pts = "50,4 60,40 96,50 60,60 50,96 40,60 4,50 40,40"
    return ['<polygon points="%s" fill="url(#m)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (pts, dark),
            '<circle cx="50" cy="50" r="10" fill="%s" stroke="%s" stroke-width="3"/>' % (acc, dark),
            '<circle cx="50" cy="50" r="4" fill="#ffffff" opacity="0.8"/>']


def _ring(light, dark, acc):
    return ['<circle cx="50" cy="60" r="30" fill="none" stroke="%s" stroke-width="14"/>' % dark,
            '<circle cx="50" cy="60" r="30" fill="none" stroke="url(#m)" stroke-width="9"/>',
            '<path d="M36 26 L50 10 L64 26 L50 40 Z" fill="%s" stroke="#ffffff" stroke-width="3" '
            'stroke-linejoin="round"/>' % acc,
            '<path d="M42 24 L50 15 L55 22" fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.8"/>']


def _clothes(light, dark, acc):
    return ['<path d="M30 10 L42 16 Q50 22 58 16 L70 10 L94 28 L82 46 L74 40 L74 92 L26 92 L26 40 L18 46 '
            'L6 28 Z" fill="url(#m)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % dark,
            '<path d="M26 62 H74" stroke="%s" stroke-width="6"/>' % acc,
            '<circle cx="50" cy="62" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (light, dark)]


def _necklace(light, dark, acc):
    return ['<path d="M18 10 Q20 62 50 66 Q80 62 82 10" fill="none" stroke="%s" stroke-width="9" '
            'stroke-dasharray="2 8" stroke-linecap="round"/>' % dark,
            '<path d="M18 10 Q20 62 50 66 Q80 62 82 10" fill="none" stroke="url(#m)" stroke-width="5" '
            'stroke-dasharray="2 8" stroke-linecap="round"/>',
            '<path d="M50 62 L64 78 L50 96 L36 78 Z" fill="%s" stroke="#ffffff" stroke-width="3" '
            'stroke-linejoin="round"/>' % acc]


def _trousers(light, dark, acc):
    return ['<path d="M24 8 H76 L86 92 H60 L50 40 L40 92 H14 Z" fill="url(#m)" stroke="%s" '
            'stroke-width="3" stroke-linejoin="round"/>' % dark,
            '<rect x="24" y="8" width="52" height="12" fill="%s" stroke="%s" stroke-width="2"/>' % (acc, dark)]


def _shoes(light, dark, acc):
    return ['<path d="M30 8 H58 V56 Q62 64 76 68 Q94 72 94 84 V92 H20 Q14 92 14 84 L20 56 Z" fill="url(#m)" '
            'stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % dark,
            '<path d="M20 84 H94" stroke="%s" stroke-width="7"/>' % acc,
            '<path d="M30 20 H58" stroke="%s" stroke-width="5"/>' % acc]


# (slot type, variant) -> shape
SHAPES = {(0, 0): _kunai, (0, 1): _dart, (0, 2): _shuriken, (1, 0): _ring, (2, 0): _clothes,
          (3, 0): _necklace, (4, 0): _trousers, (5, 0): _shoes}
SLOT_SHAPES = [_kunai, _ring, _clothes, _necklace, _trousers, _shoes]


def item(q, t, v):
    light, dark, acc = ITEM_TINTS[q]
    defs = S.gradient("m", S.WHITE, light) if q == 0 else S.gradient("m", light, dark)
    body = SHAPES[(t, v)](light, dark, acc)
    return S.doc(100, 100, body, defs)


def slot_silhouette(t):
    """The empty slot's picture: the slot's shape in pale grey."""
    defs = S.gradient("m", "#eef1f4", "#c3cad2")
    body = ['<g opacity="0.75">'] + SLOT_SHAPES[t]("#c3cad2", "#9aa3ad", "#b7bec7") + ["</g>"]
    return S.doc(100, 100, body, defs)


def qua_badge(q, t):
    """The quality-and-type badge: a small disc in the quality colour with the slot's glyph,
    in the top-left part of a clear 100 x 100 box (the tile places it at its corner)."""
    top, bottom, _, _ = S.QUALITY_COLOURS[S.QUALITY_ORDER[q]]
    defs = S.gradient("b", top, bottom)
    body = ['<circle cx="34" cy="36" r="30" fill="#000000" opacity="0.15"/>',
            '<circle cx="34" cy="34" r="30" fill="url(#b)" stroke="#ffffff" stroke-width="4"/>',
            S.label(T("pic.equipmentView.slot." + SLOTS[t]), 34, 34, 32, stroke="#00000066", stroke_width=3, width=52)]
    return S.doc(100, 100, body, defs)


def scroll(t):
    """A slot's upgrade scroll: the scroll icon with the slot's glyph on a seal."""
    defs = S._icon_defs("scroll") + S.gradient("seal", "#ff9a86", "#d8322c")
    body = [S._icon_body("scroll", 100),
            '<circle cx="72" cy="72" r="20" fill="url(#seal)" stroke="#ffffff" stroke-width="3"/>',
            S.label(T("pic.equipmentView.slot." + SLOTS[t]), 72, 72, 22, width=34)]
    return S.doc(100, 100, body, defs)


def exp_icon():
    defs = S.gradient("e", "#c6f59a", "#3fae3a")
    body = ['<circle cx="50" cy="52" r="44" fill="#2c7d27" opacity="0.35"/>',
            '<circle cx="50" cy="48" r="44" fill="url(#e)" stroke="#ffffff" stroke-width="5"/>',
            S.label(T("pic.equipmentView.exp"), 50, 48, 30, stroke="#2c7d27", stroke_width=4)]
    return S.doc(100, 100, body, defs)


def key_icon():
    defs = S.gradient("k", "#fff08a", "#f5b21e")
    body = ['<circle cx="32" cy="32" r="24" fill="none" stroke="#b07a0c" stroke-width="16"/>',
            '<circle cx="32" cy="32" r="24" fill="none" stroke="url(#k)" stroke-width="10"/>',
            '<path d="M48 48 L90 90 M70 70 L82 58 M80 80 L90 70" stroke="#b07a0c" stroke-width="14" '
            'stroke-linecap="round"/>',
            '<path d="M48 48 L90 90 M70 70 L82 58 M80 80 L90 70" stroke="url(#k)" stroke-width="8" '
            'stroke-linecap="round"/>']
    return S.doc(100, 100, body, defs)


def tag(q):
    """The quality ribbon on top of the item popup."""
    colour = ["grey", "green", "blue", "purple", "orange", "red"][q]
    return S.badge(200, 56, T("pic.equipmentView.quality." + QUALITIES[q]), colour)


def stat_panel(kind):
    """The attack or HP plate under the slots, with its icon at the left end. It is centred on
    the last slot row's bottom edge 20 from the middle, so 180 wide keeps it clear of the
    trousers and boots slots."""
    w, h = 180, 60
    colour = "red" if kind == "atk" else "green"
    top, bottom, outline, _ = S.BUTTON_COLOURS[colour]
    defs = S.gradient("p", "#33415a", "#1f2838") + S.gradient("i", top, bottom)
    body = [S.rect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#p)", "#e6eef8", 3),
            '<circle cx="30" cy="30" r="24" fill="url(#i)" stroke="#ffffff" stroke-width="3"/>',
            _stat_glyph(kind, 30, 30)]
    return S.doc(w, h, body, defs)


def _stat_glyph(kind, cx, cy):
    if kind == "atk":
        # A small sword: blade up to the right, cross guard, grip.
        return ('<g transform="translate(%s %s) rotate(45)">'
                '<path d="M-3 -14 L0 -20 L3 -14 L3 6 L-3 6 Z" fill="#ffffff"/>'
                '<rect x="-9" y="6" width="18" height="4" rx="2" fill="#ffffff"/>'
                '<rect x="-2" y="10" width="4" height="8" rx="1.5" fill="#ffffff"/></g>' % (cx, cy))
    return ('<path d="M%s %s c-14 -10 -14 -22 -5 -22 c3 0 5 2 5 5 c0 -3 2 -5 5 -5 c9 0 9 12 -5 22 z" '
            'fill="#ffffff"/>' % (cx, cy + 11))


def small_icon(kind):
    """The attack or HP mark beside the popup's value."""
    colour = "red" if kind == "atk" else "green"
    top, bottom, _, _ = S.BUTTON_COLOURS[colour]
    defs = S.gradient("i", top, bottom)
    body = ['<circle cx="24" cy="24" r="21" fill="url(#i)" stroke="#ffffff" stroke-width="3"/>',
            _stat_glyph(kind, 24, 24)]
    return S.doc(48, 48, body, defs)


def background():
    defs = S.gradient("bg", "#3a5a86", "#1f2f4c")
    body = [S.rect(0, 0, 750, 1334, 0, "url(#bg)"),
            '<circle cx="375" cy="380" r="300" fill="#8fc8ff" opacity="0.12"/>',
            '<ellipse cx="375" cy="560" rx="190" ry="36" fill="#000000" opacity="0.18"/>']
    return S.doc(750, 1334, body, defs)


def lower_area():
    defs = S.gradient("l", "#fff3de", "#f1d7ae")
    return S.doc(750, 600, [S.rect(0, 0, 750, 600, 0, "url(#l)")], defs)


def title_plate(w, h, text):
    """A title strip across the page (scroll bar, unworn items)."""
    defs = S.gradient("t", "#ffd98a", "#f5a04a")
    body = [S.rect(0, 0, w, h, 0, "url(#t)"),
            S.rect(0, h - 4, w, 4, 0, "#c8742c", opacity=0.6),
            S.label(text, 40, h / 2, h * 0.5, stroke="#b8561d", anchor="start", width=w - 80)]
    return S.doc(w, h, body, defs)


def slot_box():
    defs = S.gradient("s", "#5b6f8e", "#3b4a64")
    body = [S.rect(2, 2, 121, 121, S.RADIUS_FRAME, "url(#s)", "#c9d6e6", 3),
            S.rect(10, 10, 105, 105, S.RADIUS_FRAME - 6, "#000000", opacity=0.12)]
    return S.doc(125, 125, body, defs)


def up_arrow_badge(size=36):
    defs = S._icon_defs("arrow_up")
    return S.doc(size, size, ['<g transform="scale(%s)">%s</g>' % (size / 100.0, "".join(S._ICONS["arrow_up"]))], defs)


def check_mark():
    defs = S._icon_defs("check")
    body = [S.rect(4, 4, 117, 117, S.RADIUS_FRAME, "#000000", opacity=0.35),
            '<g transform="translate(27 27) scale(0.7)">%s</g>' % "".join(S._ICONS["check"])]
    return S.doc(125, 125, body, defs)


def lock_mark():
    defs = S._icon_defs("lock")
    body = [S.rect(4, 4, 117, 117, S.RADIUS_FRAME, "#1b2230", opacity=0.6),
            '<g transform="translate(37 37) scale(0.5)">%s</g>' % "".join(S._ICONS["lock"])]
    return S.doc(125, 125, body, defs)


def shine(size=420):
    c = size / 2
    rays = []
    for i in range(12):
        rays.append('<path d="M%s %s L%s %s L%s %s Z" fill="#fff6c0" opacity="0.55" transform="rotate(%d %s %s)"/>'
                    % (c, c, c - size * 0.07, 0, c + size * 0.07, 0, i * 30, c, c))
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffd45a" stop-opacity="0"/></radialGradient>')
    body = rays + ['<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (c, c, c * 0.75)]
    return S.doc(size, size, body, defs)


def dark_bg(top, bottom):
    defs = S.gradient("bg", top, bottom)
    return S.doc(750, 1334, [S.rect(0, 0, 750, 1334, 0, "url(#bg)")], defs)


def bottom_zone():
    defs = S.gradient("z", "#fff3de", "#e9c58f")
    body = [S.rect(0, 0, 750, 150, 0, "url(#z)"), S.rect(0, 0, 750, 5, 0, "#c8742c", opacity=0.7)]
    return S.doc(750, 150, body, defs)


def prop_back():
    defs = S.gradient("pb", "#33415a", "#1f2838")
    return S.doc(420, 130, [S.rect(2, 2, 416, 126, 20, "url(#pb)", "#e6eef8", 3)], defs)


def tip_bg():
    return S.doc(460, 70, [S.rect(0, 0, 460, 70, 35, "#000000", opacity=0.7)])


def middle_back():
    """The reward popup's band: the rewards stand in its middle in a burst of light, between gold
    edges, so the wide band reads as a stage for them."""
    w, h = 750, 250
    defs = (S.gradient("mb", "#1f2838", "#33415a", mid="#2a3550") +
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe9a8" '
            'stop-opacity="0.55"/><stop offset="1" stop-color="#ffe9a8" stop-opacity="0"/></radialGradient>')
    body = [S.rect(0, 0, w, h, 0, "url(#mb)")]
    rays = []
    for k in range(16):  # a fan of soft rays from the middle, clipped by the band
        a0, a1 = (k * 22.5 - 4.5), (k * 22.5 + 4.5)
        pts = [(375, 125)] + [(375 + 520 * math.cos(math.radians(a)), 125 + 520 * math.sin(math.radians(a))) for a in (a0, a1)]
        rays.append("M%s %s L%s %s L%s %s Z" % tuple(S._num(v) for p in pts for v in p))
    body += ['<clipPath id="band"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (w, h),
             '<path d="%s" fill="#ffe9a8" opacity="0.07" clip-path="url(#band)"/>' % " ".join(rays),
             '<ellipse cx="375" cy="125" rx="330" ry="120" fill="url(#glow)"/>',
             S.rect(0, 0, w, 5, 0, "#ffd24a", opacity=0.85), S.rect(0, h - 5, w, 5, 0, "#ffd24a", opacity=0.85),
             S.rect(0, 9, w, 2, 0, "#ffd24a", opacity=0.35), S.rect(0, h - 11, w, 2, 0, "#ffd24a", opacity=0.35),
             _sparkle(92, 70, 16, 0.8), _sparkle(148, 180, 10, 0.6), _sparkle(40, 150, 8, 0.5),
             _sparkle(660, 64, 12, 0.7), _sparkle(612, 176, 16, 0.8), _sparkle(712, 132, 8, 0.5)]
    return S.doc(w, h, body, defs)


def dark_panel(w, h, title="", left=False):
    """A popup panel in deep blue, for the screens whose texts are white with a black outline;
    its title, if any, written in the strip along its top."""
    o = S.OUTLINE_PANEL / 2
    defs = S.gradient("dp", "#3d5078", "#1f2a44") + S.gradient("dpi", "#2c3a5a", "#1a2238")
    body = [S.rect(o, o + 6, w - 2 * o, h - 2 * o - 6, S.RADIUS_PANEL, "#000000", opacity=0.25),
            S.rect(o, o, w - 2 * o, h - 2 * o - 6, S.RADIUS_PANEL, "url(#dp)", "#cfe0ff", S.OUTLINE_PANEL)]
    body += S.title_strip(w, h, title, "#4f6aa8", "#16203a", 0.12, left)
    body.append(S.rect(28, 70, w - 56, h - 110, S.RADIUS_PANEL * 0.6, "url(#dpi)", "#5a6f96", 3))
    return S.doc(w, h, body, defs)


def _sparkle(x, y, r, opacity):
    return ('<path d="M%s %s l%s %s l%s %s l%s %s l%s %s z" fill="#ffd24a" opacity="%s"/>' % (
        S._num(x), S._num(y - r), S._num(r * 0.28), S._num(r * 0.72), S._num(r * 0.72), S._num(r * 0.28),
        S._num(-r * 0.72), S._num(r * 0.28), S._num(-r * 0.28), S._num(r * 0.72), S._num(opacity))
            + '<path d="M%s %s l%s %s l%s %s z" fill="#ffd24a" opacity="%s"/>' % (
        S._num(x), S._num(y + r), S._num(-r * 0.28), S._num(-r * 0.72), S._num(-r * 0.72), S._num(-r * 0.28),
        S._num(opacity)))


def detail_zone():
    """The item popup: the dark panel, the middle given to what an upgrade does (an anvil under
    a hammer, with a line saying so) and the scroll row set on a plate of its own."""
    w, h = 600, 820
    art = ['<defs>%s</defs>' % S.gradient("forge", "#2a3a60", "#1d2947"),
           # Between the stats (to about 260) and the scroll row (582 to 662).
           S.rect(48, 290, w - 96, 268, 24, "url(#forge)", "#5a6f96", 3),
           '<ellipse cx="300" cy="468" rx="150" ry="16" fill="#0e1424" opacity="0.5"/>',
           '<g transform="translate(300 420)" fill="#9fbcf0" stroke="#e4eeff" stroke-width="4" '
           'stroke-linejoin="round" opacity="0.55">'
           '<path d="M-96 -34 H64 Q104 -34 120 -60 Q118 -12 66 2 H38 V22 Q38 30 58 34 V46 H-58 V34 '
           'Q-38 30 -38 22 V2 H-70 Q-96 -6 -96 -34 Z"/>'
           '<g transform="rotate(-38 10 -70)"><rect x="4" y="-150" width="14" height="96" rx="6"/>'
           '<rect x="-28" y="-166" width="78" height="34" rx="8"/></g></g>',
           _sparkle(214, 344, 18, 0.9), _sparkle(392, 332, 14, 0.8), _sparkle(430, 392, 10, 0.7),
           _sparkle(178, 404, 10, 0.7),
           S.label(T("pic.equipmentView.detailZone.hint"), 300, 518, 24, fill="#cfe0ff", bold=False, width=540),
           # The scroll row's plate.
           S.rect(44, 576, w - 88, 92, 22, "#0e1424", "#5a6f96", 2, opacity=0.45)]
    return dark_panel(w, h, T("pic.equipmentView.detailZone"), left=True).replace("</svg>", "\n".join("  " + a for a in art) + "\n</svg>")


def sort_button(text, colour):
    return S.button(170, 62, text, colour)


def pictures():
    p = {}
    for q, name in enumerate(QUALITIES):
        p[name] = S.quality_frame(125, S.QUALITY_ORDER[q])
        p[name + "Tag"] = tag(q)
    for q in range(3):
        for (t, v) in SHAPES:
            p["%d-%d-%d" % (q, t, v)] = item(q, t, v)
    for q in range(len(QUALITIES)):
        for t in range(6):
            p["%d-%d" % (q, t)] = qua_badge(q, t)
    for t, name in enumerate(SLOTS):
        p[name] = slot_silhouette(t)
        p[name + "Scroll"] = scroll(t)
    p["coin"] = S.icon("coin", 100)
    p["diamond"] = S.icon("diamond", 100)
    p["stamina"] = S.icon("stamina", 100)
    p["exp"] = exp_icon()
    p["key"] = key_icon()

    # The equipment page.
    p["bg"] = background()
    p["equipmentBox"] = slot_box()
    p["atk"] = stat_panel("atk")
    p["hp"] = stat_panel("hp")
    p["equipmentBg"] = lower_area()
    p["equipmentTag"] = title_plate(750, 80, T("pic.equipmentView.equipmentTag"))
    p["compose"] = S.button(150, 60, T("pic.equipmentView.compose"), "purple")
    p["strengthenScrollBar"] = title_plate(750, 56, T("pic.equipmentView.strengthenScrollBar"))
    p["equipmentBar"] = title_plate(750, 56, T("pic.equipmentView.equipmentBar"))
    p["upgradeArrow"] = up_arrow_badge()

    # The item popup.
    p["detailZone"] = detail_zone()  # the quality ribbon takes the middle of the top
    p["atkIcon"] = small_icon("atk")
    p["hpIcon"] = small_icon("hp")
    p["resolve"] = S.button(120, 56, T("pic.equipmentView.resolve"), "red")
    p["equipBtn"] = S.button(230, 96, T("pic.equipmentView.equipBtn"), "green")
    p["unEquipBtn"] = S.button(230, 96, T("pic.equipmentView.unEquipBtn"), "orange")
    p["upgradeBtn"] = upgrade_button()
    p["tipBg"] = tip_bg()

    # Compose, its result and the resolve popup.
    p["select"] = check_mark()
    p["composeLock"] = lock_mark()
    p["propBack"] = prop_back()
    p["upArrow"] = S.icon("arrow_up", 50)
    p["rightArrow"] = S.icon("arrow_right", 36)
    p["addTag"] = S.icon("plus", 44)
    p["qua1"] = sort_button(T("pic.equipmentView.qua1"), "blue")
    p["qua0"] = sort_button(T("pic.equipmentView.qua0"), "orange")
    p["bottomZone"] = bottom_zone()
    p["composeBtn"] = S.button(260, 96, T("pic.equipmentView.compose"), "purple")
    p["backBtn"] = S.icon_button("arrow_left", 80)
    p["composeBg"] = dark_bg("#3b2a66", "#1c1533")
    p["shine"] = shine()
    p["clickBackBtn"] = S.button(240, 90, T("pic.equipmentView.clickBackBtn"), "orange")
    p["resolveZone"] = dark_panel(560, 640, T("pic.equipmentView.resolveZone"))
    p["resolveBtn"] = S.button(184, 84, T("pic.equipmentView.resolve"), "red")

    # The reward popup's band.
    p["middleBack"] = middle_back()
    return p


def upgrade_button():
    """The upgrade button: its label on top, the coin cost written by the screen below it."""
    top, bottom, outline, stroke = S.BUTTON_COLOURS["yellow"]
    defs, body = S.plate(230, 96, top, bottom, outline)
    defs += S._icon_defs("coin")
    body.append(S.label(T("pic.equipmentView.upgradeBtn"), 115, 32, 30, stroke=stroke, width=190))
    body.append('<g transform="translate(98 50) scale(0.28)">%s</g>' % "".join(S._ICONS["coin"]))
    return S.doc(230, 96, body, defs)
