"""inGameView, the player's part: the life bar over the head. Its frame ("hpBack") and trailing
bar ("hpTween") also frame the small enemy bar, so the inner bars share the enemy bar's size."""
import style as S

FOLDER = "inGameView"
BAR_W, BAR_H = 72, 10


def back(w=BAR_W + 8, h=BAR_H + 8):
    defs = S.gradient("groove", "#2b1d33", "#4a2f52")
    body = [S.rect(1, 2, w - 2, h - 2, (h - 2) / 2, "#000000", opacity=0.22),
            S.rect(1, 1, w - 2, h - 3, (h - 3) / 2, "url(#groove)", S.CREAM, 2)]
    return S.doc(w, h, body, defs)


def fill(top, bottom, gid):
    defs = S.gradient(gid, top, bottom)
    body = [S.rect(0, 0, BAR_W, BAR_H, BAR_H / 2, "url(#%s)" % gid),
            S.rect(8, BAR_H * 0.14, BAR_W - 16, BAR_H * 0.3, BAR_H * 0.15, S.WHITE, opacity=0.4)]
    return S.doc(BAR_W, BAR_H, body, defs)


def pictures():
    return {
        "hpBack": back(),
        "hpTween": fill("#fff3c4", "#ffd36a", "trail"),
        "playerBar": fill("#b7f36b", "#3fae3a", "bar"),
    }
