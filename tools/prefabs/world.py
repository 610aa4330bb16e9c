"""Pickups, the jump mushroom, the aiming line, chests and the combat and end blocks."""
import math
import random

from common import *

BLOCK_LENGTH = 40  # four blocks fill the 150-unit look-ahead
BLOCK_WIDTH = 24   # the birth grid (+-5) and the jump and landing spread (+-8) fit with room
END_LENGTH = 60
FINISH_X = 52
SIDE_TOP = -0.65   # the top of the bands beside a block's floor, where its dressing stands
RAIL_Z = 10.8      # the combat rails' middle: the runner stays where the combat camera shows it
RAIL_THICK = 0.6
RAIL_WALL = 3.0    # the rails' colliders stand higher than they look: nothing hops over them


def coin():
    face = [part("Face", "cylinder", (1.0, 0.16, 1.0), "#ffd23f", rot=(90, 0, 0), mat={"_Brightness": 0.1}),
            part("Rim", "torus", (1.0, 1.0, 1.0), "#f0a81e", rot=(90, 0, 0), tubeRadius=0.07),
            part("Mark", "box", (0.16, 0.5, 0.2), "#fff1a8", mat={"unlit": True})]
    return node("coin", layer=LAYER_PICKUP, comps=[sphere_col(0.7, trigger=True)], children=[
        node("coinMesh", children=face)])


HEART = "#ff5fb8"  # pink: what helps; the track's hazards are red


def heart():
    shape = [part("LobeL", "sphere", (0.6, 0.6, 0.4), HEART, (-0.22, 0.15, 0)),
             part("LobeR", "sphere", (0.6, 0.6, 0.4), HEART, (0.22, 0.15, 0)),
             part("Point", "cone", (0.8, 0.65, 0.38), HEART, (0, -0.28, 0), (180, 0, 0)),
             part("Shine", "sphere", (0.16, 0.16, 0.08), "#ffffff", (-0.25, 0.28, 0.18), mat={"unlit": True})]
    return node("heart", layer=LAYER_PICKUP, comps=[sphere_col(0.7, trigger=True)], children=[
        node("heartMesh", comps=[animator([state("play", 0.8, [squash("", 0.8, 0.08)])], default="play")], children=shape)])


def enery_core():
    # The core floats 8 above the floor; its trigger reaches the floor across the whole
    # width, so the running player always touches it.
    gem = node("Core", children=[
        part("Top", "cone", (1.2, 1.1, 1.2), "#5ff0ff", (0, 0.55, 0), mat={"_Brightness": 0.2}, segments=6),
        part("Bottom", "cone", (1.2, 1.1, 1.2), "#2fb8e0", (0, -0.55, 0), (180, 0, 0), segments=6),
        part("Glow", "sphere", (2.0, 2.0, 2.0), "#bff8ff", mat={"_MainColor": "#ffffff44", "transparent": True, "unlit": True})])
    rings = [part("Orbit%d" % i, "torus", (2.6 + 0.5 * i, 2.6 + 0.5 * i, 2.6 + 0.5 * i), "#fff2a8", rot=(60 * i, 0, 20),
                  mat={"unlit": True}, tubeRadius=0.05) for i in range(2)]
    beam = part("Beam", "cylinder", (0.8, 8, 0.8), "#bff8ff", (0, -4, 0),
                mat={"_MainColor": "#ffffff40", "transparent": True, "unlit": True})
    return node("EneryCore", layer=LAYER_PICKUP,
                comps=[box_col((3, 14, BLOCK_WIDTH + 2), center=(0, -4.5, 0), trigger=True),
                       animator([state("idle", 2.0, [spin("Core", 2.0), bob("Core", (0, 0, 0), 0.5, 2.0),
                                                     spin("Orbit0", 3.0), track("Orbit1", "rotation", [[0, 60, 0, 20], [2.0, 60, 360, 20]])])])],
                children=[gem] + rings + [beam])


MUSHROOM_CAP = "#2fc8ff"  # blue, as the speed arrows: what launches; the hazards are red


def mushroom():
    cap_dots = [part("Dot%d" % i, "sphere", (0.45, 0.2, 0.45), "#ffffff",
                     (0.8 * math.cos(i * 1.2566), 0.35, 0.8 * math.sin(i * 1.2566))) for i in range(5)]
    mesh_node = node("mushroomMesh", comps=[animator([
        state("idle", 1.6, [squash("Cap", 1.6, 0.04)]),
        state("jump", 0.8, [track("Cap", "scale", [[0, 1, 1, 1], [0.1, 1.35, 0.55, 1.35], [0.3, 0.85, 1.3, 0.85],
                                                    [0.5, 1.1, 0.9, 1.1], [0.8, 1, 1, 1]])], loop=False, next_state="idle")])],
        children=[part("Stem", "cylinder", (0.8, 1.0, 0.8), "#fff1dc", (0, 0.5, 0)),
                  node("Cap", (0, 1.0, 0), children=[part("CapMesh", "sphere", (2.4, 1.2, 2.4), MUSHROOM_CAP, (0, 0.2, 0))] + cap_dots)])
    return node("mushroom", comps=[box_col((2.4, 1.8, 2.4), center=(0, 0.9, 0), trigger=True)], children=[mesh_node])


def red_line():
    # One unit long along +z; the aiming enemy stretches it with its scale.
    return node("RedLine", children=[
        part("line", "box", (0.1, 0.04, 1), "#ff2a3a", center=(0, 0, 0.5),
             mat={"_MainColor": "#ffffffb0", "transparent": True, "unlit": True})])


def chest(name, wood, band, star=None):
    """A chest as the shop pictures draw it: a box with a domed lid, one band across the seam,
    one over the middle from front to back, a lock plate of the band's colour rimmed in white,
    and on the better chest a star on the lid."""
    lid_kids = [part("LidMesh", "cylinder", (0.7, 1.3, 0.9), wood, (0, 0, 0.45), (0, 0, 90), segments=16),
                part("LidBand", "cylinder", (0.74, 0.22, 0.94), band, (0, 0, 0.45), (0, 0, 90), segments=16)]
    if star:
        lid_kids.append(part("LidStar", "cone", (0.3, 0.12, 0.3), star, (0, 0.4, 0.45), mat={"unlit": True}, segments=5))
    kids = [part("Base", "box", (1.3, 0.7, 0.9), wood, (0, 0.35, 0)),
            part("SeamBand", "box", (1.34, 0.1, 0.94), band, (0, 0.68, 0)),
            part("MiddleBand", "box", (0.22, 0.72, 0.94), band, (0, 0.35, 0)),
            part("LockRim", "box", (0.36, 0.36, 0.08), "#ffffff", (0, 0.56, 0.47)),
            part("Lock", "box", (0.28, 0.28, 0.1), band, (0, 0.56, 0.48)),
            node("Lid", (0, 0.7, -0.45), children=lid_kids)]
    return node(name, children=[node("chestMesh", comps=[animator([
        state("idle", 1.2, [track("", "rotation", [[0, 0, 0, 0], [0.1, 0, 0, 4], [0.2, 0, 0, -4], [0.3, 0, 0, 0], [1.2, 0, 0, 0]]),
                            track("Lid", "rotation", [[0, 0, 0, 0], [0.15, -8, 0, 0], [0.3, 0, 0, 0], [1.2, 0, 0, 0]])])])],
        children=kids)])


# The combat floor is deep in every theme: the enemies and their bullets are bright, and they
# must stand out 3:1 against it (CombatSightTest measures it); the banks beside it stay bright.
THEMES = {
    "glass": {"prefix": "GlassBlock", "end": "GlassBlock_end", "ground": "#1c3c23", "stripe": "#23472a",
              "edge": "#5aa844", "side": "#4f9a3c", "rail": "#8a5a32", "railCap": "#b07a45"},
    "sea": {"prefix": "HaidiBlock", "end": "HaiddiBlock_end", "ground": "#0e3142", "stripe": "#133a4d",
            "edge": "#43b8a8", "side": "#2f8f8a", "rail": "#d9c896", "railCap": "#f0dfae"},
    "desert": {"prefix": "ShamoBlock", "end": "ShamoBlock_end", "ground": "#55301e", "stripe": "#613824",
               "edge": "#d08f4c", "side": "#b8753f", "rail": "#c98f4f", "railCap": "#e2b06a"},
}


def tree(name, rng, x, z):
    h = rng.uniform(2.5, 4.0)
    c = rng.choice(["#3fa34d", "#58b848", "#2f8f45"])
    crown = (part(name + "Leaves", "cone", (2.4, 3.0, 2.4), c, (0, h + 1.2, 0), segments=7) if rng.random() < 0.5
             else part(name + "Leaves", "sphere", (2.6, 2.4, 2.6), c, (0, h + 0.9, 0)))
    return node(name, (x, 0, z), (0, rng.uniform(0, 360), 0), children=[
        part(name + "Trunk", "cylinder", (0.45, h, 0.45), "#8a5a32", (0, h / 2, 0)), crown])


def coral(name, rng, x, z):
    c = rng.choice(["#ff7a8a", "#ff9f43", "#b86bff", "#ff5fae"])
    kids = [part(name + "Stem", "cylinder", (0.5, 2.2, 0.5), c, (0, 1.1, 0))]
    for i in range(3):
        a = i * 2.1 + rng.uniform(0, 1)
        kids.append(part(name + "Arm%d" % i, "capsule", (0.35, 1.4, 0.35), c,
                         (0.45 * math.cos(a), 1.6 + 0.3 * i, 0.45 * math.sin(a)), (math.degrees(math.sin(a)) * 0.5, 0, 30 * math.cos(a))))
    kids.append(part(name + "Bulb", "sphere", (0.7, 0.7, 0.7), "#ffe0ea", (0, 2.4, 0)))
    return node(name, (x, 0, z), children=kids)


def weed(name, rng, x, z):
    h = rng.uniform(2.0, 3.5)
    return node(name, (x, 0, z), (0, 0, rng.uniform(-8, 8)), children=[
        part(name + "Blade%d" % i, "capsule", (0.25, h - 0.4 * i, 0.25), "#2fbf6a", (0.3 * i - 0.3, (h - 0.4 * i) / 2, 0),
             (0, 0, 8 * (i - 1))) for i in range(3)])


def rock(name, rng, x, z, color):
    s = rng.uniform(0.8, 1.8)
    return part(name, "box", (s * 1.4, s, s * 1.2), color, (x, s * 0.4, z), (rng.uniform(-10, 10), rng.uniform(0, 90), rng.uniform(-10, 10)))


def desert_cactus(name, rng, x, z):
    h = rng.uniform(2.0, 3.2)
    return node(name, (x, 0, z), children=[
        part(name + "Trunk", "capsule", (0.6, h, 0.6), "#4fae5a", (0, h / 2, 0)),
        part(name + "Arm", "capsule", (0.35, 1.0, 0.35), "#45a050", (0.45, h * 0.6, 0), (0, 0, -35))])


DUNE_SAND = ["#e9b36c", "#dc9f5a", "#f0bf78"]


def desert_backdrop(tag, length, inner, top=-0.05):
    """Sand flats with low dunes on both sides of a desert block, from `inner` outwards, so the
    desert is not a bare horizon. Its own random stream keeps the rest of the dressing as it was."""
    rng = random.Random("dunes:" + tag)
    out = []
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        out.append(part("%sSand%s" % (tag, s), "box", (length, 0.4, 90), "#dca261",
                        (length / 2, top - 0.2, side * (inner + 45))))
        x = rng.uniform(0, 12)
        i = 0
        while x < length:
            w, h, d = rng.uniform(16, 30), rng.uniform(3.5, 8), rng.uniform(9, 16)
            z = side * (inner + d / 2 + rng.uniform(3, 40))
            # Sunk to a third of its height: a crest, never a floating ball.
            out.append(part("%sDune%s%d" % (tag, s, i), "sphere", (w, h * 1.5, d), rng.choice(DUNE_SAND),
                            (min(x, length - 2), top - h * 0.3, z), (0, rng.uniform(-25, 25), 0)))
            x += rng.uniform(14, 26)
            i += 1
    return out


HORIZON = {
    "glass": {"hill": ["#4f9e5e", "#5aa86a", "#468f60"], "cap": "#e8f4ff", "base": "#7cc06a"},
    "sea": {"hill": ["#1f6f78", "#2a7f86", "#246a80"], "cap": "#5fc0b8", "base": "#2f8f8a"},
    "desert": {"hill": ["#c97a45", "#b8683c", "#d98c52"], "cap": "#e8b070", "base": "#dca261"},
}


def horizon(theme, tag, length):
    """Far scenery beside a block, 50 to 100 out on both sides: mountains in the forest, reef
    spires under the sea, mesas in the desert. It fills the sky behind the menu's runner and the
    buff choice with the theme's distance and a horizon. Its own random stream keeps the rest of
    the dressing as it was."""
    rng = random.Random("horizon:" + theme + tag)
    t = HORIZON[theme]
    out = []
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        x = rng.uniform(0, length / 2)
        i = 0
        while x < length:
            z = side * rng.uniform(55, 95)
            h = rng.uniform(22, 42)
            w = rng.uniform(26, 44)
            c = rng.choice(t["hill"])
            n = "%sFar%s%d" % (tag, s, i)
            if theme == "glass":
                yaw = rng.uniform(0, 90)
                out.append(part(n, "cone", (w, h, w * 0.8), c, (x, h / 2 - 1, z), (0, yaw, 0), segments=6))
                # The snow: the top 30 % of the same cone, a little wider so it covers it.
                out.append(part(n + "Cap", "cone", (w * 0.31, h * 0.3, w * 0.8 * 0.31), t["cap"],
                                (x, h - 1 - h * 0.15 + 0.05, z), (0, yaw, 0), segments=6))
            elif theme == "sea":
                out.append(part(n, "capsule", (w * 0.35, h * 1.2, w * 0.35), c, (x, h * 0.45, z),
                                (0, 0, rng.uniform(-8, 8))))
                out.append(part(n + "Side", "capsule", (w * 0.25, h * 0.7, w * 0.25), c, (x + w * 0.3, h * 0.25, z - side * 4)))
            else:
                out.append(part(n, "box", (w, h * 0.6, w * 0.7), c, (x, h * 0.3 - 1, z), (0, rng.uniform(-20, 20), 0)))
                out.append(part(n + "Top", "box", (w * 0.8, 2, w * 0.55), t["cap"], (x, h * 0.6 - 0.5, z)))
            x += rng.uniform(18, 30)
            i += 1
        out.append(part("%sFarBase%s" % (tag, s), "box", (length, 0.5, 60), t["base"], (length / 2, -1.2, side * 70)))
    return out


def decor(theme, rng, x0, length, tag):
    out = []
    for side in (-1, 1):
        x = x0 + rng.uniform(1, 4)
        i = 0
        while x < x0 + length - 1:
            z = side * rng.uniform(BLOCK_WIDTH / 2 + 1.5, BLOCK_WIDTH / 2 + 6)
            name = "%s%s%d" % (tag, "L" if side < 0 else "R", i)
            roll = rng.random()
            if theme == "glass":
                out.append(tree(name, rng, x, z) if roll < 0.7 else rock(name, rng, x, z, "#a9a9a0"))
            elif theme == "sea":
                out.append(coral(name, rng, x, z) if roll < 0.45 else weed(name, rng, x, z) if roll < 0.85
                           else rock(name, rng, x, z, "#5f8f94"))
            else:
                out.append(desert_cactus(name, rng, x, z) if roll < 0.35 else rock(name, rng, x, z, rng.choice(["#c9743f", "#a85f36"])))
            x += rng.uniform(3.5, 7)
            i += 1
    return out


def ground(theme, name, length, variant):
    t = THEMES[theme]
    top_mat = {"_OffsetFactor": 0, "_OffsetUnits": 0}
    kids = [part(name + "_Top", "box", (length, 2, BLOCK_WIDTH), t["ground"], (length / 2, -1, 0), mat=top_mat)]
    stripes = 4 if variant == 1 else 2 if variant == 2 else 3
    for i in range(stripes):
        x = (i + 0.5) * length / stripes
        kids.append(part(name + "_Stripe%d" % i, "box", (length / stripes * 0.45, 0.04, BLOCK_WIDTH - 2), t["stripe"], (x, 0.01, 0)))
    for side in (-1, 1):
        kids.append(part(name + ("_EdgeL" if side < 0 else "_EdgeR"), "box", (length, 0.5, 0.8), t["edge"],
                         (length / 2, 0.0, side * (BLOCK_WIDTH / 2 - 0.4))))
        kids.append(part(name + ("_SideL" if side < 0 else "_SideR"), "box", (length, 1.5, 8), t["side"],
                         (length / 2, -1.4, side * (BLOCK_WIDTH / 2 + 4))))
    kids.append(part(name + "_Under", "box", (length, 6, BLOCK_WIDTH), t["side"], (length / 2, -5, 0)))
    # The solid floor: its top face is y 0, where the player's feet run.
    return node(name, comps=[box_col((length, 2, BLOCK_WIDTH), center=(length / 2, -1, 0))], children=kids)


def rails(theme, length):
    """Solid rails along both sides of a combat or end block, end to end, so a chain of blocks is
    walled without a gap. They stand on their own layer, which meets only the player's: enemies,
    their jumps and every bullet pass as if they were not there. Kept off the first child so the
    floor stays the piece whose material takes the running offset."""
    t = THEMES[theme]
    kids = []
    for side in (-1, 1):
        tag = "Rail" + ("L" if side < 0 else "R")
        bar = [part(tag + "_Bar", "box", (length, 0.9, RAIL_THICK), t["rail"], (length / 2, 0.45, 0)),
               part(tag + "_Cap", "box", (length, 0.15, RAIL_THICK + 0.1), t["railCap"], (length / 2, 0.95, 0))]
        bar += [part(tag + "_Post%d" % i, "box", (0.5, 1.3, RAIL_THICK + 0.1), t["rail"], (x, 0.65, 0))
                for i, x in enumerate(range(5, int(length), 10))]
        kids.append(node(tag, (0, 0, side * RAIL_Z), layer=LAYER_RAIL,
                         comps=[box_col((length, RAIL_WALL, RAIL_THICK), center=(length / 2, RAIL_WALL / 2, 0))],
                         children=bar))
    return node("Rails", children=kids)


def combat_block(theme, n):
    t = THEMES[theme]
    name = "%s_0%d" % (t["prefix"], n)
    rng = random.Random(n * 7919 + len(theme) * 104729)
    kids = [ground(theme, name + "_Ground", BLOCK_LENGTH, n),
            node("beginPos"), node("endPos", (BLOCK_LENGTH, 0, 0)), rails(theme, BLOCK_LENGTH),
            node("Decor", (0, SIDE_TOP, 0), children=decor(theme, rng, 0, BLOCK_LENGTH, "D")),
            node("Horizon", children=horizon(theme, name, BLOCK_LENGTH))]
    if theme == "desert":
        kids.append(node("Dunes", children=desert_backdrop(name, BLOCK_LENGTH, BLOCK_WIDTH / 2 + 8, top=SIDE_TOP)))
    if theme == "sea":
        kids.append(node("LightShafts", children=[
            part("Shaft%d" % i, "box", (1.5, 30, 0.2), "#d8fff6", (8 + 12 * i, 14, rng.uniform(-6, 6)), (0, 0, 20),
                 mat={"_MainColor": "#ffffff30", "transparent": True, "unlit": True}) for i in range(3)]))
    return name, node(name, children=kids)


def finish_gate(theme):
    t = THEMES[theme]
    check = []
    for i in range(8):
        check.append(part("Flag%d" % i, "box", (0.2, 1.2, BLOCK_WIDTH / 8), "#ffffff" if i % 2 else "#222230",
                          (0, 7.2, -BLOCK_WIDTH / 2 + (i + 0.5) * BLOCK_WIDTH / 8)))
    return node("FinishGate", (FINISH_X, 0, 0), children=[
        part("PostL", "cylinder", (0.8, 8, 0.8), t["edge"], (0, 4, -BLOCK_WIDTH / 2 + 0.5)),
        part("PostR", "cylinder", (0.8, 8, 0.8), t["edge"], (0, 4, BLOCK_WIDTH / 2 - 0.5)),
        part("Banner", "box", (0.3, 1.6, BLOCK_WIDTH), "#ffd23f", (0, 7.2, 0))] + check)


def end_block(theme):
    t = THEMES[theme]
    name = t["end"]
    rng = random.Random(len(theme) * 31337)
    coins = [include("prefabs/coin", name="coin_%d" % (i + 1), pos=(6 + 4 * i, 1.2, 0)) for i in range(11)]
    kids = [ground(theme, name + "_Ground", END_LENGTH, 2), node("beginPos"), node("endPos", (END_LENGTH, 0, 0)),
            rails(theme, END_LENGTH)] + coins + [
        node("SegEnd", (FINISH_X, 0, 0), comps=[box_col((2, 10, BLOCK_WIDTH), center=(0, 5, 0), trigger=True)]),
        finish_gate(theme), node("Decor", (0, SIDE_TOP, 0), children=decor(theme, rng, 0, END_LENGTH, "E")),
        node("Horizon", children=horizon(theme, name, END_LENGTH))]
    if theme == "desert":
        kids.append(node("Dunes", children=desert_backdrop(name, END_LENGTH, BLOCK_WIDTH / 2 + 8, top=SIDE_TOP)))
    return name, node(name, children=kids)


def build():
    out = {
        "prefabs/coin": coin(), "prefabs/heart": heart(), "prefabs/EneryCore": enery_core(),
        "prefabs/mushroom": mushroom(), "prefabs/RedLine": red_line(),
        # The colours of the shop's chest pictures (tools/pictures/folder_shopView.py).
        "prefabs/normalChest": chest("normalChest", "#bb8347", "#c8ccd2"),
        "prefabs/niceChest": chest("niceChest", "#a366e8", "#ffd24a", star="#fff27a"),
    }
    for theme in THEMES:
        for n in (1, 2, 3):
            name, block = combat_block(theme, n)
            out["prefabs/maps/" + name] = block
        name, block = end_block(theme)
        out["prefabs/maps/" + name] = block
    return out
