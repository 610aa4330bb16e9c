#!/usr/bin/env python3
"""The web build's asset folder: assets/ as the desktop reads it, every picture (of the shared set,
assets/images/, and of each language's own, assets/images-<code>/) also rasterised
by librsvg (rsvg-convert, the desktop's own rasteriser) at its native size beside its SVG,
pictures with text labels also at the size the canvas asks for on a 540-pixel-wide screen (text
rasterised at its size is hinted as the desktop hints it; a downscaled one is not), each reduced
to a palette by pngquant, then squeezed by optipng; a picture of a language's own set as a patch
over its shared picture's raster where that is much smaller (tools/web/picture_patch.py), the models' JSON without its spaces,
the SVGs themselves reduced to their root element (the game reads only their size), and the two fonts the desktop finds through fontconfig cut down to the
characters the game can show. Only what changed is redone; `.stamp` is touched when anything
did, so the link packs the folder again.

    pack_assets.py SOURCE_ROOT OUT_DIR [--jobs N]
"""
import argparse
import concurrent.futures
import filecmp
import math
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_texts  # noqa: E402
import picture_patch  # noqa: E402

# Every picture at its native size ("@100"); those with text labels also at the pixel size the
# canvas asks for at the stage scale of a 540-pixel-wide screen ("@WxH"). Larger ones do not fit
# the download budget (gzipped .wasm + .js + .data at most 6 MB), nor would lossless ones with
# both languages' pictures.
TEXT_STAGE_SCALE = 540 / 750


def canvas_step(v):
    """The raster size the canvas asks for a picture covering v pixels (engine/render/canvas_renderer.cpp)."""
    iv = math.ceil(v)
    q = 4 if iv <= 64 else 8 if iv <= 256 else 16
    return min(4096, (iv + q - 1) // q * q)


def text_size(w, h):
    """The size asked for at TEXT_STAGE_SCALE (a product that is a whole number is taken as it is,
    as the screen's arithmetic gives it for the pictures at their native size)."""
    return canvas_step(round(w * TEXT_STAGE_SCALE, 3)), canvas_step(round(h * TEXT_STAGE_SCALE, 3))


FONTS = {  # the faces fontconfig gives the desktop: "sans-serif:lang=zh-cn" and "sans-serif:lang=en"
    "game.ttf": ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0),
    "latin.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0),
}


def picture_folders(assets):
    """"images" and each language's "images-<code>" under a folder."""
    found = ["images"] if os.path.isdir(os.path.join(assets, "images")) else []
    if os.path.isdir(assets):
        found += sorted(d for d in os.listdir(assets)
                        if re.fullmatch(r"images-[a-z]+", d) and os.path.isdir(os.path.join(assets, d)))
    return found


def newer(src, dst):
    return not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst)


def svg_size(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(4096)
    tag = head[head.index("<svg"):]
    tag = tag[:tag.index(">")]
    w = re.search(r'\swidth="([0-9.]+)', tag)
    h = re.search(r'\sheight="([0-9.]+)', tag)
    return float(w.group(1)), float(h.group(1))


def raster(svg, png, size, quantise=True):
    tmp = png + ".tmp"
    size = [str(v) for v in size]
    subprocess.run(["rsvg-convert", "-w", size[0], "-h", size[1], "-f", "png",
                    "-o", tmp, svg], check=True)
    # pngquant: a palette of up to 256 colours with dithering, as few as reach quality 95: about
    # two pixels in a hundred thousand move by more than 32/255 (none by more than 52), and the
    # file is a ninth smaller than at quality 100, which the download budget needs now that it
    # holds both languages' pictures. Exit 98/99: kept as is.
    squeeze(tmp, quantise)
    os.replace(tmp, png)


def squeeze(png, quantise=True):
    """pngquant (when quantise) and optipng over a PNG file, in place."""
    if quantise and shutil.which("pngquant"):
        r = subprocess.run(["pngquant", "--quality=80-95", "--speed", "4", "--skip-if-larger", "--force",
                            "--output", png, png])
        if r.returncode not in (0, 98, 99):
            r.check_returncode()
    if shutil.which("optipng"):
        # -o1: within a thousandth of -o2's size, in an eighth of its time.
        subprocess.run(["optipng", "-quiet", "-o1", png], check=True)


def own_raster(svg, shared_svg, png, size, shared_stem, quantise=True):
    """A raster of a language's own picture: a patch over the shared picture's raster of that size
    (shared_stem + ".png"; png's ".patch" note and ".patch.png" beside it) where that saves much,
    else the whole raster."""
    stem = png[:-len(".png")]
    own, boxes = picture_patch.make(svg, shared_svg, size)
    try:
        if boxes is None:
            raster(svg, png, size, quantise)
            gone = [stem + ".patch", stem + ".patch.png"]
        else:
            tmp = stem + ".patch.tmp.png"
            tops = own.write_parts(boxes, tmp)
            squeeze(tmp, quantise)
            os.replace(tmp, stem + ".patch.png")
            with open(stem + ".patch", "w") as f:
                f.write(picture_patch.note(os.path.relpath(shared_stem, os.path.dirname(png)), boxes, tops))
            gone = [png]
    finally:
        own.close()
    for p in gone:
        if os.path.exists(p):
            os.remove(p)


def sync_tree(src, dst, changed):
    """Copies src into dst (files that differ only); drops files dst has and src has not."""
    keep = set()
    for base, _, files in os.walk(src):
        rel = os.path.relpath(base, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for f in files:
            s, d = os.path.join(base, f), os.path.join(dst, rel, f)
            keep.add(os.path.normpath(d))
            if not os.path.exists(d) or not filecmp.cmp(s, d, shallow=False):
                shutil.copy2(s, d)
                changed.append(d)
    return keep


def subset_fonts(root, out, changed):
    chars = game_texts.gather(root)
    text_file = os.path.join(out, "fonts", "chars.txt")
    os.makedirs(os.path.dirname(text_file), exist_ok=True)
    text = "".join(sorted(chars))
    old = open(text_file, encoding="utf-8").read() if os.path.exists(text_file) else None
    fresh = old != text
    if fresh:
        with open(text_file, "w", encoding="utf-8") as f:
            f.write(text)
    for name, (src, number) in FONTS.items():
        dst = os.path.join(out, "fonts", name)
        if fresh or newer(src, dst):
            subprocess.run([sys.executable, "-m", "fontTools.subset", src, "--font-number=%d" % number, "--text-file=" + text_file,
                            "--output-file=" + dst, "--notdef-outline", "--name-IDs=*", "--hinting"],
                           check=True)
            changed.append(dst)
    return chars


def missing_glyphs(out, chars):
    """Characters neither shipped face has (the game draws such a glyph as nothing)."""
    from fontTools.ttLib import TTFont
    have = set()
    for name in FONTS:
        have.update(TTFont(os.path.join(out, "fonts", name)).getBestCmap().keys())
    return sorted(c for c in chars if ord(c) not in have and not c.isspace())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    a = ap.parse_args()
    assets = os.path.join(a.root, "assets")
    os.makedirs(a.out, exist_ok=True)
    changed = []
    keep = set()
    for sub in ("prefabs", "SkyBox", "sound"):
        keep |= sync_tree(os.path.join(assets, sub), os.path.join(a.out, sub), changed)
    # The text table, both languages, as the desktop reads it.
    table, table_out = os.path.join(assets, "texts.tsv"), os.path.join(a.out, "texts.tsv")
    if newer(table, table_out):
        shutil.copy2(table, table_out)
        changed.append(table_out)
    jobs = []
    picture_sets = picture_folders(assets)
    for base, _, files in (entry for folder in picture_sets for entry in os.walk(os.path.join(assets, folder))):
        for f in files:
            if not f.endswith(".svg"):
                continue
            svg = os.path.join(base, f)
            rel = os.path.relpath(svg, assets)[:-4]
            stub = os.path.join(a.out, rel + ".svg")
            keep.add(os.path.normpath(stub))
            if newer(svg, stub):
                os.makedirs(os.path.dirname(stub), exist_ok=True)
                with open(svg, encoding="utf-8") as fh:
                    text = fh.read()
                root_tag = text[text.index("<svg"):]
                root_tag = root_tag[:root_tag.index(">") + 1]
                with open(stub, "w", encoding="utf-8") as fh:
                    fh.write(root_tag + "</svg>\n")
                changed.append(stub)
            w, h = svg_size(svg)
            rasters = [("@100", (max(1, round(w)), max(1, round(h))))]
            with open(svg, encoding="utf-8") as fh:
                if "<text" in fh.read():
                    size = text_size(w, h)
                    rasters.append(("@%dx%d" % size, size))
            # A language's own picture is drawn over its shared one where the shared one has that raster.
            shared_svg = None
            folder = rel.split(os.sep)[0]
            if folder != "images":
                candidate = os.path.join(assets, "images", os.path.relpath(svg, os.path.join(assets, folder)))
                if os.path.exists(candidate) and svg_size(candidate) == (w, h):
                    shared_svg = candidate
                    with open(candidate, encoding="utf-8") as fh:
                        shared_text = "<text" in fh.read()
            for suffix, size in rasters:
                png = os.path.join(a.out, rel + suffix + ".png")
                outs = [png]
                patchable = shared_svg is not None and (suffix == "@100" or shared_text)
                if patchable:
                    outs += [png[:-4] + ".patch", png[:-4] + ".patch.png"]
                keep.update(os.path.normpath(p) for p in outs)
                made = [p for p in outs if os.path.exists(p)]
                if not made or any(newer(svg, p) or (patchable and newer(shared_svg, p)) for p in made):
                    if patchable:
                        shared_stem = os.path.join(a.out, "images", os.path.relpath(png, os.path.join(a.out, folder)))[:-4]
                        jobs.append((own_raster, (svg, shared_svg, png, size, shared_stem), outs))
                    else:
                        jobs.append((raster, (svg, png, size), outs))
    if jobs:
        print("pack_assets: rasterising %d pictures" % len(jobs))
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            for f in [pool.submit(fn, *args) for fn, args, _ in jobs]:
                f.result()
        changed += [p for _, _, outs in jobs for p in outs]
    for sub in ["prefabs", "SkyBox", "sound"] + sorted(set(picture_sets) | set(picture_folders(a.out))):
        for base, _, files in os.walk(os.path.join(a.out, sub)):
            for f in files:
                p = os.path.normpath(os.path.join(base, f))
                if p not in keep:
                    os.remove(p)
                    changed.append(p)
    chars = subset_fonts(a.root, a.out, changed)
    gone = missing_glyphs(a.out, chars)
    if gone:
        print("pack_assets: no glyph in the shipped fonts for: " + " ".join("U+%04X" % ord(c) for c in gone),
              file=sys.stderr)
        return 1
    stamp = os.path.join(a.out, ".stamp")
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write("%d files changed\n" % len(changed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
