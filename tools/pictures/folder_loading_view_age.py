"""loadingView (age notice): the notice panel and its confirm button, next to the loading
screen's own pictures."""
from xml.sax.saxutils import escape

import label_metrics
import style as S
import texts
from texts import T

FOLDER = "loadingView"



def notice_lines():
    """The notice's lines; a line that goes on from the one before starts with blanks."""
    return T("pic.loadingView.ageZone.lines").split("\n")


def age_zone():
    w, h = 580, 600
    o = S.OUTLINE_PANEL / 2
    defs = S.gradient("p", *S.PANEL) + S.gradient("tb", *S.TITLE) + S.gradient("well", "#fffdf7", "#fbecd2")
    body = [S.rect(o, 30 + 6, w - 2 * o, h - 30 - 2 * o - 6, S.RADIUS_PANEL, "#6b3d12", opacity=0.18),
            S.rect(o, 30, w - 2 * o, h - 30 - 2 * o - 6, S.RADIUS_PANEL, "url(#p)", S.WHITE, S.OUTLINE_PANEL),
            S.rect(140, 0, 300, 70, 35, "url(#tb)", S.CREAM, 5),
            S.rect(162, 8, 256, 14, 7, S.WHITE, opacity=0.35),
            S.label(T("pic.loadingView.ageZone"), 290, 34, 36, stroke="#b8561d", stroke_width=5, width=270),
            S.rect(30, 96, w - 60, 370, 24, "url(#well)", "#ecd3ad", 3),
            '<circle cx="506" cy="63" r="29" fill="#3fae3a" stroke="#ffffff" stroke-width="4"/>',
            S.label("8+", 506, 62, 27, stroke="#2c7d27", stroke_width=3)]
    lines = notice_lines()
    for i, line in enumerate(lines):
        # SVG collapses the leading blanks, so a continued line is moved under its first word.
        x = 84 if line.startswith(" ") else 54
        # The well holds seven lines, each ending 16 short of its right edge.
        if texts.lang() != "zh" and (len(lines) > 7 or label_metrics.width(line.strip(), 26, bold=False) > w - 46 - x):
            raise S.LabelError("age notice line %r does not fit the well (seven lines of %d units)" % (line, w - 46 - x))
        body.append('<text x="%d" y="%d" font-family="%s" font-size="26" fill="%s">%s</text>'
                    % (x, 150 + i * 46, S.FONT_FAMILY, S.TEXT_DARK, escape(line.strip())))
    return S.doc(w, h, body, defs)


def pictures():
    return {
        "ageZone": age_zone(),
        "sure": S.button(240, 84, T("pic.loadingView.sure"), "green", size=32),
    }
