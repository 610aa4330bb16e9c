#!/usr/bin/env python3
"""Frame times of the watched built-in player under Xvfb and Mesa's software renderer.

Runs `kivaro --autoplay LEVEL --window WxH --frame-log FILE` on a private Xvfb display,
pinned with taskset, with llvmpipe's thread count set, then prints per phase of the run
(parkour, combat, buff choice, other) the median, 95th and 99th percentile and worst frame
time, the share of frames over 16.7 ms and 33 ms, and game seconds over wall seconds.

  python3 tools/frametime/frametime.py --level 1 --window 1080x1920 --seconds 60
  python3 tools/frametime/frametime.py --analyse run.framelog     # a log kept with --keep

With --script FILE the game plays that script instead of the built-in player (its frames run
back to back on the game's virtual clock, so game/wall says nothing there): for a screen held
on for a while, such as tools/frametime/buff_choice.script, the first buff choice of level 1
held for 600 frames.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEP_S = 0.02  # one physics step of game time
PHASES = ["parkour", "combat", "buff", "other"]


def default_cpus():
    n = os.cpu_count() or 1
    if n <= 4:
        return "0-%d" % (n - 1)
    return "%d-%d" % (n - 4, n - 1)  # the last four: away from what the desktop runs first


def read_log(path):
    """[(ms, phase, steps, scale)] from a frame log."""
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 4:
                continue  # a line cut off when the game was stopped
            rows.append((float(parts[0]), parts[1], int(parts[2]), float(parts[3])))
    return rows


def percentile(sorted_values, q):
    """Nearest-rank percentile of an ascending list."""
    if not sorted_values:
        return float("nan")
    k = max(0, min(len(sorted_values) - 1, int(round(q * len(sorted_values) + 0.5)) - 1))
    return sorted_values[k]


def frames_by_phase(rows, skip):
    """Each frame's time (ms between two swaps) under the phase it showed, with the game time
    its wall time should have played (wall time times the time scale in force) and what the
    steps played. The first `skip` frames (start-up, loading) are left out."""
    out = {p: {"ms": [], "wall": 0.0, "due": 0.0, "played": 0.0} for p in PHASES + ["all"]}
    for i in range(max(1, skip + 1), len(rows)):
        t0, _, s0, scale0 = rows[i - 1]
        t1, phase, s1, _ = rows[i]
        dt = t1 - t0
        # The steps for a frame's wall time run in the frame after it: pair this frame's wall
        # time with the next frame's steps where there is one.
        played = (rows[i + 1][2] - s1) if i + 1 < len(rows) else (s1 - s0)
        phase = phase if phase in PHASES else "other"
        for key in (phase, "all"):
            o = out[key]
            o["ms"].append(dt)
            o["wall"] += dt / 1000.0
            o["due"] += dt / 1000.0 * scale0
            o["played"] += played * STEP_S
    return out


def report(rows, skip, out=sys.stdout):
    data = frames_by_phase(rows, skip)
    head = "%-8s %7s %8s %8s %8s %8s %8s %8s %9s" % (
        "phase", "frames", "median", "p95", "p99", "worst", ">16.7ms", ">33ms", "game/wall")
    print(head, file=out)
    for key in PHASES + ["all"]:
        d = data[key]
        ms = sorted(d["ms"])
        if not ms:
            continue
        n = len(ms)
        over16 = sum(1 for v in ms if v > 16.7) * 100.0 / n
        over33 = sum(1 for v in ms if v > 33.0) * 100.0 / n
        # Paused phases (a buff choice stops the clock) have no game time to keep.
        ratio = "%.3f" % (d["played"] / d["due"]) if d["due"] > 0.5 else "paused"
        print("%-8s %7d %8.2f %8.2f %8.2f %8.2f %7.1f%% %7.1f%% %9s" % (
            key, n, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 0.99), ms[-1],
            over16, over33, ratio), file=out)
    d = data["all"]
    if d["wall"] > 0:
        print("fps %.1f over %.1f s of wall time" % (len(d["ms"]) / d["wall"], d["wall"]), file=out)


def start_xvfb(width, height):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        sys.exit("frametime: Xvfb is missing: run scripts/install-deps frametime (or make frametime)")
    r, w = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (width + 64, height + 64),
                             "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    if not display:
        proc.kill()
        proc.wait()
        sys.exit("frametime: Xvfb did not start")
    return proc, ":" + display


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default="build/kivaro")
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--window", default="1080x1920")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=0, help="stop after this many shown frames (0: no limit)")
    ap.add_argument("--seconds", type=float, default=0, help="stop after this many wall seconds (0: no limit)")
    ap.add_argument("--threads", default=os.environ.get("LP_NUM_THREADS", "4"), help="LP_NUM_THREADS for llvmpipe")
    ap.add_argument("--cpus", default=default_cpus(), help="taskset's CPU list (default: the last four)")
    ap.add_argument("--skip", type=int, default=30, help="first frames left out (start-up)")
    ap.add_argument("--script", help="play this script (kivaro --script) instead of the built-in player")
    ap.add_argument("--keep", help="keep the frame log in this file")
    ap.add_argument("--analyse", help="only print the figures of an existing frame log")
    args = ap.parse_args()

    if args.analyse:
        report(read_log(args.analyse), args.skip)
        return 0

    try:
        width, height = (int(v) for v in args.window.lower().split("x"))
    except ValueError:
        sys.exit("frametime: --window expects WxH, for example 1080x1920")
    exe = os.path.abspath(args.exe)
    if not os.access(exe, os.X_OK):
        sys.exit("frametime: no executable %s (make build)" % exe)
    tmp = tempfile.mkdtemp(prefix="kivaro-frametime-")
    log = os.path.join(tmp, "frames.log")
    xvfb, display = start_xvfb(width, height)
    game = None
    try:
        env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS=str(args.threads), SDL_AUDIODRIVER="dummy",
                   vblank_mode="0", LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe")
        play = ["--script", os.path.abspath(args.script)] if args.script else ["--autoplay", str(args.level)]
        cmd = ["taskset", "-c", args.cpus, exe] + play + ["--window", args.window,
               "--seed", str(args.seed), "--data-dir", os.path.join(tmp, "data"), "--frame-log", log]
        print("frametime: LP_NUM_THREADS=%s %s" % (args.threads, " ".join(cmd)), file=sys.stderr)
        game = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(tmp, "stderr"), "w"))
        start = time.monotonic()
        while game.poll() is None:
            time.sleep(0.25)
            if args.seconds and time.monotonic() - start >= args.seconds:
                break
            if args.frames and os.path.exists(log):
                with open(log) as f:
                    if sum(1 for _ in f) - 1 >= args.frames + args.skip:
                        break
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=10)
        rows = read_log(log) if os.path.exists(log) else []
        if args.frames:
            rows = rows[: args.frames + args.skip + 1]
        if len(rows) < args.skip + 2:
            with open(os.path.join(tmp, "stderr")) as f:
                sys.stderr.write(f.read()[-2000:])
            sys.exit("frametime: the game showed too few frames")
        print("%s at %s, LP_NUM_THREADS=%s, taskset -c %s (nproc %d)" % (
            "script " + args.script if args.script else "level %d" % args.level, args.window, args.threads,
            args.cpus, os.cpu_count()))
        report(rows, args.skip)
        if args.keep:
            shutil.copyfile(log, args.keep)
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
