"""Helpers that build prefab nodes as plain dicts; see assets/README.md for the format."""

# Layers the models are put on; the game's layer matrix says which of them meet.
LAYER_WORLD = 0
LAYER_UI = 5
LAYER_PLAYER = 8
LAYER_ENEMY = 9
LAYER_PLAYER_BULLET = 10
LAYER_ENEMY_BULLET = 11
LAYER_PICKUP = 12
LAYER_RAIL = 13  # the combat floor's rails: they stop only the player's layer


def r(v, nd=4):
    """Rounds numbers so the JSON stays short and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x, nd) for x in v]
    if isinstance(v, float):
        v = round(v, nd)
        return int(v) if v == int(v) else v
    return v


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, active=None):
    n = {"name": name}
    if pos is not None and any(pos):
        n["position"] = r(list(pos))
    if rot is not None and any(rot):
        n["rotation"] = r(list(rot))
    if scale is not None:
        n["scale"] = r(scale if isinstance(scale, (int, float)) else list(scale))
    if layer:
        n["layer"] = layer
    if active is False:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def include(path, name=None, pos=None, rot=None, scale=None, active=None):
    n = {"prefab": path}
    if name:
        n["name"] = name
    if pos is not None:
        n["position"] = r(list(pos))
    if rot is not None:
        n["rotation"] = r(list(rot))
    if scale is not None:
        n["scale"] = r(scale if isinstance(scale, (int, float)) else list(scale))
    if active is False:
        n["active"] = False
    return n


def material(color, **props):
    m = {"_Color": color}
    for k, v in props.items():
        m[k] = r(v)
    return m


def mesh(shape, size, color, center=None, mat=None, **fields):
    f = {"mesh": shape, "size": r(list(size))}
    if center is not None and any(center):
        f["center"] = r(list(center))
    for k, v in fields.items():
        f[k] = r(v)
    m = material(color)
    if mat:
        m.update({k: r(v) for k, v in mat.items()})
    return {"type": "MeshRenderer", "fields": f, "material": m}


def part(name, shape, size, color, pos=None, rot=None, mat=None, children=None, scale=None, **fields):
    """One primitive on its own node."""
    return node(name, pos, rot, scale, [mesh(shape, size, color, mat=mat, **fields)], children)


def box_col(size, center=(0, 0, 0), trigger=False):
    f = {"size": r(list(size)), "isTrigger": trigger}
    if any(center):
        f["center"] = r(list(center))
    return {"type": "BoxCollider", "fields": f}


def sphere_col(radius, center=(0, 0, 0), trigger=False):
    f = {"radius": r(float(radius)), "isTrigger": trigger}
    if any(center):
        f["center"] = r(list(center))
    return {"type": "SphereCollider", "fields": f}


def capsule_col(radius, height, center=(0, 0, 0), trigger=False, direction=1, friction=None):
    f = {"radius": r(float(radius)), "height": r(float(height)), "direction": direction, "isTrigger": trigger}
    if any(center):
        f["center"] = r(list(center))
    if friction is not None:
        f["friction"] = r(float(friction))
    return {"type": "CapsuleCollider", "fields": f}


def rigidbody(mass, drag=0.0, gravity=True, kinematic=False, freeze_rotation=True):
    return {"type": "Rigidbody", "fields": {"mass": r(float(mass)), "drag": r(float(drag)), "useGravity": gravity,
                                            "isKinematic": kinematic, "freezeRotation": freeze_rotation}}


def shadow(radius, opacity=0.35):
    return {"type": "BlobShadow", "fields": {"radius": r(float(radius)), "opacity": r(float(opacity))}}


def line(points, width, color, world=False, end_width=None, mat=None):
    m = material(color, unlit=True)
    if mat:
        m.update(mat)
    return {"type": "LineRenderer",
            "fields": {"useWorldSpace": world, "startWidth": r(float(width)),
                       "endWidth": r(float(width if end_width is None else end_width)),
                       "startColor": color, "endColor": color},
            "positions": r([list(p) for p in points]), "material": m}


def track(path, prop, keys, material_name=None):
    t = {"path": path, "property": prop, "keys": r([list(k) for k in keys])}
    if material_name:
        t["material"] = material_name
    return t


def state(name, length, tracks, loop=True, next_state=None, speed=1.0):
    s = {"name": name, "length": r(float(length)), "loop": loop, "tracks": tracks}
    if next_state:
        s["next"] = next_state
    if speed != 1.0:
        s["speed"] = r(float(speed))
    return s


def animator(states, default="idle"):
    return {"type": "Animator", "fields": {"defaultState": default}, "states": states}


def component(type_name, **fields):
    return {"type": type_name, "fields": {k: r(v) for k, v in fields.items()}}


def bob(path, base, amp, length, axis=1):
    """A gentle up-down loop on one node."""
    lo = list(base)
    hi = list(base)
    hi[axis] += amp
    return track(path, "position", [[0] + lo, [length / 2] + hi, [length] + lo])


def squash(path, length, amount=0.12, base=(1, 1, 1)):
    bx, by, bz = base
    return track(path, "scale", [[0, bx, by, bz],
                                 [length / 2, bx * (1 + amount), by * (1 - amount), bz * (1 + amount)],
                                 [length, bx, by, bz]])


def spin(path, length, axis=1, base=(0, 0, 0), turns=1):
    end = list(base)
    end[axis] += 360 * turns
    return track(path, "rotation", [[0] + list(base), [length] + end])


def swing(path, length, angle, axis=0, base=(0, 0, 0)):
    a = list(base)
    b = list(base)
    c = list(base)
    a[axis] += angle
    c[axis] -= angle
    return track(path, "rotation", [[0] + b, [length / 4] + a, [length * 3 / 4] + c, [length] + b])


def grow(path, length, start, end):
    return track(path, "scale", [[0] + list(start), [length] + list(end)])
