"""The buff icons of the buff cards and the pause screen: a round medallion in the card's colour
class with one emblem per buff, drawn in a 100 x 100 box. Weapons at their final level get a
golden halo and a brighter medallion."""
import style as S

# Medallion colours: (top, bottom, ring).
_PURPLE = ("#e2c2ff", "#8d4ef0", "#f4e8ff")
_BLUE = ("#c8ecff", "#3a8ef0", "#eef8ff")
_GOLD = ("#fff0b0", "#f59a2c", "#fff6dc")
_FINAL = ("#fff7c8", "#ff6a2c", "#fff2a0")


def _sword(colour="#ffffff"):
    return ('<g transform="rotate(-45 50 50)"><rect x="45" y="14" width="10" height="52" rx="4" fill="%s" '
            'stroke="#3d2a6a" stroke-width="3"/><rect x="33" y="64" width="34" height="9" rx="4" fill="#ffd24a" '
            'stroke="#6a3a10" stroke-width="3"/><rect x="46" y="73" width="8" height="14" rx="3" '
            'fill="#b8561d"/></g>' % colour)


EMBLEMS = {
    1: _sword(),
    2: ('<path d="M22 34 h30 M16 50 h36 M22 66 h30" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
        '<path d="M56 26 L82 50 L56 74" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" '
        'stroke-linejoin="round"/>'),
    3: ('<circle cx="50" cy="50" r="28" fill="none" stroke="#ffffff" stroke-width="7"/>'
        '<circle cx="50" cy="50" r="10" fill="#ff5a4a" stroke="#ffffff" stroke-width="4"/>'
        '<path d="M50 10 V28 M50 72 V90 M10 50 H28 M72 50 H90" stroke="#ffffff" stroke-width="7" '
        'stroke-linecap="round"/>'),
    4: ('<path d="M50 84 C18 62 14 42 26 30 C36 20 48 26 50 36 C52 26 64 20 74 30 C86 42 82 62 50 84 Z" '
        'fill="#ff6a7a" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M50 42 V66 M38 54 H62" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
    5: ('<path d="M50 14 C64 36 74 48 74 62 A24 24 0 0 1 26 62 C26 48 36 36 50 14 Z" fill="#e0303a" '
        'stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
        '<ellipse cx="41" cy="58" rx="6" ry="10" fill="#ffffff" opacity="0.6"/>'),
    6: ('<path d="M50 12 L82 24 V48 Q82 74 50 88 Q18 74 18 48 V24 Z" fill="#5ab8ff" stroke="#ffffff" '
        'stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M50 26 L68 33 V50 Q68 66 50 75 Z" fill="#ffffff" opacity="0.45"/>'),
    7: ('<path d="M20 70 Q20 24 76 20 Q80 72 30 78 Z" fill="#6ee07a" stroke="#ffffff" stroke-width="6" '
        'stroke-linejoin="round"/><path d="M26 74 Q44 50 66 30" fill="none" stroke="#2c8a3a" stroke-width="5" '
        'stroke-linecap="round"/>'),
    8: ('<path d="M50 16 C40 34 24 38 24 58 A26 26 0 0 0 76 58 C76 38 60 34 50 16 Z" fill="#ffb03a" '
        'stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>'
        '<path d="M50 46 V72 M38 56 H62" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
    9: ('<path d="M22 72 L62 20 M38 80 L78 28" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'
        '<path d="M22 72 L62 20 M38 80 L78 28" stroke="#ffd24a" stroke-width="4" stroke-linecap="round"/>'),
    10: ('<path d="M50 14 L78 48 H60 V84 H40 V48 H22 Z" fill="#ff6a4a" stroke="#ffffff" stroke-width="6" '
         'stroke-linejoin="round"/>'),
    11: ('<circle cx="50" cy="52" r="32" fill="#ffffff" stroke="#3d2a6a" stroke-width="4"/>'
         '<path d="M50 30 V52 L66 62" fill="none" stroke="#8d4ef0" stroke-width="7" stroke-linecap="round"/>'
         '<rect x="42" y="12" width="16" height="10" rx="3" fill="#ffffff" stroke="#3d2a6a" stroke-width="3"/>'),
    12: ('<path d="M50 14 V86 M19 32 L81 68 M19 68 L81 32" stroke="#bfe9ff" stroke-width="9" '
         'stroke-linecap="round"/><path d="M50 14 V86 M19 32 L81 68 M19 68 L81 32" stroke="#ffffff" '
         'stroke-width="4" stroke-linecap="round"/>'),
    13: ('<circle cx="36" cy="38" r="14" fill="#ffd24a" stroke="#ffffff" stroke-width="4"/>'
         '<circle cx="64" cy="38" r="14" fill="#ffd24a" stroke="#ffffff" stroke-width="4"/>'
         '<path d="M50 56 V86 M35 71 H65" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'),
}


def _shadow(level):
    """A running ninja silhouette with its shadow copies behind it, more and brighter by level."""
    colours = {1: "#3a2a5a", 2: "#e0402a", 3: "#fff0a0", 4: "#fff0a0", 5: "#ffffff"}
    c = colours[level]
    copies = min(level, 3)
    parts = []
    for i in range(copies, 0, -1):
        parts.append('<g transform="translate(%d 0)" opacity="%s">%s</g>' % (-10 * i, S._num(0.25 + 0.1 * (3 - i)),
                                                                                _ninja("#5a4a8a")))
    parts.append(_ninja(c, outline="#ffffff" if level < 3 else "#b07a0c"))
    if level >= 4:
        parts.append('<circle cx="56" cy="26" r="6" fill="#ffffff" opacity="0.9"/>')
    return "".join(parts)


def _ninja(fill, outline="#ffffff"):
    return ('<g stroke="%s" stroke-width="4" stroke-linejoin="round" fill="%s">'
            '<circle cx="56" cy="26" r="12"/>'
            '<path d="M48 38 L64 38 L70 62 L60 62 L58 86 L48 86 L50 62 L42 62 Z"/>'
            '<path d="M62 44 L82 54 M48 44 L30 56" fill="none" stroke-width="7" stroke-linecap="round"/></g>'
            % (outline, fill))


def _dart(final):
    points = []
    n = 4 if not final else 6
    import math
    for i in range(n * 2):
        a = math.pi * i / n
        r = 40 if i % 2 == 0 else 12
        points.append("%s,%s" % (S._num(50 + r * math.cos(a)), S._num(50 + r * math.sin(a))))
    fill = "#dfe6ee" if not final else "#ffe27a"
    return ('<polygon points="%s" fill="%s" stroke="#3d4b5a" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="50" cy="50" r="8" fill="#3d4b5a"/>' % (" ".join(points), fill))


def _fire(final):
    core = "#fff27a" if not final else "#ffffff"
    return ('<path d="M50 10 C60 30 80 38 78 62 A28 28 0 0 1 22 62 C20 44 36 40 38 24 C46 34 48 22 50 10 Z" '
            'fill="#ff6a2c" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M50 40 C56 50 66 54 64 66 A14 14 0 0 1 36 66 C36 56 46 52 50 40 Z" fill="%s"/>' % core)


def _lightning(final):
    fill = "#fff27a" if not final else "#ffffff"
    return ('<path d="M58 8 L24 54 H46 L38 92 L78 40 H56 Z" fill="%s" stroke="#3a5aa8" stroke-width="5" '
            'stroke-linejoin="round"/>' % fill)


def _laser(final):
    beam = "#ff4a5a" if not final else "#ff2ad4"
    return ('<circle cx="24" cy="50" r="14" fill="#ffffff" stroke="#3d2a6a" stroke-width="4"/>'
            '<rect x="30" y="42" width="62" height="16" rx="8" fill="%s" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="34" y="47" width="54" height="6" rx="3" fill="#ffffff" opacity="0.8"/>' % beam)


def _medallion(colours, emblem, halo=False):
    top, bottom, ring = colours
    size = 200
    defs = S.gradient("m", top, bottom) + S.gradient("h", "#fff7b0", "#ffb21e")
    body = []
    if halo:
        body.append('<circle cx="100" cy="100" r="98" fill="url(#h)" opacity="0.9"/>')
        for i in range(12):
            body.append('<rect x="96" y="0" width="8" height="26" rx="4" fill="#ffffff" opacity="0.8" '
                        'transform="rotate(%d 100 100)"/>' % (i * 30))
    body += ['<circle cx="100" cy="106" r="82" fill="#000000" opacity="0.18"/>',
             '<circle cx="100" cy="100" r="82" fill="url(#m)" stroke="%s" stroke-width="8"/>' % ring,
             '<ellipse cx="100" cy="52" rx="50" ry="16" fill="#ffffff" opacity="0.35"/>',
             '<g transform="translate(30 30) scale(1.4)">%s</g>' % emblem]
    return S.doc(size, size, body, defs)


def icons():
    out = {}
    for t, emblem in EMBLEMS.items():
        colours = _PURPLE if t in (1, 2, 3, 8, 10, 11, 12, 13) else _BLUE
        out[str(t)] = _medallion(colours, emblem)
    for level in range(1, 6):
        out["14_%d" % level] = _medallion(_FINAL if level == 5 else _GOLD, _shadow(level), halo=level == 5)
    for t, draw in ((15, _dart), (16, _fire), (17, _lightning), (18, _laser)):
        out["%d_0" % t] = _medallion(_GOLD, draw(False))
        out["%d_1" % t] = _medallion(_FINAL, draw(True), halo=True)
    return out
