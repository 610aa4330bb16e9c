"""The layout check's rules on small made-up dumps: each kind of fault it exists for is caught,
and the look-alikes that are no fault (a label standing above a thin bar, a list tile scrolled
half out of view, a button's own label, a tip passing over buttons) are left alone."""
import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "layout_check"))
import layout_check  # noqa: E402

STAGE = (750.0, 1334.0)


def node(kind, x, y, w, h, parent=-1, picture=None, text=None, hit=False, clip=None, ink=None, name=""):
    n = {"kind": kind, "name": name or picture or "", "picture": picture, "text": text, "x": x, "y": y, "w": w,
         "h": h, "alpha": 1.0, "hit": hit, "clip": clip, "parent": parent}
    if kind == "text":
        n["ink"] = ink or [x, y, w, h]
    return n


STAGE_ROOT = node("node", 0, 0, 750, 1334, name="Stage")
SCREEN = node("image", 0, 0, 750, 1334, 0, "mainView/bg", hit=True)


def kinds(nodes):
    return sorted({b.split(":")[0] for b in layout_check.check(nodes, STAGE)})


class RulesTest(unittest.TestCase):
    def test_each_fault_and_its_look_alike(self):
        tile = node("image", 100, 800, 125, 125, 1, "equipmentView/normal", hit=True)
        cases = [
            ("a picture past the top", [node("image", 100, -40, 300, 300, 1, "talentView/diamondZone")],
             ["off the stage"]),
            ("glyphs past the right edge", [node("text", 600, 100, 100, 30, 1, text="x", ink=[600, 100, 180, 30])],
             ["off the stage"]),
            ("a level label wider than its tile",
             [tile, node("text", 180, 810, 60, 29, 2, text="Lv.100", ink=[180, 812, 60, 25])], ["text overflows"]),
            ("a label inside its tile", [tile, node("text", 160, 810, 55, 29, 2, text="Lv.1")], []),
            ("a number above a thin bar", [node("image", 335, 771, 80, 18, 1, "inGameView/hpBack"),
                                           node("text", 350, 754, 50, 35, 2, text="202")], []),
            ("a tag over the pause button",
             [node("image", 20, 60, 80, 80, 1, "inGameView/pauseBtn", hit=True),
              node("image", 10, 50, 300, 90, 1, "inGameView/bossTag")], ["covered button"]),
            ("a button's own badge", [tile, node("image", 150, 850, 40, 40, 2, "equipmentView/0-0")], []),
            ("a tip passing over buttons", [tile, node("image", 50, 830, 460, 70, 1, "equipmentView/tipBg")], []),
            ("an opened panel over its neighbours",
             [tile, node("image", 60, 700, 300, 300, 1, "talentView/coinZone", hit=True)], []),
            ("an opened panel masked by its list",
             [node("image", 475, 236, 207, 207, 1, "talentView/3_0", hit=True, clip=[475, 236, 207, 207]),
              node("image", 428, -5, 300, 300, 1, "talentView/diamondZone", hit=True, clip=[428, 130, 300, 165]),
              node("text", 500, 20, 100, 30, 3, text="名字", clip=[500, 130, 100, 0])], ["cut off"]),
            ("an id of the text table where its text belongs",
             [tile, node("text", 160, 810, 55, 29, 2, text="item.weapon.dart")], ["text id shown"]),
            ("a text that only looks like an id", [tile, node("text", 160, 810, 55, 29, 2, text="Lv.1")], []),
            ("a list tile half scrolled out",
             [node("image", 30, 1296, 210, 300, 1, "shopView/dailyBg", hit=True, clip=[30, 1296, 210, 38]),
              node("text", 60, 1400, 100, 30, 2, text="100", clip=[60, 1334, 100, 0])], []),
        ]
        for what, extra, expected in cases:
            with self.subTest(what):
                self.assertEqual(kinds([STAGE_ROOT, SCREEN] + extra), expected)

    def test_a_model_drawn_over_the_services_layer_only(self):
        model = {"kind": "model", "name": "EquipmentPlayer", "x": 300, "y": 200, "w": 150, "h": 300}
        overlay = node("image", 0, 0, 750, 1334, 0, name="SdkOverlay")
        overlay["alpha"] = 0.0
        mask = node("image", 0, 0, 750, 1334, 2, "sdk/mask", hit=True)
        self.assertEqual(kinds([STAGE_ROOT, SCREEN, overlay, mask, model]), ["model over layer"])
        self.assertEqual(kinds([STAGE_ROOT, SCREEN, overlay, model]), [])
        self.assertEqual(kinds([STAGE_ROOT, SCREEN, overlay, mask]), [])


if __name__ == "__main__":
    unittest.main()
