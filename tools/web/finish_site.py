#!/usr/bin/env python3
"""Finishes the browser build's folder (build-web/site/ after `make web`): the page, its scripts,
the manifest, the icons rendered from the game's logo, and the service worker carrying the
build's hash, so an installed game updates when a new build is served.

    tools/web/finish_site.py SITE_DIR
"""
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
WEB = ROOT / "web"
LOGO = ROOT / "assets" / "images" / "loadingView" / "logo.svg"
PAGE_FILES = ["index.html", "page.js", "page-options.js", "manifest.webmanifest"]
GAME_FILES = ["kivaro.js", "kivaro.wasm", "kivaro.data"]
# Files of the folder that are not part of the offline copy.
NOT_CACHED = {"sw.js"}


def inner_svg(text):
    """The logo's content and its viewBox, to place it inside another picture."""
    m = re.search(r"<svg[^>]*viewBox=\"([^\"]+)\"[^>]*>(.*)</svg>", text, re.S)
    if not m:
        raise SystemExit(f"finish_site: no viewBox in {LOGO}")
    return m.group(1), m.group(2)


def icon_svg(size, padding):
    """A square icon: the loading screen's sky behind the logo, which takes the width left by
    `padding` (a share of the side; maskable icons keep their content in the middle 80 %)."""
    view, body = inner_svg(LOGO.read_text(encoding="utf-8"))
    _, _, vw, vh = (float(v) for v in view.split())
    w = size * (1 - 2 * padding)
    h = w * vh / vw
    x = (size - w) / 2
    y = (size - h) / 2
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
        '<defs><linearGradient id="iconSky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#5ab8f5"/><stop offset="0.55" stop-color="#a8dcfa"/>'
        '<stop offset="1" stop-color="#e9f7ff"/></linearGradient></defs>'
        f'<rect width="{size}" height="{size}" fill="url(#iconSky)"/>'
        f'<svg x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" viewBox="{view}">{body}</svg>'
        "</svg>"
    )


def render(svg_text, out, width=None):
    args = ["rsvg-convert", "-f", "png", "-o", str(out)]
    if width:
        args += ["-w", str(width)]
    subprocess.run(args, input=svg_text.encode("utf-8"), check=True)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    site = pathlib.Path(sys.argv[1])
    missing = [f for f in GAME_FILES if not (site / f).is_file()]
    if missing:
        raise SystemExit(f"finish_site: {site} lacks {', '.join(missing)} (run make web first)")
    for f in PAGE_FILES:
        shutil.copyfile(WEB / f, site / f)
    for size, padding, name in [(192, 0.06, "icon-192.png"), (512, 0.06, "icon-512.png"),
                                (180, 0.06, "icon-180.png"), (512, 0.14, "icon-maskable-512.png")]:
        render(icon_svg(size, padding), site / name)
    # The loading display shows the game's own logo.
    render(LOGO.read_text(encoding="utf-8"), site / "logo.png", 520)

    # The build's hash: every file the page loads, in name order (the page's own marker aside).
    cached = sorted(p.name for p in site.iterdir() if p.is_file() and p.name not in NOT_CACHED)
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0")
        data = (site / name).read_bytes()
        if name == "index.html":
            data = re.sub(rb'<meta name="kivaro-build" content="[^"]*">', b"", data)
        digest.update(data)
    build = digest.hexdigest()[:16]

    index = (site / "index.html").read_text(encoding="utf-8")
    index = re.sub(r'(<meta name="kivaro-build" content=")[^"]*(">)', rf"\g<1>{build}\g<2>", index)
    (site / "index.html").write_text(index, encoding="utf-8")
    files = ["./"] + cached
    sw = (WEB / "sw.js").read_text(encoding="utf-8")
    sw = sw.replace("'@BUILD@'", json.dumps(build)).replace("@FILES@", json.dumps(files))
    (site / "sw.js").write_text(sw, encoding="utf-8")
    print(f"finish_site: {site} is build {build} ({len(files)} files for the offline copy)")


if __name__ == "__main__":
    main()
