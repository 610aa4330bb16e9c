"""The enemies of the wave tables: one silhouette and colour per kind; elites and bosses
are larger and wear a crown or horns."""
import math

from common import *

ELITES = {"SpiderToxin", "Bumble", "Bloom", "Scorpion", "SunflowerFairy", "Cactus", "Shell", "Fungi", "Sprout"}
BOSSES = {"GolemEarth", "Shadow", "HermitKing"}
ELITE_SCALE = 1.6
BOSS_SCALE = 2.4


def body(shape, size, color, pos, children=None, rot=None):
    """The flashing part: its material carries "_Brightness" for the hit flash."""
    return node("Body", pos, rot, comps=[mesh(shape, size, color, mat={"_Brightness": 0})], children=children)


def eyes(y, z, spread=0.22, size=0.2, color="#1b1b24", white=True):
    out = []
    for side, x in (("L", -spread), ("R", spread)):
        kids = [part("Pupil" + side, "sphere", (size * 0.55, size * 0.6, size * 0.3), color, (0, 0, size * 0.3))] if white else []
        out.append(part("Eye" + side, "sphere", (size, size * 1.1, size * 0.5), "#ffffff" if white else color, (x, y, z),
                        children=kids))
    return out


def crown(y, radius=0.35, color="#ffd23f"):
    spikes = [part("Spike%d" % i, "cone", (0.14, 0.26, 0.14), color,
                   (radius * 0.85 * math.cos(i * 2 * math.pi / 5), 0.2, radius * 0.85 * math.sin(i * 2 * math.pi / 5)))
              for i in range(5)]
    gem = part("Gem", "sphere", (0.12, 0.12, 0.12), "#ff3b6b", (0, 0.06, radius * 0.98))
    return node("Crown", (0, y, 0), children=[part("Band", "cylinder", (radius * 2, 0.16, radius * 2), color)] + spikes + [gem])


def horns(y, spread=0.3, color="#f4eee0", length=0.5):
    return node("Horns", (0, y, 0), children=[
        part("HornL", "cone", (0.16, length, 0.16), color, (-spread, length / 2, 0), (0, 0, 28)),
        part("HornR", "cone", (0.16, length, 0.16), color, (spread, length / 2, 0), (0, 0, -28)),
    ])


def legs(n, radius, y, color, length=0.8, name="Leg"):
    out = []
    for i in range(n):
        a = (i + 0.5) * 2 * math.pi / n
        x, z = radius * math.cos(a), radius * math.sin(a)
        yaw = -math.degrees(a) + 90
        out.append(node("%s%d" % (name, i), (x, y, z), (0, yaw, 0), children=[
            part("%s%dMesh" % (name, i), "box", (0.08, 0.08, length), color, (0, -0.2, length * 0.4), (30, 0, 0))]))
    return out


def petals(n, radius, y, color, size=(0.36, 0.12, 0.5), name="Petal", tilt=0):
    out = []
    for i in range(n):
        a = i * 2 * math.pi / n
        out.append(part("%s%d" % (name, i), "sphere", size, color,
                        (radius * math.sin(a), y, radius * math.cos(a)), (tilt, math.degrees(a), 0)))
    return out


# Each kind: (parts of the model, height of the top of the head, half-width of the silhouette,
# extra idle tracks). The model faces +z with its feet at y 0.
def bud():
    return ([body("sphere", (1.3, 1.3, 1.3), "#6cc24a", (0, 0.75, 0), eyes(0.1, 0.55)),
             part("Tip", "cone", (0.6, 0.7, 0.6), "#ff7eb6", (0, 1.6, 0)),
             part("LeafL", "sphere", (0.9, 0.12, 0.4), "#3f9a35", (-0.7, 0.3, 0), (0, 0, 25)),
             part("LeafR", "sphere", (0.9, 0.12, 0.4), "#3f9a35", (0.7, 0.3, 0), (0, 0, -25))],
            1.9, 0.8, [swing("LeafL", 1.2, 12, axis=2, base=(0, 0, 25)), swing("LeafR", 1.2, -12, axis=2, base=(0, 0, -25))])


def bee(color="#ffd23a", stripe="#2a2a2a", big=False):
    wings = [part("WingL", "sphere", (0.9, 0.08, 0.5), "#e6f7ff", (-0.55, 1.95, -0.1), (0, 0, 20), mat={"_MainColor": "#ffffffaa"}),
             part("WingR", "sphere", (0.9, 0.08, 0.5), "#e6f7ff", (0.55, 1.95, -0.1), (0, 0, -20), mat={"_MainColor": "#ffffffaa"})]
    parts = [body("sphere", (1.1, 1.0, 1.4), color, (0, 1.4, 0), eyes(0.15, 0.62) + [
        part("Stripe1", "torus", (1.08, 1.0, 1.08), stripe, (0, 0, -0.15), (90, 0, 0), tubeRadius=0.08),
        part("Stripe2", "torus", (0.9, 0.9, 0.9), stripe, (0, 0, -0.45), (90, 0, 0), tubeRadius=0.08),
        part("Stinger", "cone", (0.2, 0.4, 0.2), stripe, (0, -0.05, -0.85), (-90, 0, 0))])] + wings
    if big:
        parts.append(part("Fuzz", "sphere", (1.2, 0.5, 1.2), "#fff4c2", (0, 1.8, 0.2)))
    extra = [track("WingL", "rotation", [[0, 0, 0, 35], [0.06, 0, 0, -5], [0.12, 0, 0, 35]]),
             track("WingR", "rotation", [[0, 0, 0, -35], [0.06, 0, 0, 5], [0.12, 0, 0, -35]])]
    return parts, 2.1, 0.8, extra


def spider(color="#c89be8", eye="#ff3030"):
    return ([body("sphere", (1.4, 0.8, 1.6), color, (0, 0.75, 0), eyes(0.15, 0.7, 0.18, 0.16, eye, white=False) + [
        part("Abdomen", "sphere", (1.1, 0.9, 1.1), color, (0, 0.15, -0.95))])] + legs(8, 0.65, 0.7, "#8a5aa8", 0.9),
            1.3, 1.1, [])


def egglet(color="#fff7e6", spot="#ffb84d"):
    return ([body("sphere", (1.0, 1.35, 1.0), color, (0, 0.8, 0), eyes(0.15, 0.45, 0.18, 0.17) + [
        part("Spot1", "sphere", (0.3, 0.3, 0.1), spot, (0.3, 0.35, 0.38)),
        part("Spot2", "sphere", (0.25, 0.25, 0.1), spot, (-0.35, -0.2, 0.36))]),
             part("FootL", "sphere", (0.35, 0.18, 0.45), "#ff9a3c", (-0.25, 0.08, 0.1)),
             part("FootR", "sphere", (0.35, 0.18, 0.45), "#ff9a3c", (0.25, 0.08, 0.1))], 1.5, 0.6, [])


def shade():
    parts, top, w, extra = egglet("#ad8ef0", "#e6d4ff")
    parts.append(part("Aura", "torus", (1.6, 1.6, 1.6), "#c9a2ff", (0, 0.2, 0), mat={"_MainColor": "#ffffff88"}, tubeRadius=0.08))
    return parts, top, w, extra + [spin("Aura", 2.0)]


def bloom(center="#ffd23a", petal="#ff6fae"):
    head = node("Head", (0, 1.9, 0), (-15, 0, 0), children=[
        body("sphere", (0.8, 0.8, 0.45), center, (0, 0, 0), eyes(0.05, 0.22, 0.16, 0.14)),
    ] + [part("Petal%d" % i, "sphere", (0.5, 0.16, 0.75), petal,
              (0.62 * math.cos(i * math.pi / 4), 0.62 * math.sin(i * math.pi / 4), -0.05), (90, 0, i * 45 + 90))
         for i in range(8)])
    return ([part("Stem", "cylinder", (0.2, 1.5, 0.2), "#3f9a35", (0, 0.75, 0)),
             part("LeafL", "sphere", (0.8, 0.1, 0.35), "#58b848", (-0.4, 0.7, 0), (0, 0, 30)),
             part("LeafR", "sphere", (0.8, 0.1, 0.35), "#58b848", (0.4, 0.9, 0), (0, 0, -30)), head],
            2.4, 0.9, [swing("Head", 1.6, 8, axis=2, base=(-15, 0, 0))])


def golem():
    return ([body("box", (1.6, 1.4, 1.1), "#d2c2aa", (0, 1.3, 0), [
        part("Moss", "box", (1.65, 0.2, 1.15), "#6cc24a", (0, 0.65, 0)),
        part("Core", "sphere", (0.35, 0.35, 0.2), "#ffb84d", (0, 0.1, 0.55), mat={"unlit": True})]),
             node("Head", (0, 2.3, 0.05), children=[part("HeadMesh", "box", (0.9, 0.7, 0.8), "#e0d2bc"),
                                                     *eyes(0.05, 0.41, 0.2, 0.16, "#ffdd55", white=False)]),
             node("ArmL", (-1.05, 1.8, 0), children=[part("ArmLMesh", "box", (0.55, 1.3, 0.55), "#c2b299", (0, -0.55, 0))]),
             node("ArmR", (1.05, 1.8, 0), children=[part("ArmRMesh", "box", (0.55, 1.3, 0.55), "#c2b299", (0, -0.55, 0))]),
             part("LegL", "box", (0.5, 0.6, 0.6), "#b0a088", (-0.45, 0.3, 0)),
             part("LegR", "box", (0.5, 0.6, 0.6), "#b0a088", (0.45, 0.3, 0))],
            2.65, 1.3, [swing("ArmL", 1.6, 10), swing("ArmR", 1.6, -10)])


def scorpion(color="#d9a05b", claw="#b87a3a"):
    tail = node("Tail", (0, 0.6, -0.6), children=[
        part("Tail1", "sphere", (0.35, 0.35, 0.45), color, (0, 0.2, -0.2)),
        part("Tail2", "sphere", (0.32, 0.32, 0.42), color, (0, 0.55, -0.35)),
        part("Tail3", "sphere", (0.3, 0.3, 0.4), color, (0, 0.9, -0.25)),
        part("Sting", "cone", (0.2, 0.4, 0.2), "#3a2a20", (0, 1.1, 0.05), (120, 0, 0))])
    return ([body("sphere", (1.0, 0.55, 1.4), color, (0, 0.5, 0), eyes(0.12, 0.62, 0.14, 0.13)),
             part("ClawL", "sphere", (0.45, 0.25, 0.6), claw, (-0.55, 0.45, 0.9), (0, -20, 0)),
             part("ClawR", "sphere", (0.45, 0.25, 0.6), claw, (0.55, 0.45, 0.9), (0, 20, 0)), tail]
            + legs(6, 0.5, 0.45, claw, 0.6), 1.8, 0.9, [swing("Tail", 1.0, 10)])


def cacti(scale=1.0):
    s = scale
    return ([body("capsule", (0.8 * s, 1.8 * s, 0.8 * s), "#86e08a", (0, 0.9 * s, 0), eyes(0.2 * s, 0.38 * s, 0.16, 0.15) + [
        part("Flower", "sphere", (0.35, 0.2, 0.35), "#ff6fae", (0, 0.95 * s, 0))]),
             part("ArmL", "capsule", (0.35, 0.8, 0.35), "#7ad680", (-0.55 * s, 1.0 * s, 0), (0, 0, 30)),
             part("ArmR", "capsule", (0.35, 0.7, 0.35), "#7ad680", (0.55 * s, 1.2 * s, 0), (0, 0, -30)),
             part("Pot", "cylinder", (0.9 * s, 0.25, 0.9 * s), "#c9734a", (0, 0.12, 0))],
            1.95 * s, 0.7, [swing("ArmL", 1.4, 8, axis=2, base=(0, 0, 30)), swing("ArmR", 1.4, -8, axis=2, base=(0, 0, -30))])


def gloom():
    return ([body("sphere", (1.2, 1.2, 1.2), "#b9a2f2", (0, 1.5, 0), [
        part("Iris", "sphere", (0.7, 0.7, 0.2), "#ffffff", (0, 0.05, 0.5), children=[
            part("Pupil", "sphere", (0.35, 0.35, 0.15), "#ff3b6b", (0, 0, 0.08))])]),
             part("Ring", "torus", (1.8, 1.8, 1.8), "#9b7bff", (0, 1.5, 0), (70, 0, 0), tubeRadius=0.06),
             part("Tassel", "cone", (0.5, 0.6, 0.5), "#8a70c8", (0, 0.7, 0), (180, 0, 0))],
            2.1, 0.9, [bob("Body", (0, 1.5, 0), 0.2, 1.6), spin("Ring", 2.0, axis=1, base=(70, 0, 0))])


def sunblossom(petal="#ff9a2e"):
    head = node("Head", (0, 1.5, 0), (-10, 0, 0), children=[
        body("cylinder", (0.9, 0.25, 0.9), "#d8a060", (0, 0, 0), eyes(0.05, 0.16, 0.15, 0.13), rot=(90, 0, 0))
    ] + [part("Petal%d" % i, "sphere", (0.35, 0.1, 0.6), petal,
              (0.7 * math.cos(i * math.pi / 6), 0.7 * math.sin(i * math.pi / 6), -0.05), (90, 0, i * 30 + 90))
         for i in range(12)])
    return ([part("Stem", "cylinder", (0.18, 1.2, 0.18), "#4f9a35", (0, 0.6, 0)), head,
             part("Leaf", "sphere", (0.8, 0.1, 0.3), "#58b848", (0.35, 0.5, 0), (0, 0, -30))],
            2.2, 1.0, [swing("Head", 1.2, 10, axis=1, base=(-10, 0, 0))])


def sunflower_fairy():
    parts, top, w, extra = sunblossom("#ffc83a")
    parts.append(part("Gown", "cone", (1.0, 0.9, 1.0), "#ff7a3a", (0, 0.45, 0)))
    parts += [part("WingL", "sphere", (0.9, 0.06, 0.5), "#fff6c9", (-0.5, 1.1, -0.3), (0, 30, 20), mat={"_MainColor": "#ffffffaa"}),
              part("WingR", "sphere", (0.9, 0.06, 0.5), "#fff6c9", (0.5, 1.1, -0.3), (0, -30, -20), mat={"_MainColor": "#ffffffaa"})]
    extra = extra + [track("WingL", "rotation", [[0, 0, 30, 30], [0.2, 0, 30, 0], [0.4, 0, 30, 30]]),
                     track("WingR", "rotation", [[0, 0, -30, -30], [0.2, 0, -30, 0], [0.4, 0, -30, -30]])]
    return parts, top, w, extra


def shadow_boss():
    return ([body("capsule", (1.1, 1.6, 0.8), "#b8aee0", (0, 1.2, 0), [
        part("Sash", "box", (1.15, 0.18, 0.85), "#c2243c", (0, -0.2, 0))]),
             node("Head", (0, 2.2, 0), children=[part("HeadMesh", "sphere", (0.85, 0.8, 0.8), "#a89cd4"),
                                                 *eyes(0.02, 0.36, 0.17, 0.15, "#ff2040", white=False)]),
             part("Cape", "box", (1.2, 1.6, 0.1), "#e07ac0", (0, 1.3, -0.45), (8, 0, 0)),
             node("ArmL", (-0.65, 1.7, 0), children=[part("ArmLMesh", "capsule", (0.28, 0.9, 0.28), "#b8aee0", (0, -0.4, 0))]),
             node("ArmR", (0.65, 1.7, 0), children=[part("ArmRMesh", "capsule", (0.28, 0.9, 0.28), "#b8aee0", (0, -0.4, 0)),
                                                     part("Blade", "box", (0.08, 0.1, 1.1), "#d8e2ff", (0, -0.85, 0.4))]),
             part("LegL", "capsule", (0.32, 0.7, 0.32), "#a89cd4", (-0.25, 0.35, 0)),
             part("LegR", "capsule", (0.32, 0.7, 0.32), "#a89cd4", (0.25, 0.35, 0))],
            2.6, 0.9, [swing("ArmR", 1.2, 15), swing("Cape", 1.2, 5, base=(8, 0, 0))])


def spike(color="#c585ec", tip="#f3e8ff"):
    spines = []
    for i in range(14):
        a = i * 2.399963
        yv = 1 - 2 * (i + 0.5) / 14
        rr = math.sqrt(max(0.0, 1 - yv * yv))
        d = (rr * math.cos(a), yv, rr * math.sin(a))
        pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1]))))
        yaw = math.degrees(math.atan2(d[0], d[2]))
        spines.append(part("Spine%d" % i, "cone", (0.16, 0.5, 0.16), tip, (d[0] * 0.7, d[1] * 0.7, d[2] * 0.7), (pitch, yaw, 0)))
    return [body("sphere", (1.2, 1.2, 1.2), color, (0, 0.9, 0), eyes(0.1, 0.55, 0.2, 0.18) + spines)], 1.7, 0.9, [
        spin("Body", 6.0)]


def sea_mushroom():
    return ([part("Stem", "cylinder", (0.5, 1.0, 0.5), "#f2e6d0", (0, 0.5, 0)),
             body("sphere", (1.5, 0.8, 1.5), "#ff6f91", (0, 1.2, 0), eyes(-0.35, 0.55, 0.2, 0.16) + [
                 part("Dot1", "sphere", (0.3, 0.12, 0.3), "#ffe0ea", (0.3, 0.35, 0.2)),
                 part("Dot2", "sphere", (0.25, 0.12, 0.25), "#ffe0ea", (-0.35, 0.3, -0.15))])],
            1.6, 0.8, [])


def seed():
    return ([body("sphere", (1.0, 1.1, 1.0), "#e0aa66", (0, 0.6, 0), eyes(0.05, 0.45, 0.18, 0.15)),
             part("Sprout", "sphere", (0.5, 0.1, 0.25), "#6cc24a", (0.15, 1.25, 0), (0, 0, 30)),
             part("SproutStem", "cylinder", (0.06, 0.3, 0.06), "#4f9a35", (0, 1.15, 0))],
            1.3, 0.6, [swing("Sprout", 1.0, 15, axis=2, base=(0, 0, 30))])


def shell():
    return ([part("Bottom", "sphere", (1.6, 0.6, 1.4), "#f7c6d9", (0, 0.3, 0)),
             node("Lid", (0, 0.35, -0.6), children=[
                 body("sphere", (1.6, 0.6, 1.4), "#ff9fc0", (0, 0.2, 0.6))]),
             part("Pearl", "sphere", (0.45, 0.45, 0.45), "#ffffff", (0, 0.5, 0.1), mat={"unlit": True}),
             *eyes(0.75, 0.3, 0.3, 0.2)],
            1.2, 0.9, [track("Lid", "rotation", [[0, -5, 0, 0], [0.8, -30, 0, 0], [1.6, -5, 0, 0]])])


def ghost():
    tentacles = [part("Tentacle%d" % i, "capsule", (0.12, 0.8, 0.12), "#b5f0ff",
                      (0.4 * math.cos(i * math.pi / 3), 0.9, 0.4 * math.sin(i * math.pi / 3)), mat={"_MainColor": "#ffffffbb"})
                 for i in range(6)]
    return ([body("sphere", (1.3, 0.9, 1.3), "#8fe3ff", (0, 1.6, 0), eyes(0.0, 0.55, 0.2, 0.16),)] + tentacles,
            2.1, 0.8, [bob("Body", (0, 1.6, 0), 0.25, 1.8)])


def fungi():
    caps = [part("Cap2", "sphere", (0.9, 0.45, 0.9), "#b86bff", (-0.8, 0.9, -0.2), mat={"unlit": True}),
            part("Cap3", "sphere", (0.7, 0.35, 0.7), "#6bd6ff", (0.75, 0.7, 0.1), mat={"unlit": True}),
            part("Stem2", "cylinder", (0.2, 0.8, 0.2), "#eee2ff", (-0.8, 0.4, -0.2)),
            part("Stem3", "cylinder", (0.18, 0.6, 0.18), "#eee2ff", (0.75, 0.3, 0.1))]
    return ([part("Stem", "cylinder", (0.55, 1.1, 0.55), "#f1e9ff", (0, 0.55, 0)),
             body("sphere", (1.6, 0.9, 1.6), "#b48cff", (0, 1.35, 0), eyes(-0.35, 0.6, 0.22, 0.17))] + caps,
            1.8, 1.1, [squash("Cap2", 1.2), squash("Cap3", 1.0)])


def sprout():
    leaves = [part("Leaf%d" % i, "sphere", (0.45, 1.4, 0.12), "#6ee0a8",
                   (0.45 * math.sin(i * 2.1), 1.3, 0.45 * math.cos(i * 2.1)), (0, math.degrees(i * 2.1), 15))
              for i in range(3)]
    return ([body("capsule", (0.9, 1.4, 0.9), "#5ad6a6", (0, 0.7, 0), eyes(0.15, 0.42, 0.18, 0.16))] + leaves,
            2.0, 0.8, [swing("Leaf0", 1.4, 10, axis=2, base=(0, 0, 15))])


def hermit_king():
    shell_node = node("ShellHouse", (0, 1.3, -0.4), (-60, 0, 0), children=[
        part("Whorl1", "cone", (1.6, 1.8, 1.6), "#f0a35e"),
        part("Whorl2", "torus", (1.5, 1.5, 1.5), "#d9783a", (0, -0.4, 0), tubeRadius=0.15),
        part("Whorl3", "torus", (1.1, 1.1, 1.1), "#d9783a", (0, 0.2, 0), tubeRadius=0.12)])
    return ([body("sphere", (1.3, 0.8, 1.1), "#ff8a7a", (0, 0.7, 0.3), [
        part("StalkL", "cylinder", (0.08, 0.5, 0.08), "#ff5a4e", (-0.25, 0.5, 0.3)),
        part("StalkR", "cylinder", (0.08, 0.5, 0.08), "#ff5a4e", (0.25, 0.5, 0.3)),
        part("EyeL", "sphere", (0.2, 0.2, 0.2), "#1b1b24", (-0.25, 0.78, 0.3)),
        part("EyeR", "sphere", (0.2, 0.2, 0.2), "#1b1b24", (0.25, 0.78, 0.3))]),
             shell_node,
             node("ClawL", (-0.8, 0.7, 0.8), children=[part("ClawLMesh", "sphere", (0.7, 0.45, 0.9), "#ff7a6a")]),
             node("ClawR", (0.8, 0.7, 0.8), children=[part("ClawRMesh", "sphere", (0.8, 0.5, 1.0), "#ff7a6a")])]
            + legs(6, 0.6, 0.5, "#ff6a5a", 0.7), 2.3, 1.2,
            [swing("ClawL", 1.0, 15), swing("ClawR", 1.0, -15)])


KINDS = {
    "Bud": bud, "Bee": bee, "Spider": spider, "SpiderToxin": lambda: spider("#59c23a", "#f6ff4a"),
    "Egglet": egglet, "Bumble": lambda: bee("#ffab2e", "#3a2410", big=True), "Bloom": bloom, "GolemEarth": golem,
    "Scorpling": scorpion, "Cacti": cacti, "Scorpion": lambda: scorpion("#ff9a84", "#f07a62"), "Gloom": gloom,
    "SunBlossom": sunblossom, "SunflowerFairy": sunflower_fairy, "Cactus": lambda: cacti(1.1), "Shadow": shadow_boss,
    "Spike": spike, "Mushroom": sea_mushroom, "Seed": seed, "Shell": shell, "Ghost": ghost, "Fungi": fungi,
    "Sprout": sprout, "HermitKing": hermit_king, "Shade": shade,
}


def enemy_states(extra_idle):
    idle = [squash("Body", 1.2, 0.06)] if not any(t["path"] == "Body" for t in extra_idle) else []
    return [
        state("idle", 1.2, idle + extra_idle),
        # Projectile: crouch, then stretch as the shot leaves, then back to idle.
        state("Projectile", 0.45, [track("Body", "scale", [[0, 1, 1, 1], [0.15, 1.2, 0.75, 1.2],
                                                           [0.28, 0.85, 1.25, 0.85], [0.45, 1, 1, 1]])],
              loop=False, next_state="idle"),
        state("jump", 0.6, [track("Body", "scale", [[0, 1.15, 0.8, 1.15], [0.15, 0.9, 1.15, 0.9],
                                                    [0.5, 1, 1, 1], [0.6, 1.15, 0.85, 1.15]])],
              loop=False, next_state="idle"),
    ]


# How much larger each kind is drawn than its collider: seen from the combat camera at
# 540 x 960, an ordinary enemy on the far row of the birth grid stands some 46 px tall, an
# elite some 66, a boss some 110 (CombatSightTest prints them). Only the model grows; the
# trigger box keeps its size, so fights play as before.
SIGHT = {
    "Bud": 2.2, "Bee": 2.9, "Spider": 1.8, "Egglet": 2.45, "Scorpling": 1.55, "Cacti": 1.85, "Gloom": 2.0,
    "SunBlossom": 1.55, "Spike": 2.3, "Mushroom": 2.2, "Seed": 3.1, "Ghost": 2.2, "Shade": 2.3,
    "SpiderToxin": 1.55, "Bumble": 2.05, "Bloom": 1.2, "Scorpion": 1.35, "SunflowerFairy": 1.25, "Cactus": 1.35,
    "Shell": 2.0, "Fungi": 1.6, "Sprout": 1.5, "GolemEarth": 1.2, "Shadow": 1.25, "HermitKing": 1.2,
}


def enemy(name):
    parts, top, half_width, extra = KINDS[name]()
    s = BOSS_SCALE if name in BOSSES else ELITE_SCALE if name in ELITES else 1.0
    seen = s * SIGHT[name]
    if name in BOSSES:
        parts.append(crown(top + 0.05, 0.42))
        parts.append(horns(top - 0.2, 0.45, "#fff2d6", 0.6))
    elif name in ELITES:
        parts.append(crown(top + 0.05) if name not in ("SpiderToxin", "Scorpion", "Cactus", "Fungi") else horns(top - 0.1))
    model = node("Model", scale=seen, comps=[animator(enemy_states(extra))], children=parts)
    h = top * s
    w = max(half_width, 0.6) * 2 * s
    # The burn sits on the body and the hit-point bar above it: both follow the drawn model.
    return node(name, layer=LAYER_ENEMY,
                comps=[box_col((w, h, w), center=(0, h / 2, 0), trigger=True),
                       component("HitColorSc", render="**/Body"),
                       shadow(half_width * seen * 0.9)],
                children=[model, node("BurnPoint", (0, top * seen * 0.6, 0), scale=seen)])


def build():
    return {"prefabs/Enemies/" + n: enemy(n) for n in KINDS}
