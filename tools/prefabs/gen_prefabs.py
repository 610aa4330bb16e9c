#!/usr/bin/env python3
"""Writes every model of the catalog (but the parkour segments) to assets/prefabs/.

Run from anywhere: python3 tools/prefabs/gen_prefabs.py. The output is committed; edit the
generator, not the JSON.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import effects  # noqa: E402
import enemies  # noqa: E402
import world  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def main():
    models = {}
    for module in (characters, world, enemies, effects):
        models.update(module.build())
    for path, model in sorted(models.items()):
        file = os.path.join(ASSETS, path + ".json")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        text = json.dumps(model, indent=1, ensure_ascii=False) + "\n"
        with open(file, "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote %d models under %s" % (len(models), os.path.join(ASSETS, "prefabs")))


if __name__ == "__main__":
    main()
