"""inGameView, the player's hurt: the red glow at the screen's edge that flashes on a hit. The HUD
stretches it over the whole stage, so it is drawn at half the stage's size."""
import style as S

FOLDER = "inGameView"


def hurt_edge(w=375, h=667):
    # An elliptic glow: clear in the middle, where the player and the enemies are, red at the rim.
    defs = ('<radialGradient id="he" cx="0.5" cy="0.5" r="0.72">'
            '<stop offset="0.55" stop-color="#ff1a1a" stop-opacity="0"/>'
            '<stop offset="0.8" stop-color="#ff1a1a" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#c80000" stop-opacity="0.85"/></radialGradient>')
    return S.doc(w, h, [S.rect(0, 0, w, h, 0, "url(#he)")], defs)


def pictures():
    return {"hurtEdge": hurt_edge()}
