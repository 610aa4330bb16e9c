"""Effects, thrown weapons, skills and enemy bullets: short animated primitives with alpha."""
import math

from common import *


def glow(color, alpha="cc"):
    return {"_MainColor": "#ffffff" + alpha, "unlit": True, "transparent": True}


def fx(name, children, states, layer=None, comps=None):
    return node(name, layer=layer, comps=(comps or []) + [animator(states, default="play")], children=children)


def burst(name, color, count=6, length=0.9, size=0.12, duration=0.35):
    rays = [part("Ray%d" % i, "box", (size, size, length), color, (0, 0, 0), (0, i * 180 / count, 0), mat=glow(color))
            for i in range(count)]
    rays.append(part("Ray%d" % count, "box", (size, length, size), color, mat=glow(color)))
    core = part("Flash", "sphere", (0.5, 0.5, 0.5), "#ffffff", mat=glow("#ffffff"))
    return fx(name, [node("Spark", children=rays + [core])], [
        state("play", duration, [track("Spark", "scale", [[0, 0.3, 0.3, 0.3], [duration * 0.45, 1.4, 1.4, 1.4],
                                                          [duration, 0, 0, 0]]),
                                 track("Spark", "rotation", [[0, 0, 0, 0], [duration, 0, 40, 0]]),
                                 track("Flash", "scale", [[0, 1, 1, 1], [duration, 0, 0, 0]])], loop=False)])


def ring_fx(name, color, size, duration, rise=0.0, loop=False, count=1):
    rings = []
    tracks = []
    for i in range(count):
        n = "Ring%d" % i
        rings.append(part(n, "torus", (size, size, size), color, (0, 0.05, 0), mat=glow(color, "bb"), tubeRadius=0.08))
        d0 = duration * i / max(count, 1) * 0.5
        # One-shot rings end at nothing, so an effect left alive past its clip shows nothing.
        tracks.append(track(n, "scale", [[0, 0.2, 0.2, 0.2], [d0, 0.2, 0.2, 0.2], [duration * 0.85, 1.4, 1.4, 1.4],
                                         [duration, 0, 0, 0]]))
        if rise:
            tracks.append(track(n, "position", [[0, 0, 0.05, 0], [d0, 0, 0.05, 0], [duration, 0, rise, 0]]))
    return rings, tracks


def effects():
    out = {}
    aura, _ = ring_fx("Fx_buff", "#ffd95a", 1.8, 1.0)
    sparks = [part("Mote%d" % i, "sphere", (0.16, 0.16, 0.16), "#fff2a8",
                   (0.8 * math.cos(i * 2.09), 0.4, 0.8 * math.sin(i * 2.09)), mat=glow("#fff2a8")) for i in range(3)]
    out["Fx_buff"] = fx("Fx_buff", [node("Aura", children=aura + sparks)], [
        state("play", 2.0, [spin("Aura", 2.0)] + [
            track("Mote%d" % i, "position", [[0, 0.8 * math.cos(i * 2.09), 0.2, 0.8 * math.sin(i * 2.09)],
                                              [2.0, 0.8 * math.cos(i * 2.09), 2.0, 0.8 * math.sin(i * 2.09)]])
            for i in range(3)])])

    bubble = part("ShieldBubble", "sphere", (3.0, 3.0, 3.0), "#7fd8ff", (0, 1.1, 0),
                  mat={"_MainColor": "#ffffff55", "transparent": True, "unlit": True, "doubleSided": True})
    band = part("ShieldBand", "torus", (3.1, 3.1, 3.1), "#c8f1ff", (0, 1.1, 0), (20, 0, 0), mat=glow("#c8f1ff", "99"),
                tubeRadius=0.05)
    out["Shield"] = fx("Shield", [bubble, band], [
        state("play", 2.5, [spin("ShieldBand", 2.5, base=(20, 0, 0)),
                            squash("ShieldBubble", 2.5, 0.03)])],
        layer=LAYER_PLAYER, comps=[sphere_col(1.5, center=(0, 1.1, 0), trigger=True)])

    rings, tr = ring_fx("Fx_resurrection", "#ffe27a", 2.2, 1.2, rise=3.0, count=3)
    pillar = part("Pillar", "cylinder", (1.2, 4.0, 1.2), "#fff6c9", (0, 2, 0), mat=glow("#fff6c9", "66"))
    out["Fx_resurrection"] = fx("Fx_resurrection", rings + [pillar], [
        state("play", 1.2, tr + [track("Pillar", "scale", [[0, 0.2, 1, 0.2], [0.4, 1, 1, 1], [1.2, 0, 1, 0]])], loop=False)])

    flames = [part("Flame%d" % i, "cone", (0.5 - 0.1 * i, 0.9 - 0.15 * i, 0.5 - 0.1 * i), c,
                   ((i - 1) * 0.25, 0.4, (i % 2) * 0.2 - 0.1), mat=glow(c))
              for i, c in enumerate(("#ff7a1f", "#ffb52e", "#ff4a1f"))]
    out["Fx_Skill_burn"] = fx("Fx_Skill_burn", flames, [
        state("play", 0.3, [track("Flame%d" % i, "scale", [[0, 1, 1, 1], [0.15, 1.1, 1.35 - 0.1 * i, 1.1], [0.3, 1, 1, 1]])
                            for i in range(3)])])

    out["Fx_Strike"] = burst("Fx_Strike", "#ffffff", length=1.3, size=0.16)
    out["Fx_strike_1"] = burst("Fx_strike_1", "#7fdcff", count=5, length=1.2, size=0.08)
    out["Fx_strike_2"] = burst("Fx_strike_2", "#ffa13a", count=8, length=1.0)
    out["Fx_strike_3"] = burst("Fx_strike_3", "#ff3b5c", count=4, length=1.4, size=0.1)

    plus = []
    for i in range(3):
        a = i * 2.09
        plus.append(node("Plus%d" % i, (0.7 * math.cos(a), 0.5, 0.7 * math.sin(a)), children=[
            part("PlusH%d" % i, "box", (0.4, 0.12, 0.12), "#5dff8a", mat=glow("#5dff8a")),
            part("PlusV%d" % i, "box", (0.12, 0.4, 0.12), "#5dff8a", mat=glow("#5dff8a"))]))
    rings, tr = ring_fx("Fx_Recovery", "#5dff8a", 1.8, 0.9)
    out["Fx_Recovery"] = fx("Fx_Recovery", plus + rings, [
        state("play", 0.9, tr + [track("Plus%d" % i, "position",
                                       [[0, 0.7 * math.cos(i * 2.09), 0.5, 0.7 * math.sin(i * 2.09)],
                                        [0.9, 0.7 * math.cos(i * 2.09), 2.5, 0.7 * math.sin(i * 2.09)]]) for i in range(3)],
              loop=False)])

    out["Fx_blood"] = fx("Fx_blood", [
        part("Orb", "sphere", (0.5, 0.5, 0.5), "#ff2a4a", mat=glow("#ff2a4a", "ff")),
        part("Halo", "sphere", (0.9, 0.9, 0.9), "#ff7a8a", mat=glow("#ff7a8a", "55")),
        part("Tail", "cone", (0.35, 0.8, 0.35), "#ff2a4a", (0, 0, -0.5), (-90, 0, 0), mat=glow("#ff2a4a", "88"))], [
        state("play", 0.4, [squash("Halo", 0.4, 0.2)])])

    rings, tr = ring_fx("Fx_toGround", "#e9dcc0", 1.6, 0.4)
    puffs = [part("Dust%d" % i, "sphere", (0.35, 0.25, 0.35), "#f1e7d0",
                  (0.6 * math.cos(i * 1.2566), 0.15, 0.6 * math.sin(i * 1.2566)), mat=glow("#f1e7d0", "aa"))
             for i in range(5)]
    out["Fx_toGround"] = fx("Fx_toGround", [node("Dust", children=rings + puffs)], [
        state("play", 0.4, tr + [grow("Dust", 0.4, (0.6, 0.6, 0.6), (1.5, 0.4, 1.5))], loop=False)])

    # The enemy's core tints the puffs with the dead enemy's colour (every other one lighter); the
    # burst is wide enough to read from the steep combat camera.
    bits = []
    bit_tracks = []
    for i in range(10):
        a = i * math.pi / 5
        c = "#c9b8ff" if i % 2 else "#ffffff"
        bits.append(part("Puff%d" % i, "sphere", (0.7, 0.7, 0.7), c, (0, 0.8, 0), mat=glow(c, "dd")))
        bit_tracks.append(track("Puff%d" % i, "position", [[0, 0, 0.8, 0], [0.5, 2.3 * math.cos(a), 1.6, 2.3 * math.sin(a)]]))
        bit_tracks.append(track("Puff%d" % i, "scale", [[0, 1, 1, 1], [0.25, 1.5, 1.5, 1.5], [0.6, 0, 0, 0]]))
    out["Fx_EnemyDeath"] = fx("Fx_EnemyDeath", bits, [state("play", 0.6, bit_tracks, loop=False)])

    # Streaks run along the effect's +x, which the player's turn of (0, 90, 0) points backwards.
    streaks = []
    streak_tracks = []
    for i in range(6):
        a = i * math.pi / 3
        y, z = 0.9 * math.sin(a), 0.9 * math.cos(a)
        streaks.append(part("Streak%d" % i, "box", (1.6, 0.06, 0.06), "#bff4ff", (0, y, z), mat=glow("#bff4ff", "aa")))
        streak_tracks.append(track("Streak%d" % i, "position", [[0, -0.5 + 0.2 * (i % 3), y, z], [0.25, 1.8, y, z]]))
    cone = part("Wind", "cone", (1.6, 1.8, 1.6), "#dffaff", (0.5, 0, 0), (0, 0, 90), mat=glow("#dffaff", "44"))
    out["Fx_charge"] = fx("Fx_charge", streaks + [cone], [state("play", 0.25, streak_tracks)])
    return {"prefabs/Fx/" + k: v for k, v in out.items()}


def star(name, points, color, edge, radius=0.55, hole="#333344"):
    blades = [part("Blade%d" % i, "box", (0.2, 0.05, radius * 2), color, rot=(0, i * 180 / points, 0),
                   children=[part("Tip%d" % i, "cone", (0.18, 0.3, 0.05), edge, (0, 0, radius), (90, 0, 0))])
              for i in range(points)]
    return blades + [part("Hub", "cylinder", (0.3, 0.08, 0.3), hole)]


def thrown(name, children, radius, spin_time=0.25):
    return node(name, layer=LAYER_PLAYER_BULLET, comps=[sphere_col(radius, trigger=True)], children=[
        node("mesh", comps=[animator([state("play", spin_time, [spin("", spin_time)])], default="play")], children=children)])


def knife(color, edge):
    return [part("Blade", "box", (0.14, 0.04, 0.9), edge, (0, 0, 0.25)),
            part("Point", "cone", (0.14, 0.3, 0.04), edge, (0, 0, 0.85), (90, 0, 0)),
            part("Guard", "box", (0.4, 0.08, 0.08), color, (0, 0, -0.2)),
            part("Grip", "cylinder", (0.1, 0.35, 0.1), color, (0, 0, -0.4), (90, 0, 0)),
            part("Ribbon", "box", (0.04, 0.02, 0.6), "#ff5a4e", (0, 0, -0.85))]


def weapons():
    out = {
        "feibiao_2-1": thrown("feibiao_2-1", star("s", 2, "#c9d3e6", "#ffffff"), 0.6),
        "feibiao_2-2": thrown("feibiao_2-2", star("s", 3, "#9ad0ff", "#e8f6ff"), 0.6),
        "feibiao_4-1": thrown("feibiao_4-1", star("s", 4, "#b7c2d6", "#ffffff"), 0.6),
        "feibiao_5-1": thrown("feibiao_5-1", star("s", 5, "#ffcf4a", "#fff3c4", 0.65), 0.7),
        "feibiao_1-4": thrown("feibiao_1-4", star("s", 4, "#d7dde8", "#ffffff", 0.45), 0.5, 0.2),
    }
    for name, col, edge in (("feidao_3-1", "#7a4a22", "#e6ecf5"), ("feidao_3-2", "#4a2a7a", "#c9f0ff")):
        out[name] = node(name, layer=LAYER_PLAYER_BULLET, comps=[capsule_col(0.3, 1.6, trigger=True, direction=2)],
                         children=[node("mesh", comps=[animator([state("play", 0.4, [
                             track("", "rotation", [[0, 0, 0, -8], [0.2, 0, 0, 8], [0.4, 0, 0, -8]])])], default="play")],
                                        children=knife(col, edge))])
    return {"prefabs/feidao/" + k: v for k, v in out.items()}


def fireball(name, core, flame, size, radius):
    tails = [part("Tail%d" % i, "cone", (size * (0.8 - 0.2 * i), size * (1.2 - 0.2 * i), size * (0.8 - 0.2 * i)), flame,
                  (0, 0, -size * (0.5 + 0.35 * i)), (-90, 0, 0), mat=glow(flame, "bb")) for i in range(3)]
    return node(name, layer=LAYER_PLAYER_BULLET, comps=[sphere_col(radius, trigger=True)], children=[
        node("mesh", comps=[animator([state("play", 0.3, [squash("Core", 0.3, 0.1), spin("Core", 0.3, axis=2)])], default="play")],
             children=[part("Core", "sphere", (size, size, size), core, mat={"unlit": True}),
                       part("Halo", "sphere", (size * 1.4, size * 1.4, size * 1.4), flame, mat=glow(flame, "66"))] + tails)])


def laser(name, color, wide=False, with_line=True):
    length = 75
    beam_kids = []
    if with_line:
        beam_kids.append(node("beam", comps=[line([(0, 0, 0), (0, 0, length)], 0.45, color, mat={"transparent": True})]))
        beam_kids.append(node("glow", comps=[line([(0, 0, 0), (0, 0, length)], 1.1, color[:7] + "55", mat={"transparent": True})]))
    else:
        beam_kids.append(part("beam", "box", (1.6, 1.6, length), color, (0, 0, length / 2), mat=glow(color, "aa")))
        beam_kids.append(part("core", "box", (0.6, 0.6, length), "#ffffff", (0, 0, length / 2), mat=glow("#ffffff", "dd")))
    # The beam runs along the object's +x: its mesh is turned so the lines' +z points there.
    children = [node("mesh", rot=(0, 90, 0), children=beam_kids)]
    if with_line:
        children.append(node("Fx", children=[
            part("sphereEnd", "sphere", (1.2, 1.2, 1.2), color, (length, 0, 0), mat=glow(color, "dd")),
            part("sphereStart", "sphere", (0.9, 0.9, 0.9), "#ffffff", mat=glow("#ffffff", "dd"))]))
    width = 2.0 if wide else 1.0
    return node(name, layer=LAYER_PLAYER_BULLET, children=children,
                comps=[box_col((length, width, width), center=(length / 2, 0, 0), trigger=True),
                       animator([state("play", 0.2, [track("Fx/sphereStart", "scale", [[0, 1, 1, 1], [0.1, 1.3, 1.3, 1.3], [0.2, 1, 1, 1]])]
                                       if with_line else [squash("mesh/core", 0.2, 0.15)])], default="play")])


def lightning(name, color, bolts):
    lines = [node("bolt%d" % i, comps=[line([(0, 0, 0), (0, 0, 10)], 0.35 - 0.08 * i, color if i == 0 else "#ffffff",
                                            mat={"transparent": True, "_MainTex": [0, 0]})]) for i in range(bolts)]
    return node(name, layer=LAYER_PLAYER_BULLET, children=[
        node("mesh", children=lines),
        node("Fx", children=[part("sphereEnd", "sphere", (1.0, 1.0, 1.0), color, mat=glow(color, "dd")),
                             part("sphereStart", "sphere", (0.7, 0.7, 0.7), "#ffffff", mat=glow("#ffffff", "dd"))])])


def skills():
    blades = []
    for i in range(4):
        blades.append(part("Blade%d" % i, "box", (0.5, 0.08, 1.3), "#d7dde8", (0, 0, 0), (0, i * 90 + 20, 0),
                           children=[part("Edge%d" % i, "cone", (0.5, 0.7, 0.08), "#ffffff", (0.1, 0, 0.95), (90, 0, 0))]))
    out = {
        "Skill_shoulijian": node("Skill_shoulijian", layer=LAYER_PLAYER_BULLET, comps=[sphere_col(1.3, trigger=True)], children=[
            node("mesh", comps=[animator([state("play", 0.15, [spin("", 0.15)])], default="play")],
                 children=blades + [part("Hub", "cylinder", (0.5, 0.12, 0.5), "#3a3a4a")])]),
        "Skill_huoqiu1": fireball("Skill_huoqiu1", "#ffd04a", "#ff6a1f", 0.9, 0.6),
        "Skill_huoqiu2": fireball("Skill_huoqiu2", "#e8f6ff", "#3aa6ff", 1.2, 0.8),
        "Skill_fireBall": fireball("Skill_fireBall", "#ffc2f0", "#b84aff", 0.8, 0.55),
    }
    rings = [part("Swirl%d" % i, "torus", (0.8 + 0.5 * i, 0.8 + 0.5 * i, 0.8 + 0.5 * i), "#d9f3ff", (0, 0.5 + 0.7 * i, 0),
                  mat=glow("#d9f3ff", "99"), tubeRadius=0.12) for i in range(5)]
    out["Skill_tornado"] = node("Skill_tornado", layer=LAYER_PLAYER_BULLET,
                                comps=[capsule_col(1.4, 4.0, center=(0, 2, 0), trigger=True)], children=[
        node("mesh", comps=[animator([state("play", 0.4, [spin("", 0.4)] + [
            track("Swirl%d" % i, "position", [[0, 0.1 * (i % 2), 0.5 + 0.7 * i, 0], [0.2, -0.1 * (i % 2), 0.5 + 0.7 * i, 0.1],
                                              [0.4, 0.1 * (i % 2), 0.5 + 0.7 * i, 0]]) for i in range(5)])], default="play")],
             children=rings)])
    out["Skill_laser1"] = laser("Skill_laser1", "#ff4a5a")
    out["Skill_laser2"] = laser("Skill_laser2", "#ffa12e")
    out["Skill_laser3"] = laser("Skill_laser3", "#ff3bd0", wide=True, with_line=False)
    out["Skill_laser4"] = laser("Skill_laser4", "#a46bff")
    out["Skill_lightning_1"] = lightning("Skill_lightning_1", "#7fdcff", 2)
    out["Skill_lightning_2"] = lightning("Skill_lightning_2", "#b49bff", 3)
    out["Skill_lightning_3"] = lightning("Skill_lightning_3", "#fff36b", 3)
    return {"prefabs/Skills/" + k: v for k, v in out.items()}


# Enemy bullets are drawn larger than their trigger sphere, so that each is some 15 px across
# or more from the combat camera at 540 x 960 (CombatSightTest); the sphere, and so the
# fight, stays as it was.
BULLET_SIGHT = 1.6
BIG_BULLET_SIGHT = 1.2  # the bombs, already large


def bullet(name, children, radius, states, seen=BULLET_SIGHT):
    return node(name, layer=LAYER_ENEMY_BULLET, comps=[sphere_col(radius, trigger=True)], children=[
        node("mesh", scale=seen, comps=[animator(states, default="play")], children=children)])


def bullets():
    pulse = [state("play", 0.4, [squash("Core", 0.4, 0.12)])]
    out = {}
    out["Bullet_1"] = bullet("Bullet_1", [part("Core", "sphere", (0.6, 0.6, 0.6), "#ffb494", mat={"unlit": True}),
                                          part("Halo", "sphere", (0.85, 0.85, 0.85), "#ffb08a", mat=glow("#ffb08a", "66"))], 0.35, pulse)
    out["Bullet_2"] = bullet("Bullet_2", [part("Core", "sphere", (0.5, 0.5, 0.5), "#e2b8ff", mat={"unlit": True}),
                                          part("Halo", "sphere", (0.75, 0.75, 0.75), "#e2c2ff", mat=glow("#e2c2ff", "66"))], 0.3, pulse)
    out["Bullet_3"] = bullet("Bullet_3", [part("Core", "cone", (0.3, 0.9, 0.3), "#4fcf3a", rot=(90, 0, 0), mat={"unlit": True}),
                                          part("Leaf", "sphere", (0.4, 0.06, 0.2), "#a8f08a", (0, 0, -0.3))], 0.35,
                             [state("play", 0.3, [spin("Core", 0.3, axis=2, base=(90, 0, 0))])])
    out["Bullet_4"] = bullet("Bullet_4", [part("Core", "sphere", (0.55, 0.55, 0.8), "#7ad0ff", mat=glow("#7ad0ff", "ee")),
                                          part("Shine", "sphere", (0.18, 0.18, 0.18), "#ffffff", (0.12, 0.14, 0.15), mat={"unlit": True})],
                             0.35, pulse)
    out["Bullet_5"] = bullet("Bullet_5", [part("Core", "capsule", (0.4, 1.1, 0.4), "#ffaaf0", rot=(90, 0, 0), mat={"unlit": True}),
                                          part("Halo", "capsule", (0.65, 1.4, 0.65), "#ffb0ee", rot=(90, 0, 0), mat=glow("#ffb0ee", "55"))],
                             0.4, [state("play", 0.2, [squash("Core", 0.2, 0.1)])])
    out["Bullet_6"] = bullet("Bullet_6", [part("Core", "sphere", (0.45, 0.45, 0.45), "#ffe23a", mat={"unlit": True}),
                                          part("Ring", "torus", (0.8, 0.8, 0.8), "#fff6b0", mat=glow("#fff6b0", "aa"), tubeRadius=0.06)],
                             0.35, [state("play", 0.3, [spin("Ring", 0.3, axis=0)])])
    out["Bullet_7"] = bullet("Bullet_7", [part("Core", "sphere", (0.45, 0.55, 0.45), "#e8b070", mat={"_Brightness": 0.2}),
                                          part("Tip", "cone", (0.2, 0.25, 0.2), "#5fbf3a", (0, 0.35, 0))], 0.3,
                             [state("play", 0.5, [spin("Core", 0.5, axis=0)])])
    fuse = [part("Fuse", "cylinder", (0.08, 0.3, 0.08), "#c9a46a", (0, 0.75, 0)),
            part("Spark", "sphere", (0.22, 0.22, 0.22), "#ffd84a", (0, 0.95, 0), mat=glow("#ffd84a", "ff"))]
    out["Bullet_8"] = bullet("Bullet_8", [part("Core", "sphere", (1.2, 1.2, 1.2), "#b4b4cc"),
                                          part("Cap", "cylinder", (0.4, 0.2, 0.4), "#8a8aa2", (0, 0.6, 0))] + fuse, 0.7,
                             [state("play", 0.3, [squash("Spark", 0.3, 0.4), squash("Core", 0.6, 0.05)])], seen=BIG_BULLET_SIGHT)
    spikes = [part("Stud%d" % i, "cone", (0.25, 0.35, 0.25), "#ffcf4a",
                   (0.7 * math.sin(a) * math.cos(b), 0.7 * math.cos(a), 0.7 * math.sin(a) * math.sin(b)),
                   (math.degrees(a), -math.degrees(b) + 90, 0))
              for i, (a, b) in enumerate([(0.0, 0.0), (1.57, 0.0), (1.57, 1.57), (1.57, 3.14), (1.57, 4.71), (3.14, 0.0)])]
    out["Bullet_9"] = bullet("Bullet_9", [part("Core", "sphere", (1.4, 1.4, 1.4), "#ff929e")] + spikes, 0.8,
                             [state("play", 0.8, [spin("Core", 0.8), squash("Core", 0.8, 0.06)])], seen=BIG_BULLET_SIGHT)
    return {"prefabs/bullets/" + k: v for k, v in out.items()}


def build():
    out = {}
    for f in (effects, weapons, skills, bullets):
        out.update(f())
    return out
