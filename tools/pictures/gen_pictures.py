#!/usr/bin/env python3
"""Writes every generated picture: the Chinese set to assets/images/<FOLDER>/<name>.svg, and the
English set, only the pictures whose labels differ, to assets/images-en/<FOLDER>/<name>.svg.

Run from anywhere: python3 tools/pictures/gen_pictures.py [--check] [--fitted]. Every module
tools/pictures/folder_*.py is one picture folder: it sets FOLDER (for example "mainView") and
defines pictures() returning {name: svg_text}, built with style.py; the labels it writes come
from the text table through texts.T("pic...."). Each module is built once per language. A
picture that comes out the same in English (no label, or a label both languages share) is not
written to the English set: the game falls back to the Chinese file. The output is committed;
edit the modules and the table, not the SVG. --check writes nothing and exits 1 when a committed
picture differs from what its module builds, when the English set holds a file no module
builds, or when the table holds a picture label no module asks for. --fitted lists the English
labels drawn smaller than their builders asked, or wrapped.
"""
import glob
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import texts  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
IMAGES = os.path.join(ASSETS, "images")


def images_dir(lang):
    """assets/images for the first language, assets/images-<code> for another."""
    return IMAGES if lang == texts.LANGS[0] else IMAGES + "-" + lang


def modules():
    loaded = []
    for path in sorted(glob.glob(os.path.join(HERE, "folder_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        module = sys.modules.get(name)
        # Built again for each language: nothing a module works out at import may linger.
        loaded.append(importlib.reload(module) if module else importlib.import_module(name))
    return loaded


def collect(lang=None):
    """{relative path: svg text} over all modules in a language (by default the one set);
    two modules writing one file is an error."""
    if lang is not None:
        texts.set_lang(lang)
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


def collect_sets():
    """{lang: {relative path: svg}}: every picture in the first language, and in each other one
    only those that differ from it; also the set of label ids asked for."""
    texts.reset_used()
    sets = {}
    try:
        base = sets[texts.LANGS[0]] = collect(texts.LANGS[0])
        for lang in texts.LANGS[1:]:
            pictures = collect(lang)
            sets[lang] = {rel: svg for rel, svg in pictures.items() if base.get(rel) != svg}
    finally:
        texts.set_lang(texts.LANGS[0])
    return sets, set(texts.used)


def stale_files(lang, pictures):
    """Files of a language's own set that no module builds (the first set keeps hand-made ones)."""
    if lang == texts.LANGS[0]:
        return []
    root = images_dir(lang)
    found = []
    for path in sorted(glob.glob(os.path.join(root, "*", "*.svg"))):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel not in pictures:
            found.append(rel)
    return found


def main():
    check = "--check" in sys.argv[1:]
    sets, used = collect_sets()
    problems, written, total = [], 0, 0
    for lang, pictures in sets.items():
        root = images_dir(lang)
        shown = os.path.relpath(root, os.path.dirname(ASSETS))
        total += len(pictures)
        for rel, svg in sorted(pictures.items()):
            file = os.path.join(root, rel)
            old = None
            if os.path.exists(file):
                with open(file, encoding="utf-8") as f:
                    old = f.read()
            if old == svg:
                continue
            problems.append("out of date: %s/%s" % (shown, rel))
            if not check:
                os.makedirs(os.path.dirname(file), exist_ok=True)
                with open(file, "w", encoding="utf-8") as f:
                    f.write(svg)
                written += 1
        for rel in stale_files(lang, pictures):
            problems.append("built by no module: %s/%s" % (shown, rel))
            if not check:
                os.remove(os.path.join(root, rel))
                folder = os.path.dirname(os.path.join(root, rel))
                if not os.listdir(folder):
                    os.rmdir(folder)
    unused = sorted(k for k in texts.rows() if k.startswith("pic.") and k not in used)
    for k in unused:
        problems.append("a picture label no module writes: %s (in %s)" % (k, texts.TABLE))
    if "--fitted" in sys.argv[1:]:
        import style
        for text, asked, size, lines in sorted(set((t, a, z, tuple(l)) for t, a, z, l in style.fitted)):
            print("fitted: %r %s -> %s%s" % (text, style._num(asked), style._num(size),
                                               " in %d lines" % len(lines) if len(lines) > 1 else ""))
    if check:
        for line in problems:
            print(line)
        sys.exit(1 if problems else 0)
    if unused:
        sys.exit("\n".join("a picture label no module writes: " + k for k in unused))
    print("wrote %d of %d pictures under %s" % (written, total, ", ".join(
        images_dir(lang) for lang in sets)))


if __name__ == "__main__":
    main()
