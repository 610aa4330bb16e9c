"""Icons of the menu screens (tabs, settings, idle rewards, offers), drawn in a 100 x 100 box
in the shared style: gradient fill, white outline, a soft highlight."""
import style as S


def _g(gid, top, bottom):
    return S.gradient(gid, top, bottom)


ICONS = {
    # A gear: the settings button.
    "gear": (_g("i_gear", "#ffffff", "#d6e4f2"), [
        '<g transform="translate(50 50)">' + "".join(
            '<rect x="-9" y="-46" width="18" height="22" rx="4" fill="url(#i_gear)" stroke="#2f5f9a" '
            'stroke-width="4" transform="rotate(%d)"/>' % a for a in range(0, 360, 45)) +
        '<circle r="32" fill="url(#i_gear)" stroke="#2f5f9a" stroke-width="5"/>'
        '<circle r="12" fill="#3a8ef0" stroke="#2f5f9a" stroke-width="4"/></g>']),
    # Crossed swords: the combat tab.
    "swords": (_g("i_sw", "#ffffff", "#c9d6e3"), [
        '<g transform="translate(50 50) rotate(%d)"><rect x="-6" y="-44" width="12" height="60" rx="5" '
        'fill="url(#i_sw)" stroke="#3d4b5a" stroke-width="4"/><rect x="-18" y="14" width="36" height="10" '
        'rx="5" fill="#f5b21e" stroke="#8a4a12" stroke-width="3"/><rect x="-5" y="24" width="10" '
        'height="18" rx="4" fill="#b8561d"/></g>' % a for a in (-40, 40)]),
    # A treasure chest: the shop tab.
    "chest": (_g("i_ch", "#ffb45a", "#c8641e"), [
        '<path d="M12 44 Q12 16 50 16 Q88 16 88 44 Z" fill="url(#i_ch)" stroke="#fff4dc" stroke-width="5"/>',
        '<rect x="12" y="44" width="76" height="42" rx="6" fill="url(#i_ch)" stroke="#fff4dc" stroke-width="5"/>',
        '<rect x="12" y="40" width="76" height="9" fill="#f5d24a"/>',
        '<rect x="42" y="36" width="16" height="22" rx="4" fill="#ffe27a" stroke="#8a4a12" stroke-width="3"/>']),
    # A shield: the equipment tab.
    "shield": (_g("i_sh", "#9ad8ff", "#2f6fd0"), [
        '<path d="M50 8 L86 20 V48 Q86 78 50 94 Q14 78 14 48 V20 Z" fill="url(#i_sh)" stroke="#ffffff" '
        'stroke-width="6" stroke-linejoin="round"/>',
        '<path d="M50 24 L70 32 V50 Q70 68 50 78 Z" fill="#ffffff" opacity="0.35"/>',
        '<path d="M50 30 l6 12 l13 2 l-10 9 l3 13 l-12 -7 l-12 7 l3 -13 l-10 -9 l13 -2 z" fill="#ffd24a"/>']),
    # A book with a star: the talent tab.
    "book": (_g("i_bk", "#d4a2ff", "#7a3ee0"), [
        '<rect x="16" y="12" width="68" height="78" rx="8" fill="url(#i_bk)" stroke="#ffffff" stroke-width="5"/>',
        '<rect x="22" y="78" width="56" height="8" rx="3" fill="#fff4dc"/>',
        '<path d="M50 26 l7 14 l15 2 l-11 10 l3 15 l-14 -8 l-14 8 l3 -15 l-11 -10 l15 -2 z" '
        'fill="#ffe27a" stroke="#b07a0c" stroke-width="2"/>']),
    # A speaker: the sound switch.
    "speaker": (_g("i_sp", "#ffffff", "#dbe8f5"), [
        '<path d="M14 38 h18 l24 -20 v64 l-24 -20 h-18 z" fill="url(#i_sp)" stroke="#2c7d27" '
        'stroke-width="5" stroke-linejoin="round"/>',
        '<path d="M66 34 q10 16 0 32 M76 24 q18 26 0 52" fill="none" stroke="#ffffff" stroke-width="7" '
        'stroke-linecap="round"/>']),
    # A note: the music switch.
    "note": (_g("i_nt", "#ffffff", "#dbe8f5"), [
        '<path d="M40 18 L84 8 V66" fill="none" stroke="#ffffff" stroke-width="9" stroke-linejoin="round"/>',
        '<path d="M40 18 V76" stroke="#ffffff" stroke-width="9"/>',
        '<ellipse cx="28" cy="78" rx="16" ry="12" fill="url(#i_nt)"/>',
        '<ellipse cx="72" cy="68" rx="16" ry="12" fill="url(#i_nt)"/>']),
    # A video screen with a play mark: buttons paid with a rewarded video.
    "video": (_g("i_vd", "#ffffff", "#e8f0f8"), [
        '<rect x="8" y="20" width="84" height="62" rx="14" fill="url(#i_vd)" stroke="#2c7d27" stroke-width="4"/>',
        '<path d="M42 36 L66 51 L42 66 Z" fill="#3fae3a"/>']),
    # An hourglass: the idle reward button.
    "hourglass": (_g("i_hg", "#fff08a", "#f5b21e"), [
        '<rect x="20" y="6" width="60" height="12" rx="6" fill="#b8561d" stroke="#fff4dc" stroke-width="3"/>',
        '<rect x="20" y="82" width="60" height="12" rx="6" fill="#b8561d" stroke="#fff4dc" stroke-width="3"/>',
        '<path d="M28 18 H72 Q72 40 54 50 Q72 60 72 82 H28 Q28 60 46 50 Q28 40 28 18 Z" fill="#e6f5ff" '
        'stroke="#ffffff" stroke-width="4" opacity="0.95"/>',
        '<path d="M36 30 H64 Q60 42 50 46 Q40 42 36 30 Z" fill="url(#i_hg)"/>',
        '<path d="M34 80 Q38 66 50 62 Q62 66 66 80 Z" fill="url(#i_hg)"/>']),
}


def body(name, size, x=0, y=0):
    """The icon's shapes scaled into a size box at (x, y)."""
    _, shapes = ICONS[name]
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (
        S._num(x), S._num(y), S._num(size / 100.0), "".join(shapes))


def defs(name):
    return ICONS[name][0]


def shared(name, size, x=0, y=0):
    """A shared style icon (coin, diamond, stamina, lock, star, ...) placed like body()."""
    return '<g transform="translate(%s %s)">%s</g>' % (S._num(x), S._num(y), S._icon_body(name, size))
