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
    """The kinds of fault in a made-up dump; its pictures declare no free areas for texts."""
    return sorted({b.split(":")[0] for b in layout_check.check(nodes, STAGE, lambda picture: None)})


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


class TextOverArtTest(unittest.TestCase):
    """Numbers written over a picture's art stay in the free areas the picture declares."""
    # A pack picture of 300 x 200 with two number boxes, drawn one and a half times its size.
    PACK = (300.0, 200.0, [[160, 110, 50, 36], [240, 110, 50, 36]])
    PICTURE = node("image", 100, 500, 450, 300, 1, "shopView/c2")

    def faults(self, ink, boxes=PACK):
        nodes = [STAGE_ROOT, SCREEN, self.PICTURE, node("text", ink[0], ink[1], ink[2], ink[3], 2, text="5000", ink=ink)]
        return sorted({b.split(":")[0] for b in layout_check.check(nodes, STAGE, lambda pic: boxes)})

    def test_a_number_inside_a_box_or_past_it(self):
        # The first box lies at (340, 665, 75 x 54) on the stage.
        cases = [
            ("inside the first box", [345, 670, 60, 30], []),
            ("inside the second box", [465, 670, 60, 30], []),
            ("a long number past the box's right", [345, 670, 100, 30], ["text over art"]),
            ("between the boxes, over the art", [420, 670, 40, 30], ["text over art"]),
            ("above the boxes, over the art", [345, 600, 60, 30], ["text over art"]),
            ("a heading standing above the picture, over nothing", [300, 440, 150, 50], []),
            ("a heading reaching down into the art", [300, 480, 150, 50], ["text over art"]),
        ]
        for what, ink, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(ink), expected)
        self.assertEqual(self.faults([420, 670, 40, 30], boxes=None), [], "a picture without boxes has no rule")

    def test_the_boxes_the_generator_writes_are_the_boxes_read(self):
        sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))
        import style  # noqa: E402
        svg = style.doc(300, 200, [style.rect(0, 0, 300, 200, 10, "#ffffff")], text_boxes=[(160, 110, 50, 36.5)])
        self.assertEqual(layout_check.parse_text_boxes(svg), (300.0, 200.0, [[160, 110, 50, 36.5]]))
        self.assertIsNone(layout_check.parse_text_boxes(style.doc(300, 200, [])))

    def test_every_declared_box_lies_inside_its_picture(self):
        images = os.path.join(ROOT, "assets", "images")
        for folder in sorted(os.listdir(images)):
            for name in sorted(os.listdir(os.path.join(images, folder))):
                if not name.endswith(".svg"):
                    continue
                declared = layout_check.text_boxes(folder + "/" + name[:-4])
                if not declared:
                    continue
                w, h, boxes = declared
                for b in boxes:
                    with self.subTest(picture=folder + "/" + name, box=b):
                        self.assertTrue(b[2] > 0 and b[3] > 0 and layout_check.inside(b, [0, 0, w, h], 0))


class EmptyPanelTest(unittest.TestCase):
    """A popup's panel may not leave a large stretch of plain art with nothing on it."""
    PANEL = node("image", 75, 250, 600, 800, 1, "equipmentView/detailZone")
    PLAIN = ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="800" viewBox="0 0 600 800">'
             '<rect x="0" y="0" width="600" height="800" rx="30" fill="#2c3a5a"/>%s</svg>')
    # An anvil's worth of drawing across the panel's middle.
    DRAWN = '<path d="M60 300 H540 V520 H60 Z" fill="none" stroke="#cfe0ff" stroke-width="6"/>' + "".join(
        '<circle cx="%d" cy="%d" r="10" fill="#ffd24a"/>' % (x, y) for x in range(90, 540, 60) for y in (340, 420, 500))

    def faults(self, art, children):
        nodes = [STAGE_ROOT, SCREEN, self.PANEL] + children
        return sorted({b.split(":")[0] for b in layout_check.check(nodes, STAGE, lambda pic: None,
                                                                   lambda pic: self.PLAIN % art)})

    def test_blank_stretches_of_a_panel(self):
        top = [node("text", 200, 280, 350, 40, 2, text="铜项链"), node("image", 110, 340, 125, 125, 2, "equipmentView/0-3-0"),
               node("text", 290, 360, 250, 40, 2, text="Lv.10/10")]
        bottom = [node("image", 110, 840, 530, 90, 2, "equipmentView/epic"), node("image", 120, 940, 500, 96, 2, "equipmentView/equipBtn")]
        cases = [
            ("texts at the top and buttons at the bottom, nothing between", "", top + bottom, ["empty panel"]),
            ("the same with art between", self.DRAWN, top + bottom, []),
            ("a panel filled by what is written on it", "",
             top + bottom + [node("image", 100, 480, 550, 340, 2, "equipmentView/propBack")], []),
        ]
        for what, art, children, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(art, children), expected)

    def test_only_a_popup_panel_is_held_to_it(self):
        # A list's background reaching the stage's edge carries its list in a scroll view of its own.
        band = node("image", 0, 650, 750, 684, 1, "equipmentView/equipmentBg")
        kinds_ = {b.split(":")[0] for b in layout_check.check([STAGE_ROOT, SCREEN, band], STAGE, lambda pic: None,
                                                              lambda pic: self.PLAIN % "")}
        self.assertEqual(kinds_, set())

    def test_the_largest_blank_rectangle(self):
        import panel_art
        grid = [[c == "." for c in row] for row in ("#....#",
                                                     "#....#",
                                                     "###.##",
                                                     "......")]
        self.assertEqual(panel_art.largest_rectangle(grid), (8, (1, 0, 4, 2)))
        self.assertEqual(panel_art.largest_rectangle([[False, False]]), (0, None))


if __name__ == "__main__":
    unittest.main()
