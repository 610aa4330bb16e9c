"""inGameView, the enemies' part: the small bar over an ordinary enemy and the wide elite or boss
bar at the top of the screen with its tag. The frame and trailing bar of the small bar ("hpBack",
"hpTween") are the player's life bar pictures."""
import style as S
from texts import T

FOLDER = "inGameView"


def fill(w, h, top, bottom, gid):
    defs = S.gradient(gid, top, bottom)
    body = [S.rect(0, 0, w, h, h / 2, "url(#%s)" % gid),
            S.rect(min(8, w / 4), h * 0.14, max(0, w - 2 * min(8, w / 4)), h * 0.3, h * 0.15,
                   S.WHITE, opacity=0.4)]
    return S.doc(w, h, body, defs)


# The wide bar is short and thin enough that its tag (1.5 times its height, 20 left of it) stays
# clear of the pause button in the top-left corner.
ELITE_W, ELITE_H = 260, 32


def elite_back(w=ELITE_W, h=ELITE_H):
    defs = S.gradient("groove", "#2b1d33", "#4a2f52")
    body = [S.rect(2, 4, w - 4, h - 6, (h - 6) / 2, "#000000", opacity=0.2),
            S.rect(2, 2, w - 4, h - 6, (h - 6) / 2, "url(#groove)", S.CREAM, 4)]
    return S.doc(w, h, body, defs)


def tag(text, colour):
    return S.badge(100, 52, text, colour)


def pictures():
    return {
        "enemyBar": fill(72, 10, "#ff8a7a", "#e0352f", "bar"),
        "eliteBack": elite_back(),
        "eliteTween": fill(ELITE_W - 14, ELITE_H - 14, "#fff3c4", "#ffd36a", "trail"),
        "eliteBar": fill(ELITE_W - 14, ELITE_H - 14, "#ff9f8c", "#d92f2a", "bar"),
        "eliteTag": tag(T("pic.inGameView.eliteTag"), "purple"),
        "bossTag": tag(T("pic.inGameView.bossTag"), "red"),
    }
