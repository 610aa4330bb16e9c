"""buffView: the buff offer cards and their icons, the stars of weapon levels, the re-roll and
take-all buttons, and the pause screen's title and buttons."""
import buff_icons
import run_style as R
import style as S
from texts import T

FOLDER = "buffView"
CARD_W, CARD_H = 220, 460


def card(colour):
    """A card in its class colour around a dark inner panel, so the class-coloured title and
    text read on it; a lighter band behind the icon."""
    top, bottom, outline, _ = S.CARD_COLOURS[colour]
    w, h = CARD_W, CARD_H
    defs = (S.gradient("c", top, bottom) + S.gradient("ci", "#2a3152", "#141a30") +
            S.gradient("cb", "#ffffff", top))
    body = [S.rect(2, 6, w - 4, h - 8, S.RADIUS_CARD, "#000000", opacity=0.2),
            S.rect(2, 2, w - 4, h - 8, S.RADIUS_CARD, "url(#c)", outline, S.OUTLINE),
            S.rect(12, 12, w - 24, h - 28, S.RADIUS_CARD * 0.7, "url(#ci)", outline, 2),
            S.rect(20, 96, w - 40, 196, 98, "url(#cb)", opacity=0.22),
            S.rect(30, 18, w - 60, 8, 4, "#ffffff", opacity=0.25)]
    return S.doc(w, h, body, defs)


def star_frame(colour):
    top, bottom = {"blue": ("#8ad6ff", "#2f6fd0"), "yellow": ("#fff07a", "#f5a21e")}[colour]
    defs = S.gradient("f", top, bottom)
    body = ['<circle cx="17" cy="18" r="15" fill="#000000" opacity="0.2"/>',
            '<circle cx="17" cy="17" r="15" fill="url(#f)" stroke="#ffffff" stroke-width="3"/>',
            '<circle cx="17" cy="17" r="9" fill="#000000" opacity="0.25"/>']
    return S.doc(34, 34, body, defs)


def inset(svg, w, h, margin):
    """A picture drawn inside a wider canvas, `margin` clear at each side: the offer's title is
    stretched across the stage, and its ribbon's tails must end inside the screen."""
    inner = svg.replace("<svg ", '<svg x="%s" y="0" ' % S._num(margin), 1)
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (
        w, h, w, h, inner)


def pictures():
    out = {
        "golden": card("gold"),
        "purple": card("purple"),
        "normal": card("blue"),
        "starBlue": star_frame("blue"),
        "starYellow": star_frame("yellow"),
        "star": S.icon("star", 26),
        "title": inset(S.title_bar(690, 120, T("pic.buffView.title")), 750, 120, 30),
        "tips": R.dark_plate(300, 46, T("pic.buffView.tips"), 22),
        "freshBtn": R.video_button(250, 90, T("pic.buffView.freshBtn"), "blue"),
        "normalFresh": S.button(250, 90, T("pic.buffView.normalFresh"), "green"),
        "numTag": S.badge(56, 44, "", "red"),
        "videoBtn": R.video_button(250, 90, T("pic.buffView.videoBtn"), "orange"),
        "pauseTag": S.title_bar(460, 110, T("pic.buffView.pauseTag")),
        "endGame": S.button(260, 96, T("pic.buffView.endGame"), "red"),
        "continue": S.button(260, 96, T("pic.buffView.continue"), "green"),
    }
    out.update(buff_icons.icons())
    return out
