#!/usr/bin/env python3
"""The layout check: opens every screen and popup the same-game tool opens (plus a few only a
check needs), at each window shape, reads `dump-layout` and reports what a player would see as
broken:

  off the stage     a shown picture or text (or a text's glyphs) past the stage's edge
  cut off           a panel (a picture taking presses, with texts) partly hidden by its scroll
                    view's mask
  text overflows    a text whose glyphs run past the picture it is written on
  covered button    a button whose centre is under a picture that takes no presses (a tag, a
                    decoration) and is neither its own nor a popup's layer above it
  model over layer  a screen's 3D model (drawn after the whole canvas) where the services'
                    layer (interstitials, videos, the quit question) shows something
  text over art     a text written on a picture that declares its free areas (`data-text-boxes`
                    in its SVG, written by tools/pictures) whose glyphs, where they lie over the
                    picture, leave all of them
  empty panel       a popup's panel (a large picture clear of the stage's edges) with a blank
                    stretch: plain art, nothing written on it, over a fifth of the panel
  text id shown     a text that reads as an id of the text table (assets/texts.tsv): code that
                    shows an id where it meant the text

    layout_check.py --exe build/kivaro                 # every screen, every window, a line each
    layout_check.py --exe build/kivaro --only shop --window 540x960
    layout_check.py --exe build/kivaro --lang en       # the same in English
"""
import argparse
import concurrent.futures
import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "same_game"))
import same_game  # noqa: E402  (its screens and the way it opens them)
import panel_art  # noqa: E402

WINDOWS = [(540, 960), (1080, 1920), (1080, 2340)]
TOLERANCE = 1.5  # stage units
PANEL_MIN = 400  # stage units across and down: a popup's panel
EMPTY_SHARE = 0.2  # the largest blank stretch a panel may have, as a share of it

# A combat of each theme: the level's first stage, its begin buff taken, into the fight.
FIGHTS = [("combat_glass", 1, 1100), ("combat_sea", 3, 800), ("combat_desert", 11, 1200)]


def fight(level, frames):
    return same_game.TO_MENU + "start-level %d\nframes 3\ntap-image buffView/golden\nframes %d\n" % (level, frames)


TALENTS = same_game.TO_MENU + "tap-image mainView/talent0\nframes 15\n"
# A save that is there but cannot be read (a folder named save): the game says so in a tip.
UNREADABLE = "a folder named save"


def put_save(data, save):
    """The save of a screen into the data folder `data`: a record, nothing, or UNREADABLE."""
    if save == UNREADABLE:
        os.mkdir(os.path.join(data, "save"))
    elif save is not None:
        with open(os.path.join(data, "save"), "w") as f:
            json.dump(save, f)


# Screens only the check opens: (name, save, script, extra options).
EXTRA = [
    ("equipment_interstitial", same_game.RICH_SAVE, same_game.EQUIP, ["--ads", "demo"]),
    ("quit_question", same_game.RICH_SAVE, same_game.TO_MENU + "key back\nframes 2\n", []),
    ("unreadable_save", UNREADABLE, "frames 30\n", []),
    ("rare_talent_info", same_game.RICH_SAVE, lambda exe, window: rare_talent_at_top(exe, window), []),
    # A normal talent half under the counters: its panel opens below it.
    ("talent_info", same_game.RICH_SAVE, TALENTS + "tap-image talentView/maxHp0\nframes 3\n", []),
    # The first fall: steered off the track, the drop notice with the stage reached.
    ("drop_notice", same_game.RICH_SAVE, same_game.BEGUN + "key left down\nframes 290\n", []),
] + [(name, same_game.RICH_SAVE, fight(level, frames), []) for name, level, frames in FIGHTS]


def rare_talent_at_top(exe, window):
    """The talents scrolled so that a rare talent sits just under the counters, and its panel
    opened: it does not fit above its icon there. The list glides on after a wheel, so of a few
    turns the one that leaves an icon highest (and whole) is taken."""
    best = None
    for notches in (24, 27, 30, 33, 36):
        scrolled = TALENTS + "wheel 375 800 %d\nframes 250\n" % notches
        _, nodes, _ = dump(exe, same_game.RICH_SAVE, scrolled, [], window)
        for n in nodes:
            name = (n.get("picture") or "")
            if (name.startswith("talentView/") and name.split("/")[1].split("_")[0].isdigit() and n.get("clip")
                    and n["clip"][3] >= n["h"] - 1 and (best is None or n["y"] < best[0])):
                best = (n["y"], scrolled + "tap-image %s\nframes 3\n" % name)
    return best[1] if best else TALENTS + "tap-image talentView/no-rare-talent-in-view\n"


def script_of(item, exe, window):
    return item[2](exe, window) if callable(item[2]) else item[2]


def screens():
    return [(n, s, sc, []) for n, s, sc in same_game.SCREENS] + EXTRA


def dump(exe, save, script, extra, window):
    data = tempfile.mkdtemp(prefix="kivaro-layout-")
    try:
        put_save(data, save)
        p = subprocess.run([exe, "--headless", "--data-dir", data, "--clock", str(same_game.CLOCK_MS), "--seed", "1",
                            "--window", "%dx%d" % window] + extra + ["--script", "-"],
                           input=script + "dump-layout\n", capture_output=True, text=True)
        nodes = [json.loads(l) for l in p.stdout.splitlines() if l.startswith('{"kind":')]
        errors = [l for l in p.stderr.splitlines() if l.startswith("script line")]
        return p.returncode, nodes, errors
    finally:
        shutil.rmtree(data, ignore_errors=True)


def rect(n, key=None):
    if key:
        return n[key]
    if n.get("clip"):
        return n["clip"]
    return [n["x"], n["y"], n["w"], n["h"]]


def shown(n):
    r = rect(n)
    return n["kind"] != "node" and n.get("alpha", 1) > 0 and r[2] > 0 and r[3] > 0


def inside(inner, outer, t=TOLERANCE):
    return (inner[0] >= outer[0] - t and inner[1] >= outer[1] - t and
            inner[0] + inner[2] <= outer[0] + outer[2] + t and inner[1] + inner[3] <= outer[1] + outer[3] + t)


def intersection(a, b):
    """The common part of two rectangles, or None."""
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [x0, y0, x1 - x0, y1 - y0] if x1 > x0 and y1 > y0 else None


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def describe(n):
    what = n.get("picture") or (n.get("text") and "text '%s'" % n["text"]) or "%s '%s'" % (n["kind"], n["name"])
    r = rect(n)
    return "%s at (%g, %g, %g x %g)" % (what, r[0], r[1], r[2], r[3])


def ancestors(nodes, i):
    out = set()
    p = nodes[i].get("parent", -1)
    while p is not None and p >= 0:
        out.add(p)
        p = nodes[p].get("parent", -1)
    return out


def full_stage(n, stage):
    r = rect(n)
    return r[0] <= 1 and r[1] <= 1 and r[0] + r[2] >= stage[0] - 1 and r[1] + r[3] >= stage[1] - 1


_TEXT_IDS = None


def text_ids():
    """The ids of the text table."""
    global _TEXT_IDS
    if _TEXT_IDS is None:
        with open(os.path.join(ROOT, "assets", "texts.tsv"), encoding="utf-8") as f:
            _TEXT_IDS = {line.split("\t")[0] for line in f.read().split("\n")[1:] if line}
    return _TEXT_IDS


@functools.lru_cache(maxsize=None)
def text_boxes(picture):
    """The free areas a picture declares for texts, as (native width, height, [boxes]), or None."""
    try:
        with open(os.path.join(ROOT, "assets", "images", picture + ".svg"), encoding="utf-8") as f:
            return parse_text_boxes(f.read(2048))
    except OSError:
        return None


@functools.lru_cache(maxsize=None)
def picture_svg(picture):
    try:
        with open(os.path.join(ROOT, "assets", "images", picture + ".svg"), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def parse_text_boxes(head):
    m = re.search(r'<svg[^>]*\swidth="([\d.]+)"[^>]*\sheight="([\d.]+)"[^>]*\sdata-text-boxes="([^"]*)"', head)
    if not m:
        return None
    return float(m.group(1)), float(m.group(2)), [[float(v) for v in b.split(",")] for b in m.group(3).split()]


def boxes_on_stage(n, declared):
    """A picture's declared free areas where the picture lies on the stage."""
    w, h, boxes = declared
    sx, sy = n["w"] / w, n["h"] / h
    return [[n["x"] + b[0] * sx, n["y"] + b[1] * sy, b[2] * sx, b[3] * sy] for b in boxes]


def check(nodes, stage, boxes_of=text_boxes, art_of=picture_svg):
    """Every fault in one dump, as lines of text."""
    ui = [n for n in nodes if n["kind"] != "model"]
    models = [n for n in nodes if n["kind"] == "model"]
    bad = []
    whole = [0, 0, stage[0], stage[1]]
    ids = text_ids()
    for n in ui:
        if n["kind"] == "text" and n.get("text") and n["text"].strip() in ids:
            bad.append("text id shown: " + describe(n))
        if shown(n) and not inside(rect(n), whole):
            bad.append("off the stage: " + describe(n))
        if n["kind"] == "text" and n.get("ink") and shown(n) and not n.get("clip"):
            if not inside(n["ink"], whole):
                bad.append("off the stage: glyphs of " + describe(n))
            p = n.get("parent", -1)
            if p >= 0 and ui[p]["kind"] == "image" and shown(ui[p]) and not full_stage(ui[p], stage):
                # Wider than the picture it is written on (a label may stand above a thin bar).
                ink, q = n["ink"], rect(ui[p])
                if overlap(ink, q) and (ink[0] < q[0] - TOLERANCE or ink[0] + ink[2] > q[0] + q[2] + TOLERANCE):
                    bad.append("text overflows: %s, glyphs %s, past %s" % (describe(n), n["ink"], describe(ui[p])))
                # Over the picture, the glyphs keep to one of its free areas (beside it there is no art).
                declared = boxes_of(ui[p]["picture"]) if ui[p].get("picture") else None
                over = intersection(ink, [ui[p]["x"], ui[p]["y"], ui[p]["w"], ui[p]["h"]])
                if declared and over and not any(inside(over, b) for b in boxes_on_stage(ui[p], declared)):
                    bad.append("text over art: %s, glyphs %s, outside the free areas of %s" % (
                        describe(n), n["ink"], describe(ui[p])))
    # A panel (a picture that takes presses and carries a title or a text) opened inside a scroll
    # view must show whole: its view is its stage.
    holders = {n.get("parent", -1) for n in ui if n["kind"] == "text"}
    def over_list(i):  # lies over another button of its list, as an opened panel does
        whole = [ui[i]["x"], ui[i]["y"], ui[i]["w"], ui[i]["h"]]
        return any(ui[j].get("hit") and ui[j].get("clip") and shown(ui[j]) and overlap(whole, rect(ui[j])) and
                   j not in ancestors(ui, i) for j in range(i))

    for i, n in enumerate(ui):
        c = n.get("clip")
        if (n["kind"] == "image" and n.get("hit") and i in holders and c and c[2] > 0 and c[3] > 0 and
                not inside([n["x"], n["y"], n["w"], n["h"]], c) and over_list(i)):
            bad.append("cut off: %s shows only (%g, %g, %g x %g) through its scroll view" % (
                describe(dict(n, clip=None)), c[0], c[1], c[2], c[3]))
    # The last full-stage layer that takes presses is the top popup's: only what lies above it counts.
    top = 0
    for i, n in enumerate(ui):
        if n.get("hit") and full_stage(n, stage):
            top = i
    for i in range(top, len(ui)):
        b = ui[i]
        if not (b.get("hit") and b["kind"] == "image" and shown(b)) or full_stage(b, stage):
            continue
        r = rect(b)
        cx, cy = r[0] + r[2] / 2, r[1] + r[3] / 2
        for j in range(i + 1, len(ui)):
            c = ui[j]
            # A picture that takes presses itself (an opened panel) is meant to lie on top; a tip
            # (tipBg) is a passing message over whatever is there.
            if (c["kind"] != "image" or not shown(c) or full_stage(c, stage) or i in ancestors(ui, j) or
                    c.get("hit") or (c.get("picture") or "").endswith("/tipBg")):
                continue
            q, t = rect(c), TOLERANCE
            if q[0] + t < cx < q[0] + q[2] - t and q[1] + t < cy < q[1] + q[3] - t:
                bad.append("covered button: %s under %s" % (describe(b), describe(c)))
                break
    # A popup's panel with a blank stretch: plain art with nothing written on it.
    for i, n in enumerate(ui):
        if not (n["kind"] == "image" and shown(n) and n.get("picture") and n["w"] >= PANEL_MIN and
                n["h"] >= PANEL_MIN and n["x"] > 1 and n["y"] > 1 and n["x"] + n["w"] < stage[0] - 1 and
                n["y"] + n["h"] < stage[1] - 1):
            continue
        svg = art_of(n["picture"])
        if not svg:
            continue
        covers = [rect(m) for j, m in enumerate(ui) if j > i and shown(m) and i in ancestors(ui, j)]
        share, box = panel_art.blank_stretch([n["x"], n["y"], n["w"], n["h"]], covers, svg)
        if share > EMPTY_SHARE:
            bad.append("empty panel: %s is blank over (%g, %g, %g x %g), %d%% of it" % (
                describe(n), box[0], box[1], box[2], box[3], round(100 * share)))
    overlay = next((i for i, n in enumerate(ui) if n["name"] == "SdkOverlay"), None)
    if overlay is not None:
        for i in range(overlay + 1, len(ui)):
            if not shown(ui[i]) or overlay not in ancestors(ui, i):
                continue
            for m in models:
                if overlap(rect(m), rect(ui[i])):
                    bad.append("model over layer: %s '%s' drawn over %s" % (m["kind"], m["name"], describe(ui[i])))
            if models:
                break
    return bad


def check_screen(exe, item, window, lang=None):
    name, save, _, extra = item
    stage = (750.0, 750.0 * window[1] / window[0])
    rc, nodes, errors = dump(exe, save, script_of(item, exe, window), extra + (["--lang", lang] if lang else []), window)
    where = "%s at %dx%d%s" % (name, window[0], window[1], " in %s" % lang if lang else "")
    if rc != 0 or errors or not nodes:
        return ["%s: the script failed (status %d) %s" % (where, rc, " ".join(errors))]
    return ["%s: %s" % (where, b) for b in check(nodes, stage)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "kivaro"))
    ap.add_argument("--only", action="append", help="a screen's name (again for more)")
    ap.add_argument("--window", action="append", help="WxH (again for more); default the three shapes")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--lang", help="the game's language (zh, en); default the game's own for a script, zh")
    a = ap.parse_args()
    items = [s for s in screens() if not a.only or s[0] in a.only]
    windows = [tuple(int(v) for v in w.split("x")) for w in a.window] if a.window else WINDOWS
    work = [(s, w) for s in items for w in windows]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda sw: check_screen(a.exe, sw[0], sw[1], a.lang), work))
    faults = [line for r in results for line in r]
    for line in faults:
        print(line)
    print("layout check: %d screens at %d window shapes%s, %d faults" % (
        len(items), len(windows), " in %s" % a.lang if a.lang else "", len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
