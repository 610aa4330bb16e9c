#!/usr/bin/env python3
"""Plays kivaro at random through its script driver and reports crashes, sanitizer reports,
hangs and damaged saves.

Every seed is one game: a fresh data folder (or an odd save file written into it), one --ads
mode, then a long random script fed line by line on standard input. The monkey reads the
screen with dump-ui and taps what is there as well as random points, drags, steers, moves the
clock both ways, starts levels and dumps the run and the save. At the end the game is started
again on the same folder: the save must load as it was left, and nothing may be put aside.

A failing seed leaves its script in the output folder; feeding it back reproduces the run:
    kivaro --headless --seed S --clock MS --data-dir D --ads MODE --script FILE
"""
import argparse
import json
import os
import queue
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "ERROR: UndefinedBehavior",
                   "AddressSanitizer:DEADLYSIGNAL", "terminate called", "Assertion")
ADS = ("instant", "demo", "none")
START_CLOCK = 1798000000000  # a fixed wall clock so that a seed plays the same day


class Failure(Exception):
    pass


class Game:
    """One kivaro process driven interactively."""

    max_frames = 0  # caps every "frames N" (a short run)

    def __init__(self, binary, args, env, timeout, script_log):
        self.timeout = timeout
        self.script = script_log
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([binary] + args + ["--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.err, env=env)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("utf-8", "replace").rstrip("\n"))
        self.lines.put(None)

    def send(self, line, boot=False):
        if self.max_frames and line.startswith("frames ") and not boot:
            line = "frames %d" % min(int(line.split()[1]), self.max_frames)
        self.script.append(line)
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Failure("the game closed its input (exited early)")

    def ask(self, line, until, mark=False):
        """Sends a command (and with `mark` a dump-run as the end mark); returns the lines before the one
        `until` accepts, and that one."""
        self.send(line)
        if mark:
            self.send("dump-run")
        got = []
        deadline = time.monotonic() + self.timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("hang: no answer to '%s' within %d s" % (line, self.timeout))
            try:
                l = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if l is None:
                raise Failure("the game exited while answering '%s'" % line)
            if until(l):
                return got, l
            got.append(l)

    def finish(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            status = self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            status = "hang"
        self.err.seek(0)
        errors = self.err.read().decode("utf-8", "replace")
        self.err.close()
        return status, errors


def is_run_line(l):
    return l.startswith('{"level"') and ('"stage"' in l or l == '{"level":null}')


def is_save_line(l):
    return l.startswith('{"level"') and '"playerLevel"' in l


def tappable(node):
    """What the driver's tap-image and tap-text accept: visible, centre inside its masks."""
    if node.get("alpha", 0) <= 0.01 or node["w"] <= 2 or node["h"] <= 2:
        return False
    cx, cy = node["x"] + node["w"] / 2, node["y"] + node["h"] / 2
    clip = node.get("clip")
    if clip is not None:
        x, y, w, h = clip
        if not (x + 1 < cx < x + w - 1 and y + 1 < cy < y + h - 1):
            return False
    return -1 < cx < 751 and -1 < cy < 1335


def ui_targets(nodes):
    """Commands that press what is on screen, topmost first: buttons (nodes that take a hit) by
    picture or by their centre, and texts."""
    buttons, texts, count = [], [], {}
    for n in reversed(nodes):
        if not tappable(n):
            continue
        cx, cy = n["x"] + n["w"] / 2, n["y"] + n["h"] / 2
        if n["kind"] == "image" and n.get("picture"):
            count[n["picture"]] = count.get(n["picture"], 0) + 1
            if n.get("hit"):
                nth = count[n["picture"]]
                buttons.append("tap-image %s%s" % (n["picture"], "" if nth == 1 else " %d" % nth))
        elif n.get("hit") and n["w"] * n["h"] < 700 * 1300:
            buttons.append("tap %.0f %.0f" % (cx, cy))
        elif n["kind"] == "text" and n.get("text") and "\n" not in n["text"] and n["text"].strip() == n["text"]:
            # Only the topmost text of its kind: tap-text takes the topmost match.
            key = "text:" + n["text"]
            if key not in count:
                count[key] = 1
                texts.append("tap-text " + n["text"])
    return buttons, texts


def press_something(rng, game, state):
    """Reads the screen and presses a button on it (a few in a row, as a player goes through menus)."""
    for _ in range(rng.choice((1, 1, 2, 3, 4))):
        got, run = game.ask("dump-ui", is_run_line, mark=True)
        state["run"] = json.loads(run)
        nodes = [json.loads(l) for l in got if l.startswith('{"kind"')]
        buttons, texts = ui_targets(nodes)
        asked = any(n.get("text") in ("确定退出游戏吗？", "Quit the game?") for n in nodes)
        if asked and ("tap-text 取消" in texts or "tap-text Cancel" in texts) and rng.random() < 0.85:
            # Mostly stay: each quit costs a start of the game (tap-text takes either language).
            game.send("tap-text 取消")
            continue
        pool = buttons if buttons and (not texts or rng.random() < 0.85) else texts
        if not pool:
            return
        game.send(rng.choice(pool))
        game.send("frames %d" % rng.choice((1, 3, 10, 30, rng.randint(1, 60))))


def random_step(rng, game, state):
    r = rng.random()
    if r < 0.40:
        press_something(rng, game, state)
    elif r < 0.50:
        game.send("tap %d %d" % (rng.randint(-40, 790), rng.randint(-40, 1374)))
        if rng.random() < 0.5:
            game.send("frames %d" % rng.randint(1, 20))
    elif r < 0.55:
        x, y = rng.randint(0, 750), rng.randint(0, 1334)
        game.send("down %d %d" % (x, y))
        for _ in range(rng.randint(1, 12)):
            x = max(-50, min(800, x + rng.randint(-150, 150)))
            y = max(-50, min(1384, y + rng.randint(-150, 150)))
            game.send("move %d %d" % (x, y))
            if rng.random() < 0.3:
                game.send("frames %d" % rng.randint(1, 10))
        if rng.random() < 0.95:
            game.send("up")
    elif r < 0.62:
        side = rng.choice(("left", "right"))
        game.send("key %s down" % side)
        game.send("frames %d" % rng.randint(1, 40))
        if rng.random() < 0.9:
            game.send("key %s up" % side)
    elif r < 0.64:
        game.send("key back")
    elif r < 0.70:
        if r < 0.66:
            game.send("frames %d" % rng.randint(1, 50))
            return
        ms = rng.choice((1000, 60000, 3600000, 86400000, 7 * 86400000, rng.randint(1, 100000000),
                         1000000000, 3650 * 86400000))
        if rng.random() < 0.03:
            # Far past any date the game keeps (73 million years), and back (twice would leave the
            # clock's range of 4e18 ms either side of 1970).
            sign = rng.choice("+-")
            game.send("clock %s%d" % (sign, 2 ** 61))
            game.send("frames %d" % rng.randint(1, 60))
            press_something(rng, game, state)
            game.send("clock %s%d" % ("-" if sign == "+" else "+", 2 ** 61))
        game.send("clock %s%d" % ("+" if rng.random() < 0.7 else "-", ms))
        game.send("frames %d" % rng.randint(1, 5))
    elif r < 0.74:
        game.send("start-level %d" % rng.randint(1, 15))
        game.send("frames %d" % rng.randint(1, 10))
    elif r < 0.80:
        game.send("wheel %d %d %d" % (rng.randint(0, 750), rng.randint(0, 1334), rng.randint(-5, 5)))
    elif r < 0.93:
        game.send("frames %d" % rng.choice((1, 5, 30, 100, 300, rng.randint(1, 600))))
    elif r < 0.97:
        got, run = game.ask("dump-run", is_run_line)
        state["run"] = json.loads(run)
    else:
        game.ask("dump-save", is_save_line)


# ---------------------------------------------------------------------------------------------
# Odd save files

BIG = (2 ** 31 - 1, 2 ** 31, -2 ** 31, -2 ** 31 - 1, 2 ** 63 - 1, -2 ** 63, 2 ** 64, 1e308, -1, 0, 15, 16, 99999999)
ODD_VALUES = (None, "x", "", True, False, [], {}, [1, 2], {"a": 1}, 1.5, -0.0, float("1e300"))


def real_id(rng):
    """An item id as the game writes them: quality-slot-variant-serial."""
    return "%d-%d-%d-%d" % (rng.randint(0, 5), rng.randint(0, 5), rng.randint(0, 2), rng.randint(0, 60))


def odd_id(rng):
    return rng.choice(("", "0", "-1", "999999", "1_1", "abc", "1" * 400, "\u0663", "1 ", " 1", "1e3", "0x10",
                       "0-0-0", "0-0-0-1-1", "-1-0-0-1", "6-0-0-1", "0-6-0-1", "0-0-9-1", "5-5-2-1",
                       "2147483648-0-0-1", "0-0-0-2147483647", "0--0-1", "0-0-0-", "-", "0-0-0-1\u0000",
                       "%d-%d-%d-%d" % (rng.randint(-3, 9), rng.randint(-3, 9), rng.randint(-3, 9), rng.randint(-3, 99))))


def odd_value(rng, v):
    c = rng.random()
    if isinstance(v, bool):
        return rng.choice(ODD_VALUES + (0, 1, 2))
    if isinstance(v, int):
        return rng.choice(BIG + ODD_VALUES) if c < 0.8 else v + rng.randint(-20, 20)
    if isinstance(v, str):
        return rng.choice(("", "x" * 5000, "\u00ff\u0000", "2026-13-40", "9999-99-99", "0", "5", "-1", 7, None))
    if isinstance(v, list):
        if c < 0.3:
            return rng.choice(ODD_VALUES)
        n = rng.choice((0, 1, len(v) - 1, len(v) + 1, len(v) * 3, 1000, 20000))
        n = max(0, n)
        proto = v[0] if v else 0
        return [odd_value(rng, proto) if rng.random() < 0.5 else proto for _ in range(n)]
    return rng.choice(ODD_VALUES)


def odd_save(rng, template):
    rec = dict(template)
    for key in list(rec):
        if rng.random() < 0.35:
            rec[key] = odd_value(rng, rec[key])
    # Owned items with odd ids (and the same item twice), their levels, what is worn.
    if rng.random() < 0.8:
        n = rng.choice((1, 3, 10, 40, 200, 5000))
        owned = [odd_id(rng) if rng.random() < 0.3 else real_id(rng) for _ in range(n)]
        if rng.random() < 0.3:
            owned += owned[:rng.randint(1, len(owned))]
        rec["equipmentStrList"] = owned
        if rng.random() < 0.5:
            rec["equipmentLevelList"] = [rng.choice(BIG + (1, 2, 5, 10, 30)) for _ in range(rng.randint(0, n + 3))]
        worn = lambda: rng.choice(("", rng.choice(owned), real_id(rng), odd_id(rng)))
        rec["equipDic"] = [worn() for _ in range(rng.choice((0, 6, 6, 6, 7, 40)))]
        rec["equipmentId"] = rng.choice(BIG + (n, n - 1, n + 1))
    if rng.random() < 0.5:
        for key in ("coinNum", "diamondNum", "keyNum", "phyNum"):
            rec[key] = rng.choice((10 ** 6, 2 ** 31 - 1, 99999))  # rich enough to buy, compose and open
        rec["scrollNumArr"] = [rng.choice((0, 50, 2 ** 31 - 1)) for _ in range(6)]
    if rng.random() < 0.1:
        del rec[rng.choice(list(rec))]
    return rec


def write_save(folder, rec, rng):
    text = json.dumps(rec, separators=(",", ":"), allow_nan=True)
    if rng.random() < 0.05:
        text = text[:rng.randint(0, len(text))]  # a torn file: put aside, start afresh
    with open(os.path.join(folder, "save"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.encode("utf-8", "surrogatepass"))


# ---------------------------------------------------------------------------------------------

def base_args(opts, seed, folder, ads):
    args = ["--seed", str(seed), "--data-dir", folder, "--ads", ads]
    if opts.window:
        args += ["--window", opts.window]
    else:
        args += ["--headless", "--clock", str(START_CLOCK + seed * 7919)]
    return args


def play(opts, seed, template):
    rng = random.Random(seed)
    ads = ADS[seed % 3]
    folder = tempfile.mkdtemp(prefix="kivaro-monkey-%d-" % seed)
    script = []
    odd = opts.odd_saves and template is not None and rng.random() < opts.odd_saves
    if opts.save:
        odd = True
        shutil.copyfile(opts.save, os.path.join(folder, "save"))
        script.append("# save file: " + opts.save)
    elif odd:
        write_save(folder, odd_save(rng, template), rng)
        with open(os.path.join(folder, "save"), "rb") as f:
            script.append("# save file: " + f.read()[3:].decode("utf-8", "replace")[:20000])
    env = dict(os.environ)
    args = base_args(opts, seed, folder, ads)
    problem, status, errors, last_save = None, None, "", None
    left = opts.steps
    while left > 0 and problem is None:
        # A player who quits (the back key and its confirmation) starts the game again.
        if script and not script[-1].startswith("# save file"):
            script.append("# --- the game quit; started again on the same folder ---")
        game = Game(opts.binary, args, env, opts.timeout, script)
        quit_early = False
        try:
            game.send("frames %d" % rng.choice((61, 61, 62, 80)), boot=True)
            state = {"run": None}
            while left > 0:
                left -= 1
                random_step(rng, game, state)
            got, last_save = game.ask("dump-save", is_save_line)
            game.send("quit")
        except Failure as e:
            problem = str(e)
            quit_early = problem.startswith("the game exited") or "closed its input" in problem
        status, errors = game.finish()
        if quit_early and status == 0:
            problem, last_save = None, None
        if last_save is not None and template is not None and list(json.loads(last_save)) != list(template):
            print("monkey: save_template.json no longer has the record's keys; refresh it from a dump-save",
                  file=sys.stderr)
        if problem is None and status != 0:
            problem = "exit status %s" % status
        if problem is None and any(m in errors for m in SANITIZER_MARKS):
            problem = "sanitizer or assertion report"
        if problem is None:
            problem = check_reload(opts, seed, folder, ads, last_save, env)
    if problem or opts.keep:
        os.makedirs(opts.out, exist_ok=True)
        path = os.path.join(opts.out, "monkey-%d.script" % seed)
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        with open(path + ".err", "w") as f:
            f.write(errors)
        shutil.copytree(folder, os.path.join(opts.out, "monkey-%d.data" % seed), dirs_exist_ok=True)
    if problem:
        cmd = "%s %s --script %s" % (opts.binary, " ".join(base_args(opts, seed, "DIR", ads)), path)
        problem += "\n  replay: fresh DIR%s; %s (one run per part between '# ---' lines)\n  stderr: %s" % (
            " with the save in the script's first line" if odd else "", cmd, path + ".err")
        tail = [l for l in errors.splitlines() if l.strip()][-12:]
        problem += "\n    " + "\n    ".join(tail)
    shutil.rmtree(folder, ignore_errors=True)
    return problem, odd, ads


def differing(a, b):
    """The fields in which two save lines differ, shortly."""
    try:
        ja, jb = json.loads(a), json.loads(b)
    except ValueError:
        return "unreadable: %r" % (b[:200],)
    keys = [k for k in list(ja) + [k for k in jb if k not in ja] if ja.get(k) != jb.get(k)]
    return ", ".join("%s: %s -> %s" % (k, str(ja.get(k))[:80], str(jb.get(k))[:80]) for k in keys)


def moments_brought_back(last, again, restart_clock):
    """The record a restart at restart_clock should give: a stored moment later than the clock
    (the run moved the clock forward) comes back to the restart's now, anything else stays."""
    try:
        jl, ja = json.loads(last), json.loads(again)
    except ValueError:
        return last
    for key in ("lastRecoverPhyTime", "hangUpBeginTime"):
        was, now = jl.get(key), ja.get(key)
        if isinstance(was, int) and isinstance(now, int) and was > now >= restart_clock:
            jl[key] = now
    return json.dumps(jl, separators=(",", ":"), ensure_ascii=False)


def check_reload(opts, seed, folder, ads, last_save, env):
    """The save left behind is the record as it was, and loads again without being put aside."""
    path = os.path.join(folder, "save")
    # No file at all is a game that never had anything to keep, and a file other than the record
    # is one the game loaded and mended but had no change to write back (an odd save): in both
    # cases the restart below must come to the same record.
    stale = ""
    if last_save is not None and os.path.exists(path):
        with open(path, "rb") as f:
            on_disk = f.read().decode("utf-8", "replace").lstrip("\ufeff")
        if on_disk != last_save:
            stale = " (the file on disk was not rewritten: " + differing(last_save, on_disk) + ")"
    before = set(os.listdir(folder))
    script = []
    game = Game(opts.binary, base_args(opts, seed, folder, ads), env, opts.timeout, script)
    try:
        game.send("frames 61", boot=True)
        got, again = game.ask("dump-save", is_save_line)
        game.send("quit")
    except Failure as e:
        game.finish()
        return "restart: " + str(e)
    status, errors = game.finish()
    if status != 0 or any(m in errors for m in SANITIZER_MARKS):
        return "restart: exit status %s\n%s" % (status, errors[-2000:])
    after = set(os.listdir(folder))
    aside = sorted(n for n in after - before if n.startswith("save.corrupt"))
    if aside:
        return "restart: the save left behind was put aside as " + aside[0]
    if last_save is not None:
        # Loading gives back the record the game held: nothing it wrote is mended again, and an
        # odd file it never rewrote mends the same way twice.
        d = differing(moments_brought_back(last_save, again, START_CLOCK + seed * 7919), again)
        if d:
            return "restart: the save loads differently: " + d + stale
    return None


def load_template():
    """A fresh record as the game writes it (save_template.json), the base of the odd saves."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "save_template.json")) as f:
        return json.load(f)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default="build-asan/kivaro")
    p.add_argument("--seeds", type=int, default=20, help="how many seeds")
    p.add_argument("--first", type=int, default=1, help="the first seed")
    p.add_argument("--steps", type=int, default=400, help="random steps per game")
    p.add_argument("--odd-saves", type=float, default=0.3, help="share of games that start from an odd save")
    p.add_argument("--save", default=None, help="start every seed from this save file (JSON, as in the folder)")
    p.add_argument("--window", default=None, help="e.g. 540x960: rendered offscreen instead of --headless")
    p.add_argument("--timeout", type=int, default=120, help="seconds without an answer that count as a hang")
    p.add_argument("--out", default="monkey-out", help="where failing scripts are kept")
    p.add_argument("--keep", action="store_true", help="keep every seed's script, not only the failing ones")
    p.add_argument("--quiet", action="store_true", help="only failures and the total")
    p.add_argument("--max-frames", type=int, default=0, help="cap every 'frames N' at this (a short run)")
    p.add_argument("--seconds", type=float, default=0,
                   help="start no further seed after this long (at least one seed is played)")
    opts = p.parse_args()
    if not os.access(opts.binary, os.X_OK):
        print("monkey: no executable %s (build it first)" % opts.binary, file=sys.stderr)
        return 2
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lsan.supp")
    os.environ.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.abspath(supp))
    Game.max_frames = opts.max_frames
    template = load_template()
    failed = played = 0
    began = time.monotonic()
    for seed in range(opts.first, opts.first + opts.seeds):
        if played and opts.seconds and time.monotonic() - began > opts.seconds:
            break
        played += 1
        t = time.monotonic()
        problem, odd, ads = play(opts, seed, template)
        if problem:
            failed += 1
            print("seed %d (%s%s): FAILED: %s" % (seed, ads, ", odd save" if odd else "", problem), flush=True)
        elif not opts.quiet:
            print("seed %d (%s%s): ok, %.1f s" % (seed, ads, ", odd save" if odd else "", time.monotonic() - t),
                  flush=True)
    print("monkey: %d passed, %d failed" % (played - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
