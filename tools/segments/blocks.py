"""The building blocks of a parkour segment, laid along +x from a cursor.

Every block returns the prefab nodes it adds; all of them become direct children of the
segment's root (the segment builder moves direct children, and the moving parts' beginPos and
aimPos are world positions it shifts with them). See assets/README.md, "Parkour segments".
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "prefabs"))

from common import *  # noqa: E402,F401
import world  # noqa: E402

TRACK_WIDTH = 14   # the parkour track; steering across it takes a third of a second
LANE = 3.5         # the two halves' middles
# Read at a glance: what hurts is red with near-black and white (obstacles and every trap);
# what launches or speeds up is blue and cyan (mushrooms, speed arrows); what helps is
# yellow and pink (coins, hearts). No other object of the track uses these.
HAZARD = "#e8452c"
HAZARD_DARK = "#3a1410"
HAZARD_ALT = "#c4162a"
HAZARD_BAND = "#ffffff"

PREFIX = {"glass": "GlassBlock", "sea": "HaidiBlock", "desert": "ShamoBlock"}
PALETTE = {
    "glass": {"top": "#7ccf5a", "stripe": "#92dc6c", "edge": "#5aa844", "side": "#4f9a3c", "under": "#6b4a2a"},
    "sea": {"top": "#279486", "stripe": "#30a595", "edge": "#f0dfae", "side": "#1f6f6c", "under": "#1b4f55"},
    "desert": {"top": "#f2c27a", "stripe": "#e8ae62", "edge": "#d08f4c", "side": "#b8753f", "under": "#8f5a33"},
}


class Builder:
    """The cursor and counters of one segment."""

    def __init__(self, theme, seed):
        self.theme = theme
        self.x = 0.0
        self.nodes = []
        self.count = {}
        self.rng = random.Random(seed)

    def name(self, kind):
        n = self.count.get(kind, 0) + 1
        self.count[kind] = n
        return "%s_%d" % (kind, n)

    def add(self, n):
        self.nodes.append(n)
        return n


def ground_node(b, name, length, width, z=0.0, x=None):
    """A solid piece of track whose top face is y 0; its name carries the theme's word."""
    p = PALETTE[b.theme]
    x0 = b.x if x is None else x
    kids = [part(name + "_Top", "box", (length, 2, width), p["top"], (length / 2, -1, 0),
                 mat={"_OffsetFactor": 0, "_OffsetUnits": 0})]
    stripes = max(1, int(length // 12))
    for i in range(stripes):
        kids.append(part(name + "_Stripe%d" % i, "box", (length / stripes * 0.45, 0.04, width - 1.5), p["stripe"],
                         ((i + 0.5) * length / stripes, 0.01, 0)))
    for side in (-1, 1):
        kids.append(part(name + ("_EdgeL" if side < 0 else "_EdgeR"), "box", (length, 0.4, 0.6), p["edge"],
                         (length / 2, 0.05, side * (width / 2 - 0.3))))
    kids.append(part(name + "_Under", "box", (length, 5, width * 0.9), p["under"], (length / 2, -4.5, 0)))
    return node(name, (x0, 0, z), comps=[box_col((length, 2, width), center=(length / 2, -1, 0))], children=kids)


def decor_nodes(b, x0, length):
    if length < 6:
        return []
    out = []
    tag = b.name("Decor")
    kids = world.decor(b.theme, b.rng, 0, length, tag)
    # Pull the dressing in towards the narrower track, still well off it.
    for k in kids:
        pos = k.get("position", [0, 0, 0])
        pos[2] = math.copysign(abs(pos[2]) - 4.5, pos[2])
        k["position"] = r(pos)
    if b.theme == "desert":
        # Past the rails and the pulled-in dressing, level with the track.
        kids += world.desert_backdrop(tag, length, TRACK_WIDTH / 2 + 1.5)
    out.append(node(tag, (x0, 0, 0), children=kids))
    if b.theme == "sea":
        out.append(node(b.name("Shafts"), (x0, 0, 0), children=[
            part("Shaft%d" % i, "box", (1.5, 30, 0.2), "#d8fff6", (10 + 40 * i, 14, b.rng.choice((-1, 1)) * b.rng.uniform(11, 16)), (0, 0, 20),
                 mat={"_MainColor": "#ffffff30", "transparent": True, "unlit": True}) for i in range(int(length // 40))]))
    return out


FENCE = {"glass": ("#8a5a32", "#b07a45"), "desert": ("#c98f4f", "#e2b06a"), "sea": ("#d9c896", "#f0dfae")}


def fence(b, x0, length):
    """Low solid rails along both edges of full-width track (a `fence` line turns them on):
    the runner cannot leave the track there, so a fall happens only at a gap, a bridge or a
    rising piece, where the description keeps ground for the respawn."""
    dark, light = FENCE[b.theme]
    name = b.name("Fence")
    kids = []
    for side in (-1, 1):
        tag = name + ("_L" if side < 0 else "_R")
        z = side * (TRACK_WIDTH / 2 + 0.3)
        rail = [part(tag + "_Rail", "box", (length, 0.9, 0.6), dark, (length / 2, 0.45, 0)),
                part(tag + "_Cap", "box", (length, 0.15, 0.7), light, (length / 2, 0.95, 0))]
        if b.theme == "glass":
            rail += [part(tag + "_Post%d" % i, "box", (0.5, 1.3, 0.7), dark, (x, 0.65, 0))
                     for i, x in enumerate(range(4, int(length) - 1, 10))]
        kids.append(node(tag, (0, 0, z), comps=[box_col((length, 1.2, 0.6), center=(length / 2, 0.6, 0))],
                         children=rail))
    return b.add(node(name, (x0, 0, 0), children=kids))


# --- blocks that lay track (they move the cursor) ----------------------------------------

def ground(b, length, width=TRACK_WIDTH, decor=True):
    b.add(ground_node(b, b.name(PREFIX[b.theme]), length, width))
    if getattr(b, "fence", False):
        fence(b, b.x, length)
    if decor:
        for n in decor_nodes(b, b.x, length):
            b.add(n)
    b.x += length


def gap(b, length, mushroom=5, z=0, arc=True):
    """A gap in the track; the mushroom sits `mushroom` before it in lane z, coins show the jump."""
    m = b.add(include("prefabs/mushroom", name=b.name("mushroom"), pos=(b.x - mushroom, 0, z)))
    if arc:
        take_off = b.x - mushroom
        coins_on = []
        for i in range(5):
            t = (i + 1) / 6.0
            coins_on.append((take_off + 40 * t, 1.2 + 12 * 4 * t * (1 - t), z))
        coin_group(b, coins_on)
    b.x += length
    return m


def bridge(b, length, width=5, bend=0.0):
    """A narrow strip over a gap; with bend, its middle third steps sideways by `bend`."""
    if bend == 0:
        b.add(ground_node(b, b.name(PREFIX[b.theme] + "Bridge"), length, width))
    else:
        third = length / 3.0
        b.add(ground_node(b, b.name(PREFIX[b.theme] + "Bridge"), third, width))
        b.add(ground_node(b, b.name(PREFIX[b.theme] + "Bridge"), third + width, width, z=bend, x=b.x + third - width / 2))
        b.add(ground_node(b, b.name(PREFIX[b.theme] + "Bridge"), third, width, x=b.x + 2 * third))
    b.x += length


def rise(b, length, pieces=3, switch=70, time=500):
    """Track pieces that rise out of the depth into place as the player comes near
    (ObjOnceMove); they arrive well before the player does."""
    step = length / pieces
    for i in range(pieces):
        x = b.x + i * step
        n = ground_node(b, b.name(PREFIX[b.theme] + "Rise"), step, TRACK_WIDTH, x=x)
        n["position"] = r([x, -12, 0])
        n.setdefault("components", []).append(component(
            "ObjOnceMove", beginPos=[x, -12, 0], aimPos=[x, 0, 0], moveTime=time, switchDis=float(switch + i * step)))
        b.add(n)
    b.x += length


def slider(b, length, width=5, travel=6.0, time=1400, stay=300, plate=12.0):
    """A narrow static bridge over a gap with a platform sliding to and fro beside it
    (ObjLoopMove), carrying a line of coins for whoever steps over."""
    bridge(b, length, width=width)
    x = b.x - length + (length - plate) / 2
    z0, z1 = width / 2 + 3, width / 2 + 3 + travel
    n = ground_node(b, b.name(PREFIX[b.theme] + "Slider"), plate, 5, z=z0, x=x)
    n.setdefault("components", []).append(component(
        "ObjLoopMove", beginPos=[x, 0, z0], aimPos=[x, 0, z1], moveTime=time, stayTime=stay))
    n.setdefault("children", []).extend(
        [dict(world.coin(), name="coin_%d" % (i + 1), position=r([2 + 4 * i, 1.2, 0]),
              components=world.coin().get("components", []) + [component("TrackPickupSc", isHeart=False, coinNum=1)])
         for i in range(int(plate // 4))])
    b.add(n)


def slalom(b, count, spacing=26, size=6.0, first=-1):
    """Obstacles alternating left and right on a stretch of track, one every `spacing`."""
    length = count * spacing + spacing
    start = b.x
    ground(b, length)
    side = first
    for i in range(count):
        obstacle(b, start + spacing * (i + 1), side * (TRACK_WIDTH / 2 - size / 2), size)
        side = -side


# --- things placed on the track (at the cursor plus dx; they do not move it) -------------

def obstacle(b, x, z, size=6.0, height=2.4):
    """A static hazard: a hurting trigger named "Obstacles…" in warm colours with a dark rim."""
    name = b.name("Obstacles")
    kids = [part(name + "_Rim", "box", (1.9, 0.5, size + 0.3), HAZARD_DARK, (0, 0.25, 0)),
            part(name + "_Body", "box", (1.6, height, size), HAZARD, (0, height / 2 + 0.2, 0)),
            part(name + "_Band", "box", (1.65, 0.35, size + 0.05), HAZARD_BAND, (0, height * 0.7, 0))]
    for i in range(int(size // 2)):
        kids.append(part(name + "_Spike%d" % i, "cone", (0.7, 0.9, 0.7), HAZARD_DARK,
                         (0, height + 0.6, -size / 2 + 1 + 2 * i)))
    return b.add(node(name, (x, 0, z), comps=[box_col((1.6, height + 1, size), center=(0, (height + 1) / 2, 0), trigger=True)],
                      children=kids))


def coin_group(b, points):
    group = b.name("Coins")
    kids = []
    for i, (x, y, z) in enumerate(points):
        c = world.coin()
        c["name"] = "coin_%d" % (i + 1)
        c["position"] = r([x - points[0][0], y, z])
        c["components"] = c.get("components", []) + [component("TrackPickupSc", isHeart=False, coinNum=1)]
        kids.append(c)
    return b.add(node(group, (points[0][0], 0, 0), children=kids))


def coins(b, count, z=0.0, dx=0.0, spacing=4.0, y=1.2):
    return coin_group(b, [(b.x + dx + i * spacing, y, z) for i in range(count)])


def heart(b, z=0.0, dx=0.0):
    h = world.heart()
    h["name"] = b.name("heart")
    h["position"] = r([b.x + dx, 1.4, z])
    h["components"] = h.get("components", []) + [component("TrackPickupSc", isHeart=True, coinNum=0)]
    return b.add(h)


def arrow(b, z=0.0, dx=0.0):
    """A speed arrow: a flat trigger named "ArrowSpeed…" with glowing chevrons."""
    name = b.name("ArrowSpeed")
    kids = [part(name + "_Pad", "box", (4, 0.08, 4), "#1d5fd1", (0, 0.05, 0), mat={"_Brightness": 0.1})]
    # Two chevrons pointing along the run: each arm slants from the outside back to the
    # middle front.
    for i in range(2):
        for side in (-1, 1):
            kids.append(part(name + "_Chev%d%s" % (i, "L" if side < 0 else "R"), "box", (1.5, 0.1, 0.45), "#7ff0ff",
                             (-0.8 + 1.5 * i, 0.12, side * 0.45), (0, side * 32, 0), mat={"unlit": True}))
    return b.add(node(name, (b.x + dx, 0, z), comps=[box_col((4, 2, 4), center=(0, 1, 0), trigger=True)], children=kids))


def _hurt_child(name, size, center=(0, 0, 0)):
    return node("Obstacles", comps=[box_col(size, center=center, trigger=True)])


def spiked_ball(name, radius):
    kids = [part(name + "_Ball", "sphere", (radius * 2,) * 3, HAZARD_ALT)]
    for i in range(6):
        a = i * math.pi / 3
        kids.append(part(name + "_Spike%d" % i, "cone", (0.5, 0.9, 0.5), HAZARD_DARK,
                         (math.cos(a) * radius, 0, math.sin(a) * radius), (0, -math.degrees(a), -90)))
    return kids


def trap(b, kind, z=LANE, dx=0.0, switch=60, time=500, stay=400, travel=8.0):
    """The six traps. Once-moving ones start when the player is `switch` away and take `time`
    ms, so they show themselves well before they can hit."""
    x = b.x + dx
    name = b.name("Trap%d" % kind)
    if kind == 1:  # a spiked ball that slides in from the side, spinning
        begin, aim = [x, 1.2, math.copysign(TRACK_WIDTH / 2 + 5, z)], [x, 1.2, z]
        comp = component("trap_1", beginPos=begin, aimPos=aim, moveTime=time, switchDis=float(switch))
        kids = spiked_ball(name, 1.1) + [_hurt_child(name, (2.4, 2.4, 2.4))]
    elif kind == 2:  # a spinning saw sweeping one half of the track
        begin, aim = [x, 1.2, z - travel / 4], [x, 1.2, z + travel / 4]
        comp = component("trap_2", beginPos=begin, aimPos=aim, moveTime=time * 2, stayTime=stay)
        kids = [part(name + "_Saw", "cylinder", (2.6, 0.3, 2.6), HAZARD, (0, 0, 0), (90, 0, 0), segments=10),
                part(name + "_Hub", "sphere", (0.8, 0.8, 0.8), HAZARD_DARK)] + [_hurt_child(name, (2.6, 2.6, 0.6))]
    elif kind == 3:  # a bar spinning in place over one half
        begin = aim = None
        comp = component("trap_3")
        kids = [part(name + "_Post", "cylinder", (0.6, 1.6, 0.6), HAZARD_DARK, (0, 0.8, 0)),
                part(name + "_Bar", "box", (0.5, 0.5, 5.5), HAZARD, (0, 1.4, 0)),
                node("Obstacles", comps=[box_col((0.8, 1.2, 5.5), center=(0, 1.4, 0), trigger=True)])]
    elif kind == 4:  # a wheel that starts rolling in and out when the player comes near
        begin, aim = [x, 1.5, math.copysign(TRACK_WIDTH / 2 + 4, z)], [x, 1.5, z]
        comp = component("trap_4", beginPos=begin, aimPos=aim, moveTime=time, stayTime=stay, switchDis=float(switch))
        kids = [part(name + "_Wheel", "cylinder", (3, 0.8, 3), HAZARD_ALT, rot=(90, 0, 0), segments=10),
                part(name + "_Spoke", "box", (2.8, 0.3, 0.9), HAZARD_DARK)] + [_hurt_child(name, (3, 3, 1))]
    elif kind == 5:  # a boulder rolling towards the runner
        begin, aim = [x, 1.5, z], [x - travel * 5, 1.5, z]
        comp = component("trap_5", beginPos=begin, aimPos=aim, moveTime=time * 3, switchDis=float(switch + 20))
        kids = [part(name + "_Rock", "sphere", (3, 3, 3), HAZARD_ALT),
                part(name + "_Band", "torus", (3.1, 3.1, 3.1), HAZARD_DARK, rot=(90, 0, 0), tubeRadius=0.2)] + \
               [_hurt_child(name, (2.8, 2.8, 2.8))]
    elif kind == 6:  # a crusher dropping from above onto one half; its shadow shows where
        begin, aim = [x, 12, z], [x, 1.2, z]
        comp = component("trap_6", beginPos=begin, aimPos=aim, moveTime=time, switchDis=float(switch))
        kids = [part(name + "_Block", "box", (3, 2.4, 5), HAZARD, (0, 0, 0)),
                part(name + "_Teeth", "box", (3.1, 0.4, 5.1), HAZARD_DARK, (0, -1.2, 0))] + \
               [_hurt_child(name, (3, 2.4, 5))]
        b.add(part(b.name("TrapShadow"), "cylinder", (4, 0.05, 5), "#000000", (x, 0.05, z),
                   mat={"_MainColor": "#00000055", "transparent": True, "unlit": True}))
    else:
        raise ValueError("no trap %r" % kind)
    pos = [x, 1.4, z] if begin is None else begin
    return b.add(node(name, pos, comps=[comp], children=kids))


def markers(b):
    b.nodes.insert(0, node("beginPos"))
    b.add(node("endPos", (b.x, 0, 0)))
