#!/usr/bin/env python3
"""A contact sheet: every screen and popup the layout check opens, a combat of each theme among them,
rendered by the game itself (`kivaro --script ... --screenshot ...`), tiled with their names
into one PNG.

    contact_sheet.py OUT.png                       # 540x960
    contact_sheet.py OUT.png --window 1080x1920 --columns 8 --keep /tmp/shots
    contact_sheet.py OUT.png --only shop --only win
    contact_sheet.py OUT.png --base 913ea6c --only shop --pairs /tmp/pairs   # before and after

With `--base COMMIT` the commit is built in a temporary worktree (as the same-game tool does) and
each chosen screen is shot with both builds: one PNG a screen in the `--pairs` folder (before on
the left, after on the right, labelled), and OUT tiles the pairs.

Each shot runs on a fresh data folder with the seed of the same-game tool (a window run takes
no fixed clock).
`--lang zh|en` is passed on to the game (`contact_sheet.py OUT.png --lang en` is every screen in
English).
Drawing uses cairo through ctypes, as tools/pictures/sheet.py does.
"""
import argparse
import concurrent.futures
import ctypes
import ctypes.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "layout_check"))
import layout_check  # noqa: E402
import same_game  # noqa: E402  (put on the path by layout_check)

cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
cairo.cairo_image_surface_create.restype = ctypes.c_void_p
cairo.cairo_image_surface_create_from_png.restype = ctypes.c_void_p
cairo.cairo_image_surface_create_from_png.argtypes = [ctypes.c_char_p]
cairo.cairo_image_surface_get_width.argtypes = [ctypes.c_void_p]
cairo.cairo_image_surface_get_height.argtypes = [ctypes.c_void_p]
cairo.cairo_surface_status.argtypes = [ctypes.c_void_p]
cairo.cairo_create.restype = ctypes.c_void_p
cairo.cairo_create.argtypes = [ctypes.c_void_p]
for fn in ("cairo_destroy", "cairo_surface_destroy", "cairo_paint", "cairo_save", "cairo_restore", "cairo_fill"):
    getattr(cairo, fn).argtypes = [ctypes.c_void_p]
cairo.cairo_set_source_rgb.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 3
cairo.cairo_translate.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_scale.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_rectangle.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 4
cairo.cairo_set_source_surface.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_select_font_face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int]
cairo.cairo_set_font_size.argtypes = [ctypes.c_void_p, ctypes.c_double]
cairo.cairo_move_to.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
cairo.cairo_show_text.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]

def shots():
    return layout_check.screens()


def shoot(exe, item, window, folder, lang):
    name, save, _, extra = item
    script = layout_check.script_of(item, exe, window)
    data = tempfile.mkdtemp(prefix="kivaro-sheet-")
    png = os.path.join(folder, name + ".png")
    try:
        layout_check.put_save(data, save)
        cmd = [exe, "--data-dir", data, "--seed", "1",
               "--window", "%dx%d" % window, "--script", "-", "--screenshot", png] + extra
        if lang:
            cmd += ["--lang", lang]
        env = dict(os.environ)
        env.setdefault("LP_NUM_THREADS", "2")
        p = subprocess.run(cmd, input=script, capture_output=True, text=True, env=env)
        if p.returncode != 0 or not os.path.exists(png):
            return name, None, (p.stderr.strip().splitlines() or ["status %d" % p.returncode])[-1]
        return name, png, ""
    finally:
        shutil.rmtree(data, ignore_errors=True)


def tile(results, out, window, columns, cell_w=270):
    """`window` gives the cells' shape; every shot shrinks to cell_w across."""
    cell_h = int(cell_w * window[1] / window[0])
    label_h, pad = 28, 12
    rows = (len(results) + columns - 1) // columns
    sheet_w = pad + columns * (cell_w + pad)
    sheet_h = pad + rows * (cell_h + label_h + pad)
    surface = cairo.cairo_image_surface_create(1, sheet_w, sheet_h)  # RGB24
    cr = cairo.cairo_create(surface)
    cairo.cairo_set_source_rgb(cr, 0.15, 0.16, 0.19)
    cairo.cairo_paint(cr)
    cairo.cairo_select_font_face(cr, b"sans-serif", 0, 1)
    cairo.cairo_set_font_size(cr, 16)
    for k, (name, png, why) in enumerate(results):
        x = pad + (k % columns) * (cell_w + pad)
        y = pad + (k // columns) * (cell_h + label_h + pad)
        cairo.cairo_set_source_rgb(cr, 0.95, 0.95, 0.95)
        cairo.cairo_move_to(cr, x + 2, y + 19)
        cairo.cairo_show_text(cr, name.encode())
        shot = cairo.cairo_image_surface_create_from_png(png.encode()) if png else None
        if shot and cairo.cairo_surface_status(shot) == 0:
            k_w = cell_w / cairo.cairo_image_surface_get_width(shot)
            cairo.cairo_save(cr)
            cairo.cairo_translate(cr, x, y + label_h)
            cairo.cairo_scale(cr, k_w, k_w)
            cairo.cairo_set_source_surface(cr, shot, 0, 0)
            cairo.cairo_paint(cr)
            cairo.cairo_restore(cr)
        else:
            cairo.cairo_set_source_rgb(cr, 0.5, 0.1, 0.1)
            cairo.cairo_rectangle(cr, x, y + label_h, cell_w, cell_h)
            cairo.cairo_fill(cr)
            cairo.cairo_set_source_rgb(cr, 1, 1, 1)
            cairo.cairo_move_to(cr, x + 6, y + label_h + 30)
            cairo.cairo_show_text(cr, (why or "no shot")[:36].encode())
        if shot:
            cairo.cairo_surface_destroy(shot)
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_write_to_png(surface, out.encode())
    cairo.cairo_surface_destroy(surface)


PAIR_LABEL, PAIR_GAP = 40, 16


def pair(name, before, after, window, labels, out):
    """Two shots of one screen side by side, each under its label; a missing one is a red box
    with the reason. Returns (name, png, reason)."""
    w, h = window
    surface = cairo.cairo_image_surface_create(1, 2 * w + 3 * PAIR_GAP, h + PAIR_LABEL + 2 * PAIR_GAP)
    cr = cairo.cairo_create(surface)
    cairo.cairo_set_source_rgb(cr, 0.15, 0.16, 0.19)
    cairo.cairo_paint(cr)
    cairo.cairo_select_font_face(cr, b"sans-serif", 0, 1)
    cairo.cairo_set_font_size(cr, 24)
    reasons = []
    for k, ((_, png, why), label) in enumerate(zip((before, after), labels)):
        x, y = PAIR_GAP + k * (w + PAIR_GAP), PAIR_GAP + PAIR_LABEL
        cairo.cairo_set_source_rgb(cr, 0.95, 0.95, 0.95)
        cairo.cairo_move_to(cr, x + 2, PAIR_GAP + 26)
        cairo.cairo_show_text(cr, ("%s: %s" % (name, label)).encode())
        shot = cairo.cairo_image_surface_create_from_png(png.encode()) if png else None
        if shot and cairo.cairo_surface_status(shot) == 0:
            cairo.cairo_set_source_surface(cr, shot, x, y)
            cairo.cairo_paint(cr)
        else:
            reasons.append("%s: %s" % (label, why or "no shot"))
            cairo.cairo_set_source_rgb(cr, 0.5, 0.1, 0.1)
            cairo.cairo_rectangle(cr, x, y, w, h)
            cairo.cairo_fill(cr)
            cairo.cairo_set_source_rgb(cr, 1, 1, 1)
            cairo.cairo_move_to(cr, x + 10, y + 40)
            cairo.cairo_show_text(cr, (why or "no shot")[:40].encode())
        if shot:
            cairo.cairo_surface_destroy(shot)
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_write_to_png(surface, out.encode())
    cairo.cairo_surface_destroy(surface)
    return name, out, "; ".join(reasons)


def shoot_all(exe, items, window, folder, lang, jobs):
    os.makedirs(folder, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(lambda it: shoot(exe, it, window, folder, lang), items))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "kivaro"))
    ap.add_argument("--window", default="540x960", help="WxH: 540x960, 1080x1920, 1080x2340...")
    ap.add_argument("--lang", help="the game's language, zh or en (default zh)")
    ap.add_argument("--only", action="append", help="a shot's name (again for more)")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", help="a folder to keep the single shots in")
    ap.add_argument("--base", help="a commit: shoot it too and write before/after pairs")
    ap.add_argument("--pairs", help="with --base, the folder of the pairs (default: OUT's name + '-pairs')")
    ap.add_argument("--keep-tree", action="store_true", help="keep the --base worktree for another time")
    a = ap.parse_args()
    window = tuple(int(v) for v in a.window.split("x"))
    items = [s for s in shots() if not a.only or s[0] in a.only]
    folder = a.keep or tempfile.mkdtemp(prefix="kivaro-shots-")
    os.makedirs(folder, exist_ok=True)
    try:
        results = shoot_all(a.exe, items, window, os.path.join(folder, "after") if a.base else folder, a.lang, a.jobs)
        if a.base:
            sha, base_exe, tree = same_game.build_commit(a.base, a.jobs)
            try:
                before = shoot_all(base_exe, items, window, os.path.join(folder, "before"), a.lang, a.jobs)
            finally:
                if not a.keep_tree:
                    subprocess.call(["git", "-C", ROOT, "worktree", "remove", "--force", tree])
            pairs = a.pairs or os.path.splitext(a.out)[0] + "-pairs"
            os.makedirs(pairs, exist_ok=True)
            labels = ("before, %s" % sha[:9], "after, %s" % current_commit())
            results = [pair(b[0], b, c, window, labels, os.path.join(pairs, "%s-%dx%d.png" % (b[0], window[0], window[1])))
                       for b, c in zip(before, results)]
            tile(results, a.out, (2 * window[0] + 3 * PAIR_GAP, window[1] + PAIR_LABEL + 2 * PAIR_GAP),
                 max(1, a.columns // 2), cell_w=540)
        else:
            tile(results, a.out, window, a.columns)
    finally:
        if not a.keep:
            shutil.rmtree(folder, ignore_errors=True)
    failed = [r for r in results if not r[1] or (a.base and r[2])]
    for name, _, why in failed:
        print("contact sheet: no shot of %s: %s" % (name, why))
    if a.base:
        print("contact sheet: %s, %d pairs at %s in %s" % (a.out, len(results), a.window, pairs))
    else:
        print("contact sheet: %s, %d shots at %s" % (a.out, len(results) - len(failed), a.window))
    return 1 if failed else 0


def current_commit():
    """HEAD, marked when the working tree has changes the build may carry."""
    sha = subprocess.check_output(["git", "-C", ROOT, "rev-parse", "--short=9", "HEAD"], text=True).strip()
    dirty = subprocess.run(["git", "-C", ROOT, "diff", "--quiet", "HEAD"]).returncode != 0
    return sha + (" + changes" if dirty else "")


if __name__ == "__main__":
    sys.exit(main())
