"""Full-screen backgrounds of the base choice screen and of the machine scenes (1080 x 1920, opaque)."""
import random

from station_lib import (OUT, WHITE, CREAM, PINK, LIGHT_PINK, MINT, SKY, LEMON, PEACH, LAVENDER, WOOD, WOOD_SHADE,
                         C, E, G, L, P, R, ol, poly, pt, sprinkles, darker, lighter, write)
from station_props import scallop_edge

W, H = 1080, 1920
TOP_H = 660  # the top of the kitchen wall that stays at the top of the screen
FOOT_H = 700
PICTURE_AT, PICTURE_W, PICTURE_H = (899, 455), 160, 190  # the wall picture's canvas on the kitchen wall
DOOR_STEP = 350


def awning(colours, height=150, stripe=90):
    out = []
    for i in range(W // stripe):
        x = i * stripe
        c = colours[i % len(colours)]
        out.append(P("M%d,0 L%d,%d A%d %d 0 0 0 %d,%d L%d,0 Z" % (x, x, height, stripe // 2, stripe // 2, x + stripe,
                                                                   height, x + stripe), c))
    out.append(P("M0,%d " % height + scallop_edge(0, W, height, W // stripe), **ol(6)))
    out.append(R(0, 0, W, 34, 0, darker(colours[0], 0.08)))
    out.append(L(0, 34, W, 34, colour=OUT, w=6))
    for i in range(W // stripe):
        out.append(C(i * stripe + stripe / 2.0, height + 22, 6, WHITE, opacity=0.7))
    return out


def bg_kitchen():
    out = [R(0, 0, W, H, 0, "#fff0f5")]
    for x in range(0, W, 120):
        out.append(R(x + 30, 0, 60, 1140, 0, "#ffe3ee"))
    # mint tiles low on the wall
    out.append(R(0, 780, W, 360, 0, "#dff7ec"))
    for row, y in enumerate(range(780, 1140, 90)):
        out.append(L(0, y, W, y, colour="#c6eedb", w=4))
        for x in range(-45 if row % 2 else 0, W, 90):
            out.append(L(x, y, x, y + 90, colour="#c6eedb", w=4))
    out.append(R(-10, 756, W + 20, 34, 0, MINT, **ol(6)))
    out.append(L(0, 766, W, 766, colour=WHITE, w=5, opacity=0.6))
    # counter
    out.append(R(-10, 1112, W + 20, 60, 0, "#ffc9de", **ol(6)))
    out.append(L(0, 1126, W, 1126, colour=WHITE, w=6, opacity=0.7))
    out.append(R(0, 1210, W, H - 1210, 0, CREAM))
    cabinet_doors(out, 1210, H, 0)
    out.append(R(-10, 1166, W + 20, 44, 0, PINK, **ol(6)))
    # cream icing dripping over the counter edge
    pts = []
    x = 0
    rng = random.Random(11)
    while x < W:
        ln = rng.choice((18, 30, 44, 56))
        pts.append("L%s Q%s %s Q%s %s L%s" % (pt(x + 10, 1214), pt(x + 10, 1214 + ln + 8), pt(x + 30, 1214 + ln + 8),
                                               pt(x + 50, 1214 + ln + 8), pt(x + 50, 1214), pt(x + 90, 1214)))
        x += 90
    drip = "M-10,1196 L-10,1214 " + " ".join(pts) + " L%d,1214 L%d,1196 Z" % (W + 10, W + 10)
    out.append(P(drip, "#fffaf2", **ol(6)))
    write("bg_kitchen", W, H, out, "machine scenes: pastel parlour wall (its top decoration is kitchen_top), counter "
          "top at y 1112..1210 (machines stand on y 1140), cabinet doors below, continued by bg_kitchen_foot")


def kitchen_top(props=True):
    """The top of the parlour wall: awning, hanging lamps, the jar shelf and the small picture;
    without props, the awning alone (kitchen_top_band, for the bands beside the picture, where
    mirrored lamps and shelves would hang twice)."""
    out = []
    out += awning([PINK, CREAM])
    if not props:
        write("kitchen_top_band", W, TOP_H, out, "machine scenes: kitchen_top without its lamps and jar shelf, for "
              "the bands beside the picture")
        return
    # hanging lamps
    for x in (110, 970):
        out.append(E(x, 390, 96, 46, LEMON, opacity=0.3))
        out.append(L(x, 180, x, 300, colour=OUT, w=5))
        out.append(C(x, 370, 18, CREAM, **ol(5)))
        out.append(P("M%s Q%s %s Q%s %s Z" % (pt(x - 62, 364), pt(x - 60, 298), pt(x, 294), pt(x + 60, 298),
                                              pt(x + 62, 364)), LEMON, **ol(6)))
        out.append(P("M%s Q%s %s" % (pt(x - 42, 344), pt(x - 38, 316), pt(x - 10, 308)), stroke=WHITE, stroke_width=7,
                     stroke_linecap="round", opacity=0.7))
    # little shelf with jars on the left
    rng = random.Random(5)
    out.append(R(36, 496, 52, 74, 14, WHITE, fill_opacity=0.6, **ol(5)))
    out += sprinkles(rng, (46, 516, 78, 562), 9, length=9, width=4)
    out.append(R(32, 482, 60, 18, 8, PINK, **ol(5)))
    out.append(R(110, 504, 58, 66, 14, WHITE, fill_opacity=0.6, **ol(5)))
    for cx, cy, c in ((126, 550, PINK), (150, 548, LAVENDER), (138, 528, LEMON), (124, 528, SKY)):
        out.append(C(cx, cy, 10, c))
    out.append(R(106, 490, 66, 18, 8, MINT, **ol(5)))
    out.append(R(16, 568, 176, 24, 10, WOOD, **ol(5)))
    write("kitchen_top", W, TOP_H, out, "machine scenes: the top of the wall (awning, lamps, jar shelf, picture) "
          "over bg_kitchen y 0..%d, kept at the top edge of the screen" % TOP_H)


def wall_picture():
    """The small framed ice-cream picture on the parlour wall, a toy of its own that answers a tap."""
    out = []
    out.append(R(904, 460, 150, 180, 24, CREAM, **ol(6)))
    out.append(R(920, 476, 118, 148, 14, "#e4f4ff"))
    out.append(poly([(952, 540), (1006, 540), (979, 606)], WOOD, **ol(5)))
    out.append(C(979, 528, 26, PINK, **ol(5)))
    out.append(C(970, 520, 6, WHITE, opacity=0.8))
    write("wall_picture", PICTURE_W, PICTURE_H, [G(out, transform="translate(%d %d)" % (-PICTURE_AT[0], -PICTURE_AT[1]))],
          "machine scenes: the small framed picture on the wall, drawn over kitchen_top with its top left at "
          "kitchen_top (%d, %d)" % PICTURE_AT)


def cabinet_doors(out, y0, y1, top):
    """Rows of cabinet doors every DOOR_STEP px from bg_kitchen y 1290, drawn where they fall in y0..y1 of
    a sprite whose top edge is at bg_kitchen y `top`."""
    y = 1290
    while y < y1 + top:
        if y + 290 > y0 + top:
            for i in range(3):
                out.append(R(50 + i * 340, y - top, 300, 290, 40, "#fffaf2", stroke=LIGHT_PINK, stroke_width=10))
                out.append(C(200 + i * 340, y - top + 145, 22, LIGHT_PINK))
        y += DOOR_STEP


def bg_kitchen_foot():
    out = [R(0, 0, W, FOOT_H, 0, CREAM)]
    cabinet_doors(out, 0, FOOT_H, H)
    write("bg_kitchen_foot", W, FOOT_H, out, "machine scenes: more cabinet doors below bg_kitchen, for tall screens")


def bg_base():
    out = [R(0, 0, W, H, 0, "#fff6ee")]
    for x in range(40, W, 160):
        out.append(R(x, 0, 80, H, 0, "#ffe9f1"))
    out += awning([MINT, CREAM], height=160)
    # bunting
    colours = [PINK, LEMON, SKY, MINT, LAVENDER, PEACH]
    out.append(P("M-10,236 Q540,336 1090,236", stroke=OUT, stroke_width=5))
    for i, x in enumerate(range(45, W, 90)):
        t = (x + 10) / 1100.0
        y = (1 - t) ** 2 * 236 + 2 * t * (1 - t) * 336 + t * t * 236
        out.append(poly([(x - 30, y - 2), (x + 30, y + 2), (x, y + 58)], colours[i % len(colours)],
                        **ol(5)))
    # wainscot
    out.append(R(0, 1700, W, H - 1700, 0, "#d9f5e8"))
    for x in range(30, W, 210):
        out.append(R(x, 1740, 180, 160, 30, "#e8faf1", stroke="#bfeedb", stroke_width=6))
    out.append(R(-10, 1676, W + 20, 34, 0, MINT, **ol(6)))
    out.append(L(0, 1686, W, 1686, colour=WHITE, w=5, opacity=0.6))
    # a few soft dots on the wall stripes
    rng = random.Random(3)
    for i in range(22):
        x = 80 + 160 * rng.randint(0, 6)
        y = rng.uniform(420, 1640)
        out.append(C(x, y, rng.choice((6, 9)), WHITE, opacity=0.7))
    write("bg_base", W, H, out, "base choice screen: striped shop wall, mint awning and bunting at the top, "
          "mint wainscot from y 1676; calm middle for the base cards")


def background_sprites():
    bg_kitchen()
    kitchen_top()
    kitchen_top(props=False)
    wall_picture()
    bg_kitchen_foot()
    bg_base()
