"""The player figure and its translucent shadow clone."""
from common import *

# Mass chosen so that a mushroom's impulse (53 forward, 155 up) with the run speed of 50,
# the extra fall acceleration of 200 and a drag of 0.35 carries the player about 40 units
# before it is back at its take-off height (see assets/README.md).
PLAYER_MASS = 2.3
PLAYER_DRAG = 0.35

SKIN = "#ffd9b8"
SUIT = "#3b6fe0"
SUIT_DARK = "#2a4fa8"
SCARF = "#ff5a4e"
BELT = "#ffcc33"


def figure(tint=None):
    """Node list of the figure facing +z, feet at y 0, about 2.2 tall. `tint` (a material
    override) turns every part into the clone's translucent look."""

    # The player's own figure shows through whatever hides it (a trap, an obstacle, a wall);
    # the clones are translucent already.
    def m(extra=None):
        d = dict(tint) if tint else {"seeThrough": True}
        if extra:
            d.update(extra)
        return d or None

    def col(c):
        return "#6f5cc9" if tint else c

    body_mat = {"_Cutoff": 0, "seeThrough": True} if not tint else dict(tint)
    parts = [
        node("Body", (0, 1.05, 0), comps=[mesh("capsule", (0.9, 1.15, 0.72), col(SUIT), mat=body_mat)],
             children=[
                 part("Belt", "cylinder", (0.94, 0.14, 0.76), col(BELT), (0, -0.22, 0), mat=m()),
                 part("Chest", "box", (0.5, 0.36, 0.1), col(SUIT_DARK), (0, 0.12, 0.33), mat=m()),
             ]),
        node("Head", (0, 1.9, 0), children=[
            part("Face", "sphere", (0.86, 0.82, 0.82), col(SKIN), mat=m()),
            part("Hood", "sphere", (0.92, 0.6, 0.9), col(SUIT_DARK), (0, 0.16, -0.04), mat=m()),
            part("Band", "torus", (0.9, 0.9, 0.9), col(SCARF), (0, 0.12, 0), mat=m(), tubeRadius=0.07),
            part("BandTailL", "box", (0.08, 0.1, 0.5), col(SCARF), (-0.1, 0.1, -0.62), (10, -14, 0), mat=m()),
            part("BandTailR", "box", (0.08, 0.1, 0.45), col(SCARF), (0.1, 0.06, -0.58), (18, 14, 0), mat=m()),
            part("EyeL", "sphere", (0.12, 0.16, 0.06), col("#1d1d2b"), (-0.16, 0.02, 0.39), mat=m()),
            part("EyeR", "sphere", (0.12, 0.16, 0.06), col("#1d1d2b"), (0.16, 0.02, 0.39), mat=m()),
        ]),
        node("ArmL", (-0.52, 1.45, 0), children=[
            part("ArmLMesh", "capsule", (0.24, 0.72, 0.24), col(SUIT), (0, -0.3, 0), mat=m()),
            part("HandL", "sphere", (0.26, 0.26, 0.26), col(SKIN), (0, -0.68, 0), mat=m()),
        ]),
        node("ArmR", (0.52, 1.45, 0), children=[
            part("ArmRMesh", "capsule", (0.24, 0.72, 0.24), col(SUIT), (0, -0.3, 0), mat=m()),
            part("HandR", "sphere", (0.26, 0.26, 0.26), col(SKIN), (0, -0.68, 0), mat=m()),
        ]),
        node("LegL", (-0.2, 0.62, 0), children=[
            part("LegLMesh", "capsule", (0.3, 0.66, 0.3), col(SUIT_DARK), (0, -0.28, 0), mat=m()),
            part("FootL", "box", (0.3, 0.14, 0.42), col("#2b2b3a"), (0, -0.58, 0.06), mat=m()),
        ]),
        node("LegR", (0.2, 0.62, 0), children=[
            part("LegRMesh", "capsule", (0.3, 0.66, 0.3), col(SUIT_DARK), (0, -0.28, 0), mat=m()),
            part("FootR", "box", (0.3, 0.14, 0.42), col("#2b2b3a"), (0, -0.58, 0.06), mat=m()),
        ]),
        part("Scarf", "box", (0.7, 0.16, 0.5), col(SCARF), (0, 1.55, -0.05), mat=m()),
    ]
    return parts


def player_states():
    def run_tracks(t, amp_leg=42, amp_arm=36):
        return [
            swing("LegL", t, amp_leg), swing("LegR", t, -amp_leg),
            swing("ArmL", t, -amp_arm), swing("ArmR", t, amp_arm),
            track("Body", "position", [[0, 0, 1.05, 0], [t / 4, 0, 1.13, 0], [t / 2, 0, 1.05, 0],
                                       [t * 3 / 4, 0, 1.13, 0], [t, 0, 1.05, 0]]),
            track("Head", "position", [[0, 0, 1.9, 0], [t / 4, 0, 1.97, 0.03], [t / 2, 0, 1.9, 0],
                                       [t * 3 / 4, 0, 1.97, 0.03], [t, 0, 1.9, 0]]),
        ]

    rest = [track(n, "rotation", [[0, 0, 0, 0]]) for n in ("LegL", "LegR", "ArmL", "ArmR")]
    return [
        state("idle", 1.4, rest + [bob("Body", (0, 1.05, 0), 0.05, 1.4), bob("Head", (0, 1.9, 0), 0.06, 1.4),
                                   swing("ArmL", 1.4, 6, axis=2), swing("ArmR", 1.4, -6, axis=2)]),
        state("run", 0.42, run_tracks(0.42)),
        state("jump", 0.6, [
            track("LegL", "rotation", [[0, -50, 0, 0], [0.3, -70, 0, 0], [0.6, -20, 0, 0]]),
            track("LegR", "rotation", [[0, 30, 0, 0], [0.3, 10, 0, 0], [0.6, 0, 0, 0]]),
            track("ArmL", "rotation", [[0, -150, 0, -20], [0.6, -60, 0, -10]]),
            track("ArmR", "rotation", [[0, -150, 0, 20], [0.6, -60, 0, 10]]),
            track("Body", "rotation", [[0, -12, 0, 0], [0.3, 8, 0, 0], [0.6, 0, 0, 0]]),
        ], loop=False, next_state="run"),
        state("fallLoop", 0.5, [
            track("ArmL", "rotation", [[0, -160, 0, -30], [0.25, -140, 0, -50], [0.5, -160, 0, -30]]),
            track("ArmR", "rotation", [[0, -160, 0, 30], [0.25, -140, 0, 50], [0.5, -160, 0, 30]]),
            swing("LegL", 0.5, 25), swing("LegR", 0.5, -25),
        ]),
        state("spurt", 0.5, run_tracks(0.25, 60, 20)[:4] + [
            track("Body", "rotation", [[0, 25, 0, 0], [0.4, 25, 0, 0], [0.5, 0, 0, 0]]),
        ], loop=False, next_state="run"),
        state("attack", 0.3, [
            track("ArmR", "rotation", [[0, -170, 0, 0], [0.12, -40, 0, 0], [0.3, 0, 0, 0]]),
            track("Body", "rotation", [[0, 0, -15, 0], [0.12, 0, 20, 0], [0.3, 0, 0, 0]]),
            swing("LegL", 0.3, 30), swing("LegR", 0.3, -30),
        ], loop=False, next_state="run"),
    ]


def trail():
    return node("Trail", comps=[line([(0, 1.1, -0.35), (0, 1.25, -1.6), (0, 1.35, -3.2)], 0.7, "#9fe8ffaa",
                                     end_width=0.0, mat={"transparent": True})])


# The figure is drawn larger than its capsule, so that it stands some 52 px tall from the
# combat camera at 540 x 960 (CombatSightTest); the capsule, and so every jump, gap and hit,
# stays as it was.
FIGURE_SIGHT = 1.3
UP_POS = (0, 2.8 * FIGURE_SIGHT, 0)


def kivaro():
    model = node("Model", scale=FIGURE_SIGHT, comps=[animator(player_states(), default="run")],
                 children=figure() + [trail()])
    return node("Kivaro", layer=LAYER_PLAYER,
                comps=[rigidbody(PLAYER_MASS, PLAYER_DRAG, freeze_rotation=True),
                       # Frictionless: the run's forward speed must be the world drift exactly,
                       # with the extra fall acceleration pressing the body onto the ground.
                       capsule_col(0.45, 2.1, center=(0, 1.05, 0), friction=0),
                       shadow(0.65 * FIGURE_SIGHT)],
                children=[model, node("upPos", UP_POS)])


def kivaro_transparent():
    # No collider: a clone must not take the player's contacts (its name contains "Kivaro").
    tint = {"_MainColor": "#ffffff80", "transparent": True}
    model = node("Model", scale=FIGURE_SIGHT, comps=[animator(player_states(), default="run")], children=figure(tint))
    return node("Kivaro_transparent", layer=LAYER_PLAYER, children=[model, node("upPos", UP_POS)])


def build():
    return {
        "prefabs/characters/Kivaro": kivaro(),
        "prefabs/characters/Kivaro_transparent": kivaro_transparent(),
    }
