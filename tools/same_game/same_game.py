#!/usr/bin/env python3
"""Proof that a change left the game as it was: plays a fixed set of runs and screens with one
build, keeps what they wrote (summaries, records, saves, stage lines, dump-ui), and compares it
with the same set from a baseline build.

    same_game.py --exe build/kivaro                  # record into build/same-game/current, compare
    same_game.py --exe build/kivaro --record-baseline  # this build is the baseline
    same_game.py --base COMMIT                       # build COMMIT in a temporary worktree, record
                                                     # the baseline with it, then compare this build

Ignored: the summary's wallSeconds and the record's build identity. Everything else must match
byte for byte.
"""
import argparse
import concurrent.futures
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK_MS = 1767225600000  # 2026-01-01 00:00 UTC, the seasoned save's clock
# Between two spend runs: the stamina's price of a level, as the campaign waits.
CLOCK_STEP_MS = 5 * 15 * 60 * 1000
SEASONED = os.path.join(ROOT, "bench", "fixtures", "level15_seasoned.save")
TO_MENU = "frames 61\ntap-image loadingView/sure\nframes 2\n"

# A player with something of everything, so that every screen has content.
RICH_SAVE = {
    "level": 3, "playerLevel": 12, "coinNum": 50000, "diamondNum": 1000, "keyNum": 2,
    "scrollNumArr": [10, 5, 3, 0, 8, 2],
    "equipmentStrList": ["0-0-0-1", "1-2-0-2", "0-5-0-3", "0-5-0-4", "0-5-0-5", "2-1-0-6", "0-3-0-7"],
    "equipmentLevelList": [1, 2, 4, 1, 7, 1, 10],
    "equipDic": ["0-0-0-1", "", "1-2-0-2", "", "", ""],
    "equipmentId": 7, "hasShowNovice": True, "phyNum": 3,
}

EQUIP = TO_MENU + "tap-image mainView/equip0\nframes 5\n"
ITEMS = EQUIP + "wheel 375 1000 -5\nframes 2\n"
SHOP = TO_MENU + "tap-image mainView/shop0\nframes 5\n"
RUN = TO_MENU + "start-level 1\nframes 3\n"
BEGUN = RUN + "tap-image buffView/golden\nframes 3\n"

# Each screen and popup as a player opens it: (name, save or None for a fresh one, script).
SCREENS = [
    ("loading", None, "frames 20\n"),
    ("age_notice", None, "frames 61\n"),
    ("menu", RICH_SAVE, TO_MENU),
    ("menu_next_level", RICH_SAVE, TO_MENU + "tap-image mainView/right\nframes 10\n"),
    ("equipment", RICH_SAVE, EQUIP),
    ("equipment_scrolled", RICH_SAVE, ITEMS),
    ("item_popup", RICH_SAVE, ITEMS + "tap-image equipmentView/0-3-0\nframes 3\n"),
    ("worn_popup", RICH_SAVE, EQUIP + "tap-image equipmentView/0-0-0\nframes 3\n"),
    ("resolve_popup", RICH_SAVE, ITEMS + "tap-image equipmentView/0-3-0\nframes 3\n"
                                         "tap-image equipmentView/resolve\nframes 3\n"),
    ("wear_item", RICH_SAVE, ITEMS + "tap-image equipmentView/0-3-0\nframes 2\n"
                                     "tap-image equipmentView/equipBtn\nframes 30\n"),
    ("compose", RICH_SAVE, EQUIP + "tap-image equipmentView/compose\nframes 3\n"),
    ("compose_picked", RICH_SAVE, EQUIP + "tap-image equipmentView/compose\nframes 3\n"
                                          "tap-text Lv.4\ntap-text Lv.1\nframes 3\n"),
    ("compose_done", RICH_SAVE, EQUIP + "tap-image equipmentView/compose\nframes 3\n"
                                        "tap-text Lv.4\ntap-text Lv.1\nframes 1\n"
                                        "tap-image equipmentView/composeBtn\nframes 40\n"),
    ("talent", RICH_SAVE, TO_MENU + "tap-image mainView/talent0\nframes 15\n"),
    ("talent_upgraded", RICH_SAVE, TO_MENU + "tap-image mainView/talent0\nframes 15\n"
                                             "tap-image talentView/talentLevel1\nframes 60\n"),
    ("shop", RICH_SAVE, SHOP),
    ("shop_scrolled", RICH_SAVE, SHOP + "wheel 375 900 -6\nframes 5\n"),
    ("chest_odds", RICH_SAVE, SHOP + "tap-image shopView/what\nframes 2\n"),
    ("normal_chest", RICH_SAVE, SHOP + "tap-image shopView/normalChestIcon\nframes 125\n"),
    ("nice_chest", RICH_SAVE, SHOP + "tap-image shopView/niceChestIcon\nframes 125\n"),
    ("idle", RICH_SAVE, TO_MENU + "clock +7200000\ntap-image mainView/offlineBtn\nframes 5\n"),
    ("idle_collected", RICH_SAVE, TO_MENU + "clock +7200000\ntap-image mainView/offlineBtn\nframes 5\n"
                                           "tap-image hangUpView/getBtn\nframes 5\n"),
    ("coin_offer", RICH_SAVE, TO_MENU + "tap-image mainView/coinBg\nframes 5\n"),
    ("diamond_offer", RICH_SAVE, TO_MENU + "tap-image mainView/diamondBack\nframes 5\n"),
    ("stamina_offer", RICH_SAVE, TO_MENU + "tap-image mainView/phyBack\nframes 5\n"),
    ("settings", RICH_SAVE, TO_MENU + "tap-image mainView/settingBtn\nframes 5\n"),
    ("settings_flipped", RICH_SAVE, TO_MENU + "tap-image mainView/settingBtn\nframes 5\n"
                                             "tap-image settingView/sound1\ntap-image settingView/music1\nframes 2\n"),
    ("no_stamina", RICH_SAVE, TO_MENU + "tap-image mainView/beginBtn\nframes 5\n"),
    ("novice", None, TO_MENU + "start-level 1\nframes 5\n"),
    ("begin_buff", RICH_SAVE, RUN),
    ("begin_buff_refreshed", RICH_SAVE, RUN + "tap-image buffView/videoBtn\nframes 3\n"),
    ("run_hud", RICH_SAVE, BEGUN + "frames 200\n"),
    ("pause", RICH_SAVE, BEGUN + "frames 100\ntap-image inGameView/pauseBtn\nframes 3\n"),
    ("win", RICH_SAVE, BEGUN + "frames 50\nend-run win\nframes 60\n"),
    ("win_confirmed", RICH_SAVE, BEGUN + "frames 50\nend-run win\nframes 60\n"
                                         "tap-image gameEndView/sureBtn\nframes 30\n"),
    ("fail", RICH_SAVE, BEGUN + "frames 50\nend-run lose\nframes 60\n"),
    ("fail_confirmed", RICH_SAVE, BEGUN + "frames 50\nend-run lose\nframes 60\n"
                                          "tap-image gameEndView/sureBtn\nframes 30\n"),
]


def run(cmd, stdin=None):
    p = subprocess.run(cmd, input=stdin, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def read(path):
    if not os.path.exists(path):
        return "(missing)\n"
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def summary_lines(stdout):
    out = []
    for line in stdout.splitlines():
        if line.startswith("{"):
            try:
                j = json.loads(line)
            except ValueError:
                out.append(line)
                continue
            j.pop("wallSeconds", None)
            out.append(json.dumps(j, sort_keys=False))
        else:
            out.append(line)
    return "\n".join(out) + "\n"


def record_text(path):
    text = read(path)
    lines = text.splitlines()
    if lines:
        try:
            head = json.loads(lines[0])
            for k in ("build", "buildId", "identity"):
                head.pop(k, None)
            lines[0] = json.dumps(head)
        except ValueError:
            pass
    return "\n".join(lines) + "\n"


def play(exe, out, name, level, seed, save, extra=(), clock=CLOCK_MS, data=None):
    """One headless autoplay run; writes NAME.summary, NAME.stderr, NAME.record, NAME.save."""
    own = data is None
    data = data or tempfile.mkdtemp(prefix="kivaro-same-")
    try:
        if save:
            shutil.copyfile(save, os.path.join(data, "save"))
        rec = os.path.join(data, "run.record")
        rc, so, se = run([exe, "--headless", "--data-dir", data, "--clock", str(clock), "--seed", str(seed),
                          "--autoplay", str(level), "--record", rec] + list(extra))
        files = {
            name + ".summary": "status %d\n" % rc + summary_lines(so),
            name + ".stderr": "".join(l + "\n" for l in se.splitlines() if l.startswith("autoplay:")),
            name + ".record": record_text(rec),
            name + ".save": read(os.path.join(data, "save")),
        }
        for k, v in files.items():
            with open(os.path.join(out, k), "w") as f:
                f.write(v)
    finally:
        if own:
            shutil.rmtree(data, ignore_errors=True)


def spend_campaign(exe, out):
    data = tempfile.mkdtemp(prefix="kivaro-same-spend-")
    try:
        for i, level in enumerate((1, 2, 3)):
            play(exe, out, "spend_level%d" % level, level, 1, None, ["--autoplay-spend"],
                 clock=CLOCK_MS + i * CLOCK_STEP_MS, data=data)
    finally:
        shutil.rmtree(data, ignore_errors=True)


def screen(exe, out, name, save, script):
    data = tempfile.mkdtemp(prefix="kivaro-same-ui-")
    try:
        if save is not None:
            with open(os.path.join(data, "save"), "w") as f:
                json.dump(save, f)
        rc, so, se = run([exe, "--headless", "--data-dir", data, "--clock", str(CLOCK_MS), "--seed", "1",
                          "--script", "-"], stdin=script + "dump-ui\ndump-run\ndump-save\n")
        with open(os.path.join(out, "screen_%s.ui" % name), "w") as f:
            f.write("status %d\n" % rc + so + "".join("stderr: " + l + "\n" for l in se.splitlines()
                                                      if l.startswith("script line")))
    finally:
        shutil.rmtree(data, ignore_errors=True)


def record_all(exe, out, jobs):
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    work = []
    for level in (1, 2, 15):
        for seed in (1, 2, 3):
            save = SEASONED if level == 15 else None
            work.append((play, (exe, out, "level%d_seed%d" % (level, seed), level, seed, save)))
    work.append((spend_campaign, (exe, out)))
    for name, save, script in SCREENS:
        work.append((screen, (exe, out, name, save, script)))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for f in [pool.submit(fn, *args) for fn, args in work]:
            f.result()


def compare(base, cur):
    names = sorted(set(os.listdir(base)) | set(os.listdir(cur)))
    bad = 0
    for n in names:
        if n == "COMMIT":
            continue
        a, b = read(os.path.join(base, n)), read(os.path.join(cur, n))
        if a != b:
            bad += 1
            print("differs: %s" % n)
            diff = list(difflib.unified_diff(a.splitlines(), b.splitlines(), "baseline/" + n, "current/" + n,
                                             lineterm="", n=1))
            for line in diff[:12]:
                print("    " + line[:300])
    print("same-game: %d same, %d differ" % (len(names) - bad - (1 if "COMMIT" in names else 0), bad))
    return bad == 0


def build_commit(commit, jobs):
    sha = subprocess.check_output(["git", "-C", ROOT, "rev-parse", commit], text=True).strip()
    tree = os.path.join(tempfile.gettempdir(), "kivaro-same-game-" + sha[:12])
    if not os.path.isdir(tree):
        subprocess.check_call(["git", "-C", ROOT, "worktree", "add", "--detach", tree, sha])
    bdir = os.path.join(tree, "build")
    if not os.path.exists(os.path.join(bdir, "CMakeCache.txt")):
        gen = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.check_call(["cmake", "-S", tree, "-B", bdir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"] + gen)
    subprocess.check_call(["cmake", "--build", bdir, "-j", str(jobs), "--target", "kivaro"])
    return sha, os.path.join(bdir, "kivaro"), tree


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "kivaro"))
    ap.add_argument("--dir", default=os.path.join(ROOT, "build", "same-game"))
    ap.add_argument("--base", help="a commit: build it and record the baseline with it first")
    ap.add_argument("--record-baseline", action="store_true", help="record the baseline with --exe and stop")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep-tree", action="store_true", help="keep the --base worktree for another time")
    a = ap.parse_args()
    base_dir = os.path.join(a.dir, "baseline")
    if a.base:
        sha, exe, tree = build_commit(a.base, a.jobs)
        record_all(exe, base_dir, a.jobs)
        with open(os.path.join(base_dir, "COMMIT"), "w") as f:
            f.write(sha + "\n")
        print("same-game: baseline recorded from %s" % sha)
        if not a.keep_tree:
            subprocess.call(["git", "-C", ROOT, "worktree", "remove", "--force", tree])
    elif a.record_baseline:
        record_all(a.exe, base_dir, a.jobs)
        sha = subprocess.check_output(["git", "-C", ROOT, "rev-parse", "HEAD"], text=True).strip()
        with open(os.path.join(base_dir, "COMMIT"), "w") as f:
            f.write(sha + " (working tree of --exe)\n")
        print("same-game: baseline recorded with %s" % a.exe)
        return 0
    if not os.path.isdir(base_dir):
        print("same-game: no baseline in %s: run with --base COMMIT (make same-game BASE=main)" % base_dir)
        return 2
    cur = os.path.join(a.dir, "current")
    record_all(a.exe, cur, a.jobs)
    print("same-game: baseline %s" % read(os.path.join(base_dir, "COMMIT")).strip())
    return 0 if compare(base_dir, cur) else 1


if __name__ == "__main__":
    sys.exit(main())
