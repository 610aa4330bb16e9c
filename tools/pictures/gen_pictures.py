#!/usr/bin/env python3
"""Writes every generated picture to assets/images/<FOLDER>/<name>.svg.

Run from anywhere: python3 tools/pictures/gen_pictures.py [--check]. Every module
tools/pictures/folder_*.py is one picture folder: it sets FOLDER (for example "mainView") and
defines pictures() returning {name: svg_text}, built with style.py. The output is committed;
edit the modules, not the SVG. --check writes nothing and exits 1 when a committed picture
differs from what its module builds.
"""
import glob
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

IMAGES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "images"))


def modules():
    for path in sorted(glob.glob(os.path.join(HERE, "folder_*.py"))):
        yield importlib.import_module(os.path.splitext(os.path.basename(path))[0])


def collect():
    """{relative path: svg text} over all modules; two modules writing one file is an error."""
    out = {}
    for module in modules():
        folder = getattr(module, "FOLDER", None)
        if not folder or "/" in folder or folder.startswith("."):
            sys.exit("%s: FOLDER must be one folder name" % module.__name__)
        for name, svg in module.pictures().items():
            if not name or "/" in name or name.startswith("."):
                sys.exit("%s: bad picture name %r" % (module.__name__, name))
            rel = "%s/%s.svg" % (folder, name)
            if rel in out:
                sys.exit("%s: %s is written by two modules" % (module.__name__, rel))
            out[rel] = svg
    return out


def main():
    check = "--check" in sys.argv[1:]
    pictures = collect()
    stale = []
    for rel, svg in sorted(pictures.items()):
        file = os.path.join(IMAGES, rel)
        old = None
        if os.path.exists(file):
            with open(file, encoding="utf-8") as f:
                old = f.read()
        if old == svg:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(file), exist_ok=True)
            with open(file, "w", encoding="utf-8") as f:
                f.write(svg)
    if check:
        for rel in stale:
            print("out of date: assets/images/" + rel)
        sys.exit(1 if stale else 0)
    print("wrote %d of %d pictures under %s" % (len(stale), len(pictures), IMAGES))


if __name__ == "__main__":
    main()
