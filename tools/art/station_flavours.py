"""Everything drawn once per flavour: badge, soft-serve swirl, cup layer, scoops, tub and slush."""
import math
import random

from station_lib import (OUT, WHITE, CREAM, PINK, LIGHT_PINK, FLAVOURS, C, E, G, L, P, R, el, ol, poly, pt,
                         smooth_closed, smooth_open, darker, lighter, mix, shade, write)
from station_vessels import SLUSH_W, SLUSH_H, LAYER_W, LAYER_H


# ---------------------------------------------------------------- little flavour symbols
def symbol(n, cx, cy, s):
    """Flavour hint drawn about 2s wide around (cx, cy)."""
    o = dict(stroke=OUT, stroke_width=max(3, s * 0.16), stroke_linejoin="round", stroke_linecap="round")
    leaf = "#6fd19a"
    out = []
    if n == 1:  # strawberry
        d = "M%s C%s %s %s C%s %s %s Z" % (
            pt(cx, cy + s), pt(cx - s * 1.1, cy + s * 0.3), pt(cx - s * 1.0, cy - s * 0.75), pt(cx, cy - s * 0.55),
            pt(cx + s * 1.0, cy - s * 0.75), pt(cx + s * 1.1, cy + s * 0.3), pt(cx, cy + s))
        out.append(P(d, "#ff5f8f", **o))
        for dx, dy in ((-0.4, -0.1), (0.35, -0.15), (0, 0.25), (-0.2, 0.55), (0.3, 0.45)):
            out.append(E(cx + dx * s, cy + dy * s, s * 0.08, s * 0.12, "#fff07a"))
        out.append(poly([(cx - s * 0.6, cy - s * 0.75), (cx, cy - s * 0.45), (cx + s * 0.6, cy - s * 0.75),
                         (cx + s * 0.2, cy - s * 0.85), (cx, cy - s * 1.15), (cx - s * 0.2, cy - s * 0.85)], leaf, **o))
    elif n == 2:  # vanilla flower
        for i in range(5):
            a = -90 + i * 72
            x, y = cx + math.cos(math.radians(a)) * s * 0.55, cy + math.sin(math.radians(a)) * s * 0.55
            out.append(el("ellipse", cx=x, cy=y, rx=s * 0.5, ry=s * 0.32, fill=WHITE,
                          transform="rotate(%s %s %s)" % (a, pt(x, y).split(",")[0], pt(x, y).split(",")[1]), **o))
        out.append(C(cx, cy, s * 0.32, "#ffd95c", **o))
    elif n == 3:  # chocolate square
        out.append(R(cx - s * 0.85, cy - s * 0.85, s * 1.7, s * 1.7, s * 0.3, "#7a4632", **o))
        out.append(L(cx, cy - s * 0.6, cx, cy + s * 0.6, colour="#b07a5c", w=s * 0.14))
        out.append(L(cx - s * 0.6, cy, cx + s * 0.6, cy, colour="#b07a5c", w=s * 0.14))
        out.append(L(cx - s * 0.55, cy - s * 0.6, cx - s * 0.15, cy - s * 0.6, colour=WHITE, w=s * 0.12, opacity=0.6))
    elif n == 4:  # mint leaf
        d = "M%s Q%s %s Q%s %s Z" % (pt(cx - s * 0.9, cy + s * 0.7), pt(cx - s * 0.9, cy - s * 0.9),
                                     pt(cx + s * 0.9, cy - s * 0.8), pt(cx + s * 0.7, cy + s * 0.8),
                                     pt(cx - s * 0.9, cy + s * 0.7))
        out.append(P(d, "#4fc486", **o))
        out.append(P("M%s Q%s %s" % (pt(cx - s * 0.75, cy + s * 0.55), pt(cx, cy - s * 0.1),
                                     pt(cx + s * 0.55, cy - s * 0.55)), stroke="#2f9a63", stroke_width=s * 0.12,
                     stroke_linecap="round"))
    elif n == 5:  # blueberry
        out.append(C(cx, cy + s * 0.1, s * 0.85, "#6f7fe6", **o))
        out.append(poly([(cx - s * 0.3, cy - s * 0.55), (cx, cy - s * 0.35), (cx + s * 0.3, cy - s * 0.55),
                         (cx + s * 0.22, cy - s * 0.2), (cx - s * 0.22, cy - s * 0.2)], "#4a56b8",
                        stroke="#4a56b8", stroke_width=2, stroke_linejoin="round"))
        out.append(E(cx - s * 0.4, cy + s * 0.05, s * 0.16, s * 0.24, WHITE, opacity=0.7))
    elif n == 6:  # mango
        out.append(el("ellipse", cx=cx, cy=cy + s * 0.1, rx=s * 0.95, ry=s * 0.7, fill="#ff9d3a",
                      transform="rotate(-25 %s)" % pt(cx, cy + s * 0.1).replace(",", " "), **o))
        out.append(P("M%s Q%s %s Q%s %s Z" % (pt(cx + s * 0.3, cy - s * 0.5), pt(cx + s * 0.6, cy - s * 1.2),
                                              pt(cx + s * 1.1, cy - s * 0.9), pt(cx + s * 0.8, cy - s * 0.5),
                                              pt(cx + s * 0.3, cy - s * 0.5)), "#6fd19a", **o))
        out.append(E(cx - s * 0.45, cy - s * 0.05, s * 0.22, s * 0.14, WHITE, opacity=0.6))
    elif n == 7:  # lemon slice
        out.append(C(cx, cy, s * 0.9, "#ffe14d", **o))
        out.append(C(cx, cy, s * 0.66, "#fff6b8"))
        for i in range(6):
            a = math.radians(i * 60)
            out.append(L(cx, cy, cx + math.cos(a) * s * 0.62, cy + math.sin(a) * s * 0.62, colour="#ffe14d",
                         w=s * 0.14))
        out.append(C(cx, cy, s * 0.9, **o))
    elif n == 8:  # bubblegum bubble
        out.append(C(cx + s * 0.15, cy, s * 0.85, "#ff9ec7", **o))
        out.append(C(cx - s * 0.75, cy + s * 0.55, s * 0.32, "#ffd3e6", **o))
        out.append(E(cx - s * 0.2, cy - s * 0.35, s * 0.26, s * 0.16, WHITE, opacity=0.85))
    return out


def bits(n, rng, inside, region, count):
    """Little pieces in the ice cream: berry bits, vanilla specks, chocolate chips in mint..."""
    colours = {1: ["#e9527f"], 2: ["#b98a4f"], 4: ["#6e4030"], 5: ["#5c68d6"], 8: ["#ff8fb8", "#fff07a", "#cdb8ff"]}
    if n not in colours:
        return []
    x0, y0, x1, y1 = region
    out = []
    tries = 0
    while len(out) < count and tries < 500:
        tries += 1
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not inside(x, y):
            continue
        c = colours[n][len(out) % len(colours[n])]
        if n == 2:
            out.append(E(x, y, 1.8, 3, c, transform="rotate(%d %s)" % (rng.randint(0, 180), pt(x, y).replace(",", " "))))
        elif n == 4:
            out.append(poly([(x - 5, y - 2), (x + 1, y - 6), (x + 6, y), (x, y + 5)], c))
        else:
            out.append(C(x, y, rng.uniform(3, 4.5), c))
    return out


# ---------------------------------------------------------------- badge
def flavour_badge(n, col):
    tint = lighter(col, 0.55)
    out = [C(85, 85, 77, darker(tint, 0.1), **ol(7))]
    out.append(C(85, 80, 70, tint))
    out.append(P("M%s A62 62 0 0 1 %s" % (pt(36, 56), pt(96, 20)), stroke=WHITE, stroke_width=8,
                 stroke_linecap="round", opacity=0.75))
    out.append(C(40, 100, 5, WHITE, opacity=0.6))
    drop = "M78,30 C92,50 116,74 116,100 A38 38 0 0 1 40,100 C40,74 64,50 78,30 Z"
    out.append(P(drop, col, **ol(6)))
    out.append(P("M%s A38 38 0 0 0 %s Q%s %s Z" % (pt(112, 108), pt(48, 122), pt(86, 130), pt(112, 108)),
                 darker(col, 0.1), opacity=0.6))
    out.append(P(drop, **ol(6)))
    out.append(el("ellipse", cx=62, cy=84, rx=9, ry=15, fill=WHITE, opacity=0.75, transform="rotate(25 62 84)"))
    out.append(C(60, 106, 4, WHITE, opacity=0.7))
    out += symbol(n, 120, 118, 22)
    return out


# ---------------------------------------------------------------- soft-serve swirl
def capsule(x0, x1, yt, yb, bulge=10, arch=6):
    r = (yb - yt) / 2.0
    cx = (x0 + x1) / 2.0
    return "M%s Q%s %s A%s %s 0 0 1 %s Q%s %s A%s %s 0 0 1 %s Z" % (
        pt(x0 + r, yt), pt(cx, yt - arch), pt(x1 - r, yt), f1(r), f1(r), pt(x1 - r, yb),
        pt(cx, yb + bulge), pt(x0 + r, yb), f1(r), f1(r), pt(x0 + r, yt))


def f1(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def swirl(n, col):
    dark, light = darker(col, 0.12), lighter(col, 0.6)
    tiers = [(20, 240, 196, 274, -3), (38, 222, 136, 218, 3), (62, 198, 84, 156, -3)]
    out = []
    for x0, x1, yt, yb, rot in tiers:
        cx, cy = (x0 + x1) / 2.0, (yt + yb) / 2.0
        g = [P(capsule(x0, x1, yt, yb), dark),
             P(capsule(x0 + 4, x1 - 8, yt + 2, yb - 12, bulge=6), col),
             P("M%s Q%s %s" % (pt(x0 + 26, yt + 22), pt(x0 + 44, yt + 6), pt(x0 + 84, yt + 8)), stroke=light,
               stroke_width=9, stroke_linecap="round", opacity=0.9),
             C(x1 - 36, yt + 18, 4.5, light, opacity=0.8),
             P(capsule(x0, x1, yt, yb), **ol(7))]
        out.append(G(g, transform="rotate(%d %s)" % (rot, pt(cx, cy).replace(",", " "))))
    tip = "M86,120 C82,74 116,56 138,44 C150,36 156,26 152,12 C176,28 184,64 174,94 C166,116 146,126 124,126 C104,126 88,126 86,120 Z"
    out.append(P(tip, dark))
    out.append(P("M92,116 C90,78 120,62 140,50 C150,44 156,36 156,28 C170,44 172,70 164,92 C156,108 140,114 122,114 C106,114 94,116 92,116 Z", col))
    out.append(P("M104,96 Q108,74 130,62", stroke=light, stroke_width=8, stroke_linecap="round", opacity=0.9))
    out.append(P(tip, **ol(7)))
    return out


# ---------------------------------------------------------------- cup layer
def cup_layer(n, col):
    dark, light = darker(col, 0.12), lighter(col, 0.6)
    wave = [(10, 28), (42, 13), (75, 23), (108, 10), (140, 20), (172, 10), (205, 23), (238, 13), (270, 28)]
    top = smooth_open(wave, 1.0)
    shape = top + " L258,86 Q258,104 238,104 Q140,112 42,104 Q22,104 22,86 Z"
    out = [P(shape, col)]
    out.append(P("M%s Q%s %s L258,86 Q258,104 238,104 Q140,112 42,104 Q22,104 22,86 L%s Z" % (
        pt(24, 80), pt(140, 94), pt(257, 80), pt(23, 80)), dark, opacity=0.85))
    hl = smooth_open([(x, y + 13) for x, y in wave[1:-1]], 1.0)
    out.append(P(hl, stroke=light, stroke_width=7, stroke_linecap="round", opacity=0.8))
    rng = random.Random(300 + n)
    out += bits(n, rng, lambda x, y: 30 < x < 250 and 42 < y < 80, (30, 40, 250, 82), 12)
    out.append(P("M%s Q%s %s" % (pt(34, 52), pt(36, 74), pt(48, 84)), stroke=WHITE, stroke_width=6,
                 stroke_linecap="round", opacity=0.5))
    out.append(P(shape, **ol(7)))
    return out


# ---------------------------------------------------------------- scoops
SKIRT = [(16, 128), (40, 116), (110, 112), (180, 116), (204, 128), (206, 146), (190, 158), (176, 160), (170, 178),
         (162, 188), (152, 180), (148, 164), (128, 168), (104, 166), (96, 180), (88, 192), (76, 190), (72, 176),
         (68, 164), (46, 162), (26, 156), (12, 144)]
BALL = "M22,120 A88 100 0 0 1 198,120 Q200,150 110,152 Q20,150 22,120 Z"


def scoop_body(n, col, seed):
    dark, light = darker(col, 0.12), lighter(col, 0.6)
    out = [P(smooth_closed(SKIRT, 0.9), darker(col, 0.06), **ol(7))]
    out.append(E(82, 184, 3.5, 4, WHITE, opacity=0.6))
    out.append(E(162, 178, 3.5, 4, WHITE, opacity=0.6))
    out.append(P(BALL, dark))
    out.append(E(106, 86, 79, 60, col))
    out.append(el("ellipse", cx=66, cy=58, rx=24, ry=14, fill=light, opacity=0.9, transform="rotate(-35 66 58)"))
    out.append(C(98, 36, 6, light, opacity=0.9))
    out.append(P("M146,122 Q170,104 162,70", stroke=dark, stroke_width=6, stroke_linecap="round", opacity=0.8))
    rng = random.Random(seed)
    out += bits(n, rng, lambda x, y: (x - 110) ** 2 / 80.0 ** 2 + (y - 96) ** 2 / 62.0 ** 2 < 1, (30, 30, 190, 150), 14)
    out.append(P(BALL, **ol(7)))
    return out


def scoop(n, col):
    return scoop_body(n, col, 400 + n)


def scoop_held(n, col):
    metal, metal_dark = "#e3e6f2", "#bfc4d8"
    out = []
    # handle towards the bottom right
    out.append(L(150, 176, 222, 204, colour=OUT, w=30))
    out.append(L(150, 176, 222, 204, colour=metal, w=16))
    out.append(L(186, 190, 222, 204, colour=PINK, w=16))
    out.append(L(190, 186, 214, 196, colour=WHITE, w=4, opacity=0.7))
    # the scoop sits in the bowl of the scooper
    out.append(P("M14,150 Q100,124 188,150 Z", metal_dark, **ol(7)))
    out.append(G(scoop_body(n, col, 500 + n), transform="translate(8 0) scale(0.86)"))
    bowl = "M12,148 Q100,170 190,148 Q194,206 102,210 Q10,206 12,148 Z"
    out.append(P(bowl, metal))
    out.append(P("M150,162 Q190,150 190,148 Q194,206 102,210 Q150,196 150,162 Z", metal_dark, opacity=0.8))
    out.append(P("M30,168 Q40,194 76,202", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.9))
    out.append(P(bowl, **ol(7)))
    return out


# ---------------------------------------------------------------- tub
def tub(n, col):
    dark, light = darker(col, 0.12), lighter(col, 0.6)
    cream_dark = "#f0d9b5"
    out = [E(130, 70, 118, 26, cream_dark, **ol(7))]
    mound = [(20, 74), (30, 54), (54, 40), (82, 30), (110, 22), (138, 28), (166, 20), (196, 30), (222, 46), (240, 72)]
    mound_d = smooth_open(mound, 1.0) + " Q130,110 20,74 Z"
    out.append(P(mound_d, col, **ol(7)))
    out.append(P("M%s Q%s %s Q%s %s Z" % (pt(150, 84), pt(210, 70), pt(234, 64), pt(238, 80), pt(150, 84)), dark,
                 opacity=0.7))
    out.append(P("M60,52 Q84,36 108,36", stroke=light, stroke_width=8, stroke_linecap="round", opacity=0.9))
    out.append(P("M96,70 Q124,50 160,58 Q178,64 170,76", stroke=dark, stroke_width=6, stroke_linecap="round"))
    out.append(P("M104,74 Q128,60 156,66", stroke=light, stroke_width=4, stroke_linecap="round", opacity=0.8))
    rng = random.Random(600 + n)
    out += bits(n, rng, lambda x, y: 36 < x < 224 and 40 < y < 76 and abs(y - 66) + abs(x - 135) * 0.3 > 14,
                (36, 36, 224, 78), 10)
    body = "M12,70 A118 26 0 0 0 248,70 L226,174 Q224,184 212,184 L48,184 Q36,184 34,174 Z"
    out.append(P(body, CREAM))
    out.append(P("M%s L226,174 Q224,184 212,184 L180,184 Q204,178 208,150 L%s Z" % (pt(236, 88), pt(214, 96)),
                 cream_dark, opacity=0.8))
    # flavour band with its symbol on a white medallion
    band = "M%s Q%s %s L%s Q%s %s Z" % (pt(19.5, 112), pt(130, 140), pt(240.5, 112), pt(232.5, 150), pt(130, 178),
                                        pt(27.5, 150))
    out.append(P(band, col, **ol(5)))
    out.append(C(130, 146, 25, WHITE, **ol(5)))
    out += symbol(n, 130, 146, 15)
    out.append(P(body, **ol(7)))
    out.append(P("M12,70 A118 26 0 0 0 248,70", **ol(18)))
    out.append(P("M12,70 A118 26 0 0 0 248,70", stroke=CREAM, stroke_width=7, stroke_linecap="round"))
    out.append(P("M%s A118 26 0 0 0 %s" % (pt(40, 84.2), pt(90, 94.7)), stroke=WHITE, stroke_width=3,
                 stroke_linecap="round"))
    return out


# ---------------------------------------------------------------- slush
def slush_left(sy):
    return 6 + 20.0 * sy / 414


def slush(n, col):
    dark, light = darker(col, 0.1), lighter(col, 0.55)
    rng = random.Random(700 + n)
    # crushed-ice dome: a row of round bumps, higher in the middle
    xl, xr = slush_left(46), SLUSH_W - slush_left(46)
    count = 9
    top = []
    for i in range(count + 1):
        x = xl + (xr - xl) * i / count
        u = (x - 150) / (xr - xl) * 2
        top.append((x, 46 - 26 * (1 - u * u) + rng.uniform(-2, 2)))
    scallops = []
    for (xa, ya), (xb, yb) in zip(reversed(top[1:]), reversed(top[:-1])):
        scallops.append("A%s %s 0 0 0 %s" % (f1(18.5), f1(18.5), pt(xb, yb)))
    top_back = "M" + pt(*top[-1]) + " " + " ".join(scallops)
    bl, br = slush_left(414), SLUSH_W - slush_left(414)
    shape = "M%s L%s Q%s %s L%s Q%s %s L%s %s Z" % (
        pt(*top[0]), pt(slush_left(392), 392), pt(bl + 1, 414), pt(bl + 24, 414), pt(br - 24, 414), pt(br - 1, 414),
        pt(SLUSH_W - slush_left(392), 392), pt(*top[-1]), "L" + top_back[1:])
    out = [P(shape, col)]
    # darker icy right side and bottom
    xr = lambda y: SLUSH_W - slush_left(y)
    out.append(P("M%s L%s Q%s %s L%s Q%s %s Q%s %s Z" % (
        pt(xr(64), 64), pt(xr(392), 392), pt(br - 1, 414), pt(br - 24, 414), pt(80, 414), pt(150, 404),
        pt(220, 380), pt(250, 240), pt(xr(64) - 30, 96)), dark, opacity=0.75))

    def inside(x, y):
        return slush_left(y) + 12 < x < SLUSH_W - slush_left(y) - 12 and 48 < y < 400

    for _ in range(26):  # crushed ice chips
        x, y = rng.uniform(20, 280), rng.uniform(50, 400)
        if not inside(x, y):
            continue
        r = rng.uniform(6, 11)
        pts = [(x + math.cos(a) * r * rng.uniform(0.6, 1.0), y + math.sin(a) * r * rng.uniform(0.6, 1.0))
               for a in [i * math.pi * 2 / 5 + rng.uniform(0, 0.6) for i in range(5)]]
        out.append(poly(pts, light, opacity=0.85))
    for _ in range(60):  # little ice dots
        x, y = rng.uniform(20, 280), rng.uniform(50, 400)
        if not inside(x, y):
            continue
        out.append(C(x, y, rng.uniform(2.2, 5), WHITE, opacity=rng.uniform(0.6, 0.95)))
    for _ in range(18):
        x, y = rng.uniform(20, 280), rng.uniform(50, 400)
        if inside(x, y):
            out.append(C(x, y, rng.uniform(2, 3.5), darker(col, 0.2), opacity=0.6))
    # frosty crushed top
    for (xa, ya), (xb, yb) in zip(top[:-1], top[1:]):
        mx, my = (xa + xb) / 2, (ya + yb) / 2
        out.append(E(mx - 2, my + 2, 9, 6, light, opacity=0.95))
        out.append(C(mx - 6, my - 1, 3.5, WHITE, opacity=0.95))
    out.append(P("M%s L%s" % (pt(slush_left(70) + 14, 70), pt(slush_left(360) + 14, 360)), stroke=WHITE,
                 stroke_width=8, stroke_linecap="round", opacity=0.35))
    out.append(P(shape, **ol(6)))
    return out


def flavour_sprites():
    for i, (fname, col) in enumerate(FLAVOURS):
        n = i + 1
        write("flavour_%d" % n, 170, 170, flavour_badge(n, col), "flavour %d (%s) button: candy badge with a drop and a %s hint"
              % (n, fname, fname))
        write("swirl_%d" % n, 260, 300, swirl(n, col), "soft-serve swirl, %s; sits in a cone (bottom edge y 280, 220 wide)" % fname)
        write("cup_layer_%d" % n, LAYER_W, LAYER_H, cup_layer(n, col), "one thick %s soft ice cream layer for a cup "
              "(wavy top y 10..28, bottom edge y 104)" % fname)
        write("scoop_%d" % n, 220, 200, scoop(n, col), "round %s scoop with a drippy bottom edge" % fname)
        write("scoop_held_%d" % n, 240, 220, scoop_held(n, col), "%s scoop in a metal scooper (while carried)" % fname)
        write("tub_%d" % n, 260, 190, tub(n, col), "open %s tub seen from the front-top, scoop source (bottom edge y 184)" % fname)
        write("slush_%d" % n, SLUSH_W, SLUSH_H, slush(n, col), "%s slush filling for the glass (top-left at glass (20, 66))" % fname)
