#!/usr/bin/env python3
"""A contact sheet: every screen and popup the layout check opens, a combat of each theme among them,
rendered by the game itself (`kivaro --script ... --screenshot ...`), tiled with their names
into one PNG.

    contact_sheet.py OUT.png                       # 540x960
    contact_sheet.py OUT.png --window 1080x1920 --columns 8 --keep /tmp/shots
    contact_sheet.py OUT.png --only shop --only win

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


def tile(results, out, window, columns):
    cell_w = 270  # every shot shrinks to this width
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
    a = ap.parse_args()
    window = tuple(int(v) for v in a.window.split("x"))
    items = [s for s in shots() if not a.only or s[0] in a.only]
    folder = a.keep or tempfile.mkdtemp(prefix="kivaro-shots-")
    os.makedirs(folder, exist_ok=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            results = list(pool.map(lambda it: shoot(a.exe, it, window, folder, a.lang), items))
        tile(results, a.out, window, a.columns)
    finally:
        if not a.keep:
            shutil.rmtree(folder, ignore_errors=True)
    failed = [r for r in results if not r[1]]
    for name, _, why in failed:
        print("contact sheet: no shot of %s: %s" % (name, why))
    print("contact sheet: %s, %d shots at %s" % (a.out, len(results) - len(failed), a.window))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
