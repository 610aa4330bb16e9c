#!/usr/bin/env python3
"""Writes the parkour segments under assets/prefabs/segments/ from their descriptions.

A description (tools/segments/desc/<name>.seg) is a list of building blocks, one per line,
read in order along the run direction (+x):

    theme glass            # glass (forest), sea or desert: ground names and dressing
    seed 7                 # the dressing's random seed (optional)
    fence                  # rails along both edges of every `ground` (optional)
    ground 100             # calm track, 100 long
    coins 6 z=0 dx=10      # things placed on what comes next: coins, heart, arrow, trap, obstacle
    slalom 4 spacing=26    # obstacles alternating sides, one every 26
    gap 24 mushroom=5 z=0  # a 24-unit gap with a mushroom 5 before it in lane z
    bridge 60 width=5 bend=2
    rise 40 pieces=2       # track pieces rising into place as the player nears
    slider 50 travel=6     # a bridge with a platform sliding to and fro beside it
    trap 6 z=3.5 dx=20     # trap_1 .. trap_6 (see blocks.py)
    ground 100             # the calm straight before "endPos"

Numbers are positional arguments or key=value pairs of the block of the same name in
blocks.py; '#' starts a comment. Run: python3 tools/segments/gen_segments.py [name ...]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import blocks  # noqa: E402

DESC = os.path.join(HERE, "desc")
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "prefabs", "segments"))

LAYING = {"ground": blocks.ground, "gap": blocks.gap, "bridge": blocks.bridge, "rise": blocks.rise,
          "slider": blocks.slider, "slalom": blocks.slalom}
PLACING = {"coins": blocks.coins, "heart": blocks.heart, "arrow": blocks.arrow, "trap": blocks.trap}


def value(text):
    try:
        return int(text)
    except ValueError:
        return float(text)


def build(name, text):
    theme, seed, fence, lines = None, len(name), False, []
    for num, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        if line[0] == "theme":
            theme = line[1]
        elif line[0] == "seed":
            seed = int(line[1])
        elif line[0] == "fence":
            fence = line[1:] != ["off"]
        else:
            lines.append((num, line))
    if theme not in blocks.PREFIX:
        raise SystemExit("%s: theme must be one of %s" % (name, ", ".join(blocks.PREFIX)))
    b = blocks.Builder(theme, seed)
    b.fence = fence
    for num, (cmd, *args) in lines:
        pos = [value(a) for a in args if "=" not in a]
        kw = {k: value(v) for k, v in (a.split("=", 1) for a in args if "=" in a)}
        if cmd == "obstacle":
            kw.setdefault("z", blocks.LANE)
            blocks.obstacle(b, b.x + kw.pop("dx", 0.0), kw.pop("z"), *pos, **kw)
        elif cmd in LAYING:
            LAYING[cmd](b, *pos, **kw)
        elif cmd in PLACING:
            PLACING[cmd](b, *pos, **kw)
        else:
            raise SystemExit("%s line %d: no block %r" % (name, num, cmd))
    blocks.markers(b)
    return blocks.node(name, children=b.nodes), b.x


def main(names):
    files = sorted(f[:-4] for f in os.listdir(DESC) if f.endswith(".seg"))
    for name in names or files:
        with open(os.path.join(DESC, name + ".seg"), encoding="utf-8") as f:
            seg, length = build(name, f.read())
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(seg, separators=(",", ":"), ensure_ascii=False) + "\n")
        print("%s: %d long, %d nodes" % (name, length, len(seg["children"])))


if __name__ == "__main__":
    main(sys.argv[1:])
