"""talentView: the talent strip (step icons bought and not, rare talent icons, level badges),
its info panels and buy buttons."""
import style as S
import texts
from texts import T

FOLDER = "talentView"

# Property key -> colour of the bought icon; its glyph is the label pic.talentView.step.<key>.
KEYS = {
    "atk": "red",
    "maxHp": "green",
    "damageSub": "blue",
    "elementDamage": "purple",
    "hpRecover": "green",
    "atkSpeed": "orange",
    "secondSpeed": "yellow",
    "shadowSpeed": "purple",
}

RARE_COUNT = 19  # rare talent k is named by the label pic.talentView.rare.<k>


def step_icon(glyph, colour, bought, size=136):
    top, bottom, outline, stroke = S.BUTTON_COLOURS[colour if bought else "grey"]
    defs = S.gradient("s", top, bottom)
    c = size / 2
    body = ['<circle cx="%s" cy="%s" r="%s" fill="#000000" opacity="0.2"/>' % (c, c + 4, c - 6),
            '<circle cx="%s" cy="%s" r="%s" fill="url(#s)" stroke="%s" stroke-width="6"/>' % (c, c, c - 6,
                                                                                            outline if bought else "#c3cad2"),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>' % (c, size * 0.28, size * 0.28,
                                                                                        size * 0.1),
            # A learnt step shows its value at the lower right: the glyph moves up and left out of its way.
            S.label(glyph, c - 10, c - 14, size * 0.36, stroke=stroke, stroke_width=5, width=size * 0.62) if bought
            else S.label(glyph, c, c, size * 0.42, stroke=stroke, stroke_width=5, width=size * 0.74)]
    if not bought:
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#1b2230" opacity="0.25"/>' % (c, c, c - 9))
    return S.doc(size, size, body, defs)


def rare_icon(k, bought, size=207):
    name = T("pic.talentView.rare.%d" % k)
    top, bottom, outline, stroke = S.BUTTON_COLOURS["purple" if bought else "grey"]
    defs = S.gradient("r", top, bottom) + S.gradient("g", "#fff27a", "#ffb21e")
    c = size / 2
    pts = []
    import math
    for i in range(6):
        a = math.radians(60 * i - 90)
        pts.append("%s,%s" % (S._num(round(c + (c - 8) * math.cos(a), 1)), S._num(round(c + (c - 8) * math.sin(a), 1))))
    body = ['<polygon points="%s" fill="#000000" opacity="0.2" transform="translate(0 5)"/>' % " ".join(pts),
            '<polygon points="%s" fill="url(#r)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (
                " ".join(pts), "url(#g)" if bought else "#c3cad2"),
            S.label(name[0], c, c - 16, 70, stroke=stroke, stroke_width=6),
            # A Chinese name is sized by its length; another is measured (and wrapped) to fit.
            S.label(name, c, c + 48, min(30, 150 / len(name)) if texts.lang() == "zh" else 30, stroke=stroke,
                    stroke_width=4, width=150, height=62)]
    if not bought:
        body.append('<g transform="translate(%s %s) scale(0.34)">%s</g>' % (c + 30, c - 84, "".join(S._ICONS["lock"])))
        defs += S._icon_defs("lock")
    return S.doc(size, size, body, defs)


def level_badge():
    defs = S._icon_defs("star")
    return S.doc(110, 110, ['<g transform="translate(3 3) scale(1.04)">%s</g>' % "".join(S._ICONS["star"])], defs)


def info_panel(colour):
    """The info panel: a dark plate. It opens above its icon, or below it or beside it where it
    would not fit, so it carries no tail pointing one way."""
    w, h = 300, 300
    defs = S.gradient("p", "#3a4a66", "#1f2838")
    edge = "#ffd66a" if colour == "coin" else "#9ad8ff"
    body = [S.rect(3, 3, w - 6, h - 40, 28, "url(#p)", edge, 5),
            S.rect(20, 60, w - 40, 3, 1, "#ffffff", opacity=0.25)]
    return S.doc(w, h, body, defs)


def buy_button(kind, on):
    """The buy button: the price icon at the left (the screen writes the price beside it) and
    the label at the right."""
    w, h = 226, 86
    colour = ("yellow" if kind == "coin" else "blue") if on else "grey"
    top, bottom, outline, stroke = S.BUTTON_COLOURS[colour]
    defs, body = S.plate(w, h, top, bottom, outline)
    defs += S._icon_defs(kind)
    body.append('<g transform="translate(12 33) scale(0.36)">%s</g>' % "".join(S._ICONS[kind]))
    body.append(S.label(T("pic.talentView.upgradeBtn"), 176, 42, 30, stroke=stroke, width=86))
    return S.doc(w, h, body, defs)


def learnt_mark():
    return S.badge(170, 60, T("pic.talentView.select"), "green")


def background():
    defs = S.gradient("bg", "#24305a", "#101a33")
    body = [S.rect(0, 0, 750, 1334, 0, "url(#bg)")]
    for x, y, r in ((90, 160, 3), (640, 260, 2), (380, 420, 2), (120, 700, 3), (600, 860, 2), (300, 1100, 3),
                    (690, 1180, 2), (40, 1260, 2)):
        body.append('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" opacity="0.6"/>' % (x, y, r))
    return S.doc(750, 1334, body, defs)


def pictures():
    p = {"bg": background(), "talentLevel1": level_badge(), "coinZone": info_panel("coin"),
         "diamondZone": info_panel("diamond"), "select": learnt_mark(),
         "upgradeBtn1": buy_button("coin", True), "upgradeBtn0": buy_button("coin", False),
         "diamondUpgrade1": buy_button("diamond", True), "diamondUpgrade0": buy_button("diamond", False)}
    for key, colour in KEYS.items():
        glyph = T("pic.talentView.step." + key)
        p[key + "0"] = step_icon(glyph, colour, False)
        p[key + "1"] = step_icon(glyph, colour, True)
    for k in range(RARE_COUNT):
        p["%d_0" % k] = rare_icon(k, False)
        p["%d_1" % k] = rare_icon(k, True)
    return p
