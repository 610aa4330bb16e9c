#!/usr/bin/env python3
"""The built-in player on levels x seeds, each run on a fresh save (or on a copy of --save), a
few runs at a time: a line per run and the number won. For comparing versions of the bot:

    tools/autoplay/levels.py --levels 1-6 --seeds 1-3
    tools/autoplay/levels.py --levels 15 --seeds 1-3 --save bench/fixtures/level15_seasoned.save
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import tempfile

CLOCK_MS = 1798070400000  # 2026-12-24 00:00 UTC, as the campaign starts


def span(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def run(exe, level, seed, save):
    d = tempfile.mkdtemp(prefix="kivaro-levels-")
    try:
        if save:
            shutil.copyfile(save, os.path.join(d, "save"))
        p = subprocess.run([exe, "--headless", "--autoplay", str(level), "--seed", str(seed), "--clock", str(CLOCK_MS),
                            "--data-dir", d], capture_output=True, text=True)
        lines = [l for l in p.stdout.splitlines() if l.startswith("{")]
        return json.loads(lines[-1]) if p.returncode == 0 and lines else None
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default="build/kivaro")
    ap.add_argument("--levels", default="1-6", help="FIRST-LAST or one level")
    ap.add_argument("--seeds", default="1-3", help="FIRST-LAST or one seed")
    ap.add_argument("--save", help="a save file to start every run from (default: a fresh save)")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    cases = [(l, s) for l in span(a.levels) for s in span(a.seeds)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda c: run(a.exe, c[0], c[1], a.save), cases))
    won = 0
    for (level, seed), r in zip(cases, results):
        if r is None:
            print("level %2d seed %d: kivaro failed" % (level, seed))
            continue
        won += r["won"]
        print("level %2d seed %d: %s, stages %2d, hp %4d/%d, falls %d, %.0f s simulated" %
              (level, seed, "won " if r["won"] else "lost", r["stages"], r["hp"], r["maxHp"], r["falls"],
               r["simSeconds"]))
    print("won %d of %d" % (won, len(cases)))


if __name__ == "__main__":
    main()
