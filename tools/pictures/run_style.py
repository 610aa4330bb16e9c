"""Shared pieces of the in-run pictures (buff, result and HUD screens): buttons that carry the
video mark, soft dark plates for texts over the 3D scene."""
from xml.sax.saxutils import escape

import label_metrics
import menu_icons as I
import style as S
import texts


def video_button(w, h, text, colour):
    """A pill button with the video mark left of its label: paid with a rewarded video."""
    top, bottom, outline, stroke = S.BUTTON_COLOURS[colour]
    defs, body = S.plate(w, h, top, bottom, outline)
    defs += I.defs("video")
    isz = h * 0.5
    ix = w * 0.1
    body.append(I.body("video", isz, ix, (h - 3 - isz) / 2))
    cx = (ix + isz + w) / 2
    fs = S._label_size(text, w - (cx - w / 2) * 2, h)
    body.append(S.label(text, cx, (h - 3) / 2, fs, stroke=stroke))
    return S.doc(w, h, body, defs)


def dark_plate(w, h, text="", size=30, r=None):
    """A translucent dark pill with a white outlined text: readable over any scene."""
    r = h / 2 if r is None else r
    body = [S.rect(2, 2, w - 4, h - 4, r, S.MASK, "#ffffff", 3, opacity=0.72)]
    if text:
        body.append(S.label(text, w / 2, h / 2, size, stroke="#0b1420", stroke_width=3))
    return S.doc(w, h, body)


def big_word(w, h, text, size, top="#fff27a", bottom="#ff9a2c", stroke="#9c3a10"):
    """A heading word in a warm gradient with a thick outline (ready, go, victory)."""
    defs = S.gradient("w", top, bottom)
    if texts.lang() != "zh":  # a word of the second language is measured and fitted in the picture
        size = min(size, w * 0.92 / (label_metrics.advance(text) + label_metrics.BOLD_EXTRA + 1 / 9))
        if size < S.MIN_LABEL:
            raise S.LabelError("word %r does not fit %d units" % (text, w))
        text = escape(text)
    y = h / 2 + size * 0.36
    body = ['<text x="%s" y="%s" text-anchor="middle" font-family="%s" font-size="%s" font-weight="bold" '
            'fill="#000000" opacity="0.25">%s</text>' % (S._num(w / 2), S._num(y + 6), S.FONT_FAMILY, S._num(size), text),
            '<text x="%s" y="%s" text-anchor="middle" font-family="%s" font-size="%s" font-weight="bold" '
            'fill="url(#w)" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>'
            % (S._num(w / 2), S._num(y), S.FONT_FAMILY, S._num(size), stroke, S._num(size / 9), text)]
    return S.doc(w, h, body, defs)
