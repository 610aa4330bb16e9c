#!/usr/bin/env python3
"""The built-in player's campaign: levels FIRST..LAST in order on one fresh save, the bot
spending its winnings before and after every level (--autoplay-spend), a lost level retried up
to --retries times (each try on the next seed, as a player's next try plays differently).

A line per try on standard output, then a table of the levels. With --fixture, the save as the
campaign left it (the last level played and its winnings spent) is copied there: a seasoned save
for the benchmarks.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A fixed virtual clock: the idle pile and the daily offers come out the same on every machine.
CLOCK_START_MS = 1798070400000  # 2026-12-24 00:00 UTC
# Between two tries, the time the stamina (a point every 15 minutes) takes to pay for a level.
CLOCK_STEP_MS = 5 * 15 * 60 * 1000

SPENT = re.compile(r"autoplay: (before|after) the level: spent (\d+) coins, (\d+) diamonds.*"
                   r"; attack (\d+), maxHp (\d+), left (\d+) coins (\d+) diamonds")


def play(exe, level, seed, clock, data_dir):
    cmd = [exe, "--headless", "--autoplay", str(level), "--autoplay-spend", "--seed", str(seed),
           "--clock", str(clock), "--data-dir", data_dir]
    p = subprocess.run(cmd, capture_output=True, text=True)
    summary = None
    for line in p.stdout.splitlines():
        if line.startswith("{"):
            summary = json.loads(line)
    spends = {}
    for line in p.stderr.splitlines():
        m = SPENT.search(line)
        if m:
            spends[m.group(1)] = [int(x) for x in m.groups()[1:]]
    if p.returncode != 0 or summary is None or len(spends) != 2:
        sys.stderr.write(p.stderr[-2000:])
        raise SystemExit("kivaro failed on level %d seed %d (status %d): %s" % (level, seed, p.returncode, " ".join(cmd)))
    return summary, spends


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default="build/kivaro")
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--last", type=int, default=15)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--retries", type=int, default=2, help="further tries of a lost level (default 2)")
    ap.add_argument("--go-on", action="store_true", help="after a level lost on every try, go on to the next")
    ap.add_argument("--data-dir", help="the save's folder (default: a fresh temporary one, removed after)")
    ap.add_argument("--fixture", help="copy the save as the campaign left it to this path")
    a = ap.parse_args()

    own_dir = a.data_dir is None
    data_dir = a.data_dir or tempfile.mkdtemp(prefix="kivaro-campaign-")
    os.makedirs(data_dir, exist_ok=True)
    save = os.path.join(data_dir, "save")
    rows = []
    tries = 0
    try:
        for level in range(a.first, a.last + 1):
            won = False
            for attempt in range(a.retries + 1):
                seed = a.seed + attempt
                clock = CLOCK_START_MS + tries * CLOCK_STEP_MS
                tries += 1
                s, spends = play(a.exe, level, seed, clock, data_dir)
                before, after = spends["before"], spends["after"]
                won = s["won"]
                print("level %2d try %d seed %d: %s, stages %d, hp %d/%d, falls %d, attack %d, coins won %d, "
                      "spent %d coins %d diamonds, then attack %d maxHp %d" %
                      (level, attempt + 1, seed, "won " if won else "lost", s["stages"], s["hp"], s["maxHp"],
                       s["falls"], before[2], s["coins"], before[0] + after[0], before[1] + after[1], after[2],
                       after[3]), flush=True)
                if won:
                    break
            rows.append((level, won, attempt + 1, s["stages"], before[2], s["maxHp"]))
            if not won and not a.go_on:
                break
        if a.fixture:
            shutil.copyfile(save, a.fixture)
    finally:
        if own_dir:
            shutil.rmtree(data_dir, ignore_errors=True)

    print("\nlevel  result  tries  stages  attack  maxHp")
    for level, won, n, stages, atk, hp in rows:
        print("%5d  %-6s  %5d  %6d  %6d  %5d" % (level, "won" if won else "lost", n, stages, atk, hp))
    print("won %d of %d levels played" % (sum(1 for r in rows if r[1]), len(rows)))
    if a.fixture:
        print("fixture: %s" % a.fixture)


if __name__ == "__main__":
    main()
