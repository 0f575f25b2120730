"""Machines, the scoop dispenser and the small props of the making stations."""
import math
import random

from station_lib import (OUT, WHITE, CREAM, PINK, LIGHT_PINK, MINT, SKY, LEMON, PEACH, LAVENDER, WOOD, WOOD_SHADE,
                         FLAVOURS, C, E, G, L, P, R, el, ol, poly, pt, smooth_open, star_points, darker, lighter, write)

METAL, METAL_DARK = "#e3e6f2", "#bfc4d8"


def scallop_edge(x0, x1, y, count, down=True):
    """Arcs from x0 to x1 along y (path commands only, starting at x0)."""
    w = (x1 - x0) / float(count)
    r = w / 2.0
    return " ".join("A%s %s 0 0 %d %s" % (r, r, 0 if down else 1, pt(x0 + w * (i + 1), y)) for i in range(count))


def light_bulb(cx, cy, r, colour):
    return [C(cx, cy, r, colour, **ol(5)), C(cx - r * 0.35, cy - r * 0.35, r * 0.3, WHITE, opacity=0.9)]


def nozzle(block_colour, top=540):
    out = [R(292, top, 136, 72, 24, block_colour, **ol(7))]
    out.append(R(304, top + 10, 40, 10, 5, WHITE, opacity=0.5))
    out.append(P("M316,%d L404,%d L392,%d L328,%d Z" % (top + 66, top + 66, top + 110, top + 110), METAL, **ol(7)))
    for x in (342, 360, 378):
        out.append(L(x, top + 74, x + (x - 360) * 0.15, top + 102, colour=METAL_DARK, w=4))
    out.append(R(334, top + 106, 52, 18, 8, METAL_DARK, **ol(6)))
    return out


def lever(x0, y0, x1, y1, knob):
    return [L(x0, y0, x1, y1, colour=OUT, w=28), L(x0, y0, x1, y1, colour=METAL, w=14),
            C(x1, y1, 28, knob, **ol(7)), C(x1 - 9, y1 - 9, 8, WHITE, opacity=0.85)]


def bay(colour, back, base, base_stripe):
    """Two side pillars, the dark back of the bay and the base with a drip tray grille."""
    out = [R(150, 560, 420, 260, 0, back)]
    for x in (104, 526):
        out.append(R(x, 540, 90, 300, 32, colour, **ol(7)))
        out.append(R(x + 58, 560, 20, 260, 10, darker(colour, 0.06), opacity=0.7))
    out.append(R(70, 800, 580, 84, 36, base, **ol(7)))
    out.append(R(96, 812, 528, 14, 7, base_stripe, opacity=0.9))
    out.append(R(226, 776, 268, 42, 14, METAL, **ol(7)))
    for x in range(250, 480, 22):
        out.append(L(x, 788, x, 806, colour=METAL_DARK, w=5))
    return out


def machine_softserve():
    out = bay(CREAM, "#f3e0c4", PINK, LIGHT_PINK)
    # hopper lid on top
    out.append(P("M216,124 Q216,44 360,40 Q504,44 504,124 Z", PINK, **ol(7)))
    out.append(P("M246,100 Q252,62 330,56", stroke=WHITE, stroke_width=9, stroke_linecap="round", opacity=0.6))
    out.append(C(360, 36, 20, LIGHT_PINK, **ol(7)))
    # head: pink top with scallops, cream front
    out.append(R(90, 110, 540, 460, 100, PINK))
    out.append(P("M90,200 " + scallop_edge(90, 630, 200, 9) + " L630,470 Q630,570 530,570 L190,570 Q90,570 90,470 Z",
                 CREAM))
    out.append(P("M600,240 Q612,250 612,300 L612,470 Q612,540 560,552 L540,552 Q592,520 592,460 L592,280 Z",
                 "#f3e0c4", opacity=0.9))
    out.append(P("M90,200 " + scallop_edge(90, 630, 200, 9), **ol(6)))
    out.append(R(90, 110, 540, 460, 100, **ol(8)))
    out += light_bulb(300, 158, 13, MINT) + light_bulb(360, 158, 13, LEMON) + light_bulb(420, 158, 13, SKY)
    out.append(P("M130,190 Q132,140 176,126", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.6))
    # friendly face panel
    out.append(R(200, 262, 320, 180, 60, LIGHT_PINK, **ol(7)))
    for x in (302, 418):
        out.append(E(x, 336, 15, 21, OUT))
        out.append(C(x + 5, 327, 6, WHITE))
    for x in (256, 464):
        out.append(E(x, 380, 22, 12, PINK, opacity=0.8))
    out.append(P("M328,384 Q360,414 392,384", stroke=OUT, stroke_width=8, stroke_linecap="round"))
    # handles either side of the nozzle
    out += lever(312, 566, 236, 486, PINK) + lever(408, 566, 484, 486, PINK)
    out += nozzle(PINK)
    write("machine_softserve", 720, 900, out,
          "pink and cream soft-serve machine with a face, two handles and a drip tray; nozzle tip at (360, 664), "
          "drip tray top y 776")


def machine_cup():
    mint_dark = "#74d0aa"
    out = bay(MINT, "#c8efdd", CREAM, MINT)
    out.append(P("M270,74 Q270,20 360,18 Q450,20 450,74 Z", mint_dark, **ol(7)))
    out.append(poly(star_points(360, 44, 16, 7), LEMON, **ol(5)))
    out.append(R(100, 60, 520, 520, 70, MINT, **ol(8)))
    out.append(R(560, 120, 36, 420, 18, mint_dark, opacity=0.5))
    out.append(P("M136,150 Q136,92 184,84", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.6))
    for x, c in zip((220, 290, 360, 430, 500), (PINK, LEMON, SKY, LAVENDER, PEACH)):
        out += light_bulb(x, 118, 17, c)
    out.append(R(150, 170, 420, 350, 54, CREAM, **ol(7)))
    # round window with ice cream churning inside
    out.append(C(360, 320, 100, "#eafff6", **ol(8)))
    # the ice cream is its own sprite (machine_cup_churn), pale, which the scene tints with the flavour's
    # colour; the wave's line, the glass and everything in front of it are machine_cup_front
    back, out = out, []
    wave = "M262,330 Q290,300 320,326 Q350,352 380,324 Q410,298 440,326 Q452,338 458,340"
    out.append(P(wave + " A98 98 0 0 1 262,330 Z", "#f2f2f2"))
    out.append(P("M268,360 Q300,340 330,362 Q360,384 392,360 Q420,342 452,362 A98 98 0 0 1 268,360 Z", "#cfcfcf",
                 opacity=0.8))
    churn, out = out, []
    out.append(P(wave, stroke=OUT, stroke_width=5, stroke_linecap="round"))
    for x, y in ((318, 388), (380, 396), (350, 410)):
        out.append(C(x, y, 6, WHITE, opacity=0.8))
    out.append(P("M296,266 A84 84 0 0 1 380,240", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.9))
    out.append(C(360, 320, 100, **ol(8)))
    out.append(C(360, 320, 112, stroke=mint_dark, stroke_width=10))
    # two buttons
    for x, c in ((286, PINK), (434, LEMON)):
        out.append(C(x, 470, 24, darker(c, 0.08), **ol(6)))
        out.append(C(x, 465, 19, c))
        out.append(C(x - 6, 459, 6, WHITE, opacity=0.85))
    out += nozzle(mint_dark)
    write("machine_cup", 720, 900, back,
          "mint and cream cup-filling machine with lights and a round window, drawn under machine_cup_churn and "
          "machine_cup_front (same canvas); nozzle tip at (360, 664), drip tray top y 776")
    write("machine_cup_churn", 720, 900, churn, "the ice cream churning in the cup machine's window, pale, drawn "
          "tinted with the flavour's colour")
    write("machine_cup_front", 720, 900, out, "the cup machine's window glass, buttons and nozzle, drawn over "
          "machine_cup_churn")


def machine_slush():
    lav_dark = "#ab93f0"
    # The slush is its own sprite (slush_tank), pale, which the scene tints with the flavour's colour;
    # the screw, the glass and the lid in front of it are machine_slush_front.
    slush, slush_dark = "#e3e3e3", "#c2c2c2"
    rng = random.Random(9)
    out = []
    # legs, base and drip tray
    out.append(R(170, 820, 380, 110, 0, "#e6dcff"))
    for x in (120, 520):
        out.append(R(x, 800, 80, 140, 28, LAVENDER, **ol(7)))
    out.append(R(100, 928, 520, 62, 30, lav_dark, **ol(7)))
    out.append(R(216, 906, 288, 36, 14, METAL, **ol(7)))
    for x in range(240, 490, 22):
        out.append(L(x, 916, x, 932, colour=METAL_DARK, w=5))
    # body
    out.append(R(90, 470, 540, 370, 70, LAVENDER, **ol(8)))
    out.append(R(570, 520, 36, 280, 18, lav_dark, opacity=0.5))
    out.append(R(150, 530, 420, 240, 50, CREAM, **ol(7)))
    # snowflake badge
    out.append(C(360, 640, 78, "#e4f6ff", **ol(6)))
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = math.cos(a) * 52, math.sin(a) * 52
        out.append(L(360 - dx, 640 - dy, 360 + dx, 640 + dy, colour=OUT, w=20))
    arms = []
    for k in range(6):
        a = math.radians(90 + k * 60)
        ex, ey = 360 + math.cos(a) * 52, 640 + math.sin(a) * 52
        mx, my = 360 + math.cos(a) * 34, 640 + math.sin(a) * 34
        for s in (-1, 1):
            b = a + s * math.radians(40)
            arms.append((mx, my, mx + math.cos(b) * 18, my + math.sin(b) * 18))
        arms.append((360, 640, ex, ey))
    for x0, y0, x1, y1 in arms:
        out.append(L(x0, y0, x1, y1, colour=OUT, w=20))
    for x0, y0, x1, y1 in arms:
        out.append(L(x0, y0, x1, y1, colour=slush, w=9))
    out.append(C(360, 640, 10, WHITE, **ol(4)))
    out += light_bulb(196, 580, 13, PINK) + light_bulb(524, 580, 13, MINT)
    # tap
    out.append(L(360, 846, 360, 766, colour=OUT, w=28))
    out.append(L(360, 846, 360, 766, colour=METAL, w=14))
    out.append(C(360, 756, 28, PINK, **ol(7)))
    out.append(C(351, 747, 8, WHITE, opacity=0.85))
    out.append(R(306, 818, 108, 52, 18, METAL, **ol(7)))
    out.append(R(318, 826, 40, 10, 5, WHITE, opacity=0.7))
    out.append(R(338, 864, 44, 26, 10, METAL_DARK, **ol(6)))
    # clear tank with bubblegum slush and a stirring screw
    out.append(R(140, 70, 440, 430, 60, WHITE, fill_opacity=0.4))
    # slush: scalloped crushed-ice top, icy chips and dots
    back, out = out, []
    n_bumps = 13
    xs = [152 + i * 416.0 / n_bumps for i in range(n_bumps + 1)]
    tops = [(x, 200 - 10 * math.sin(math.pi * i / n_bumps) + rng.uniform(-3, 3)) for i, x in enumerate(xs)]
    scallops = " ".join("A18 18 0 0 1 %s" % pt(*p) for p in tops[1:])
    surface = "M%s %s" % (pt(*tops[0]), scallops)
    out.append(P(surface + " L568,440 Q568,488 520,488 L200,488 Q152,488 152,440 Z", slush))
    out.append(P("M470,214 Q540,230 556,300 L556,440 Q556,476 520,478 L420,478 Q520,440 500,300 Z", slush_dark,
                 opacity=0.6))
    for _ in range(34):
        x, y = rng.uniform(170, 550), rng.uniform(224, 470)
        r = rng.uniform(7, 13)
        pts = [(x + math.cos(a) * r * rng.uniform(0.6, 1.0), y + math.sin(a) * r * rng.uniform(0.6, 1.0))
               for a in [i * math.pi * 2 / 5 + rng.uniform(0, 0.6) for i in range(5)]]
        out.append(poly(pts, lighter(slush, 0.55), opacity=0.85))
    for _ in range(90):
        x, y = rng.uniform(166, 556), rng.uniform(222, 476)
        out.append(C(x, y, rng.uniform(2.5, 6), WHITE, opacity=rng.uniform(0.55, 0.95)))
    for (xa, ya), (xb, yb) in zip(tops[:-1], tops[1:]):
        out.append(E((xa + xb) / 2 - 2, (ya + yb) / 2 + 2, 11, 6, lighter(slush, 0.6), opacity=0.95))
        out.append(C((xa + xb) / 2 - 7, (ya + yb) / 2 - 2, 4, WHITE, opacity=0.95))
    out.append(P(surface, stroke=darker(slush, 0.15), stroke_width=5, stroke_linecap="round"))
    tank, out = out, []
    # the stirring screw in the middle of the tank
    out.append(R(348, 90, 24, 396, 12, METAL, **ol(5)))
    screw = [(360, 112)]
    for i, y in enumerate(range(136, 470, 36)):
        screw.append((318 if i % 2 == 0 else 402, y))
    screw.append((360, 468))
    blade = smooth_open(screw, 1.0)
    out.append(P(blade, stroke=OUT, stroke_width=18, stroke_linecap="round", stroke_linejoin="round"))
    out.append(P(blade, stroke=WHITE, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"))
    out.append(R(166, 100, 26, 360, 13, WHITE, opacity=0.55))
    out.append(R(204, 110, 12, 200, 6, WHITE, opacity=0.45))
    out.append(R(140, 70, 440, 430, 60, **ol(8)))
    # lid
    out.append(R(120, 36, 480, 64, 32, LAVENDER, **ol(8)))
    out.append(R(150, 48, 160, 12, 6, WHITE, opacity=0.6))
    out.append(P("M320,40 Q320,10 360,10 Q400,10 400,40 Z", lav_dark, **ol(7)))
    write("machine_slush", 720, 1000, back,
          "lavender slush machine with a clear tank and a tap, drawn under slush_tank and machine_slush_front "
          "(same canvas); tap tip at (360, 890), drip tray top y 906")
    write("slush_tank", 720, 1000, tank, "the slush in the slush machine's tank, pale, drawn tinted with the "
          "flavour's colour between machine_slush and machine_slush_front")
    write("machine_slush_front", 720, 1000, out, "the slush machine's stirring screw, glass and lid, drawn over "
          "slush_tank")


def dispenser():
    out = []
    # body below the globe
    body = "M80,352 L340,352 Q364,352 358,378 L334,484 Q328,506 306,506 L114,506 Q92,506 86,484 L62,378 Q56,352 80,352 Z"
    out.append(P(body, PINK, **ol(8)))
    out.append(P("M300,370 L340,370 Q350,372 346,388 L324,484 Q320,496 306,496 L290,496 Q312,440 300,370 Z",
                 darker(PINK, 0.08), opacity=0.7))
    # opening at the bottom
    out.append(P("M138,508 L138,492 Q138,452 210,452 Q282,452 282,492 L282,508 Z", "#5a2f4b", **ol(7)))
    out.append(P("M152,500 Q156,468 210,466", stroke=OUT, stroke_width=4, opacity=0.6))
    out.append(P("M138,492 Q138,452 210,452 Q282,452 282,492", stroke=LEMON, stroke_width=8, stroke_linecap="round"))
    out.append(P("M138,492 Q138,452 210,452 Q282,452 282,492", **ol(5)))
    # turning knob
    out.append(C(210, 404, 30, WHITE, **ol(7)))
    out.append(el("rect", x=164, y=394, width=92, height=20, rx=10, ry=10, fill=LAVENDER,
                  transform="rotate(-20 210 404)", **ol(6)))
    out.append(C(210, 404, 9, LEMON, **ol(4)))
    # globe with scoops inside
    out.append(C(210, 190, 166, WHITE, fill_opacity=0.45))
    balls = []
    k = 0
    for row, y in enumerate((298, 244, 190, 136)):
        for i in range(-4, 5):
            x = 210 + i * 70 + (35 if row % 2 else 0)
            if math.hypot(x - 210, y - 190) <= 124:
                balls.append((x, y))
    for x, y in sorted(balls, key=lambda b: b[1]):
        col = FLAVOURS[k % 8][1]
        k += 3
        out.append(C(x, y, 40, col, **ol(5)))
        out.append(P("M%s A33 33 0 0 0 %s" % (pt(x + 28, y + 20), pt(x - 22, y + 29)), stroke=darker(col, 0.1),
                     stroke_width=8, stroke_linecap="round"))
        out.append(C(x - 13, y - 14, 8, WHITE, opacity=0.75))
    out.append(P("M98,120 A132 132 0 0 1 196,52", stroke=WHITE, stroke_width=14, stroke_linecap="round", opacity=0.85))
    out.append(C(100, 150, 7, WHITE, opacity=0.85))
    out.append(C(210, 190, 166, **ol(8)))
    out.append(R(86, 330, 248, 40, 20, LEMON, **ol(7)))
    out.append(R(104, 338, 80, 8, 4, WHITE, opacity=0.7))
    # cap
    out.append(P("M150,50 Q150,20 210,18 Q270,20 270,50 Z", PINK, **ol(7)))
    out.append(C(210, 18, 11, LIGHT_PINK, **ol(6)))
    write("dispenser", 420, 520, out,
          "round candy scoop dispenser for the tall waffle cone; the scoop drops from the opening at (210, 506)")


def pour_stream():
    # Pale and nearly grey, so that the scene tints it with the colour of the flavour poured.
    edge = "#c9bdb8"
    d = "M14,0 L14,480 A21 21 0 0 0 56,480 L56,0"
    out = [P(d + " Z", "#fffdfb"), R(40, 0, 12, 486, 6, "#ece6e3", opacity=0.9),
           L(24, 8, 24, 470, colour=WHITE, w=6, opacity=0.9), P(d, stroke=edge, stroke_width=7, stroke_linecap="round",
                                                                  stroke_linejoin="round")]
    write("pour_stream", 70, 520, out, "smooth vertical stream of soft ice cream from a nozzle; top edge open at y 0, "
          "round end at y 505; pale, drawn tinted with the flavour's colour; may be stretched")


HAND_TURN = -14  # degrees; the whole glove leans a little to the left


def hand():
    glove, glove_shade, line = WHITE, "#f1e4ef", "#e2cfe0"
    g = [el("ellipse", cx=40, cy=150, rx=17, ry=32, fill=glove, transform="rotate(-40 40 150)", **ol(7))]
    g.append(R(44, 100, 124, 100, 44, glove, **ol(7)))
    g.append(P("M150,124 Q166,144 162,172 Q156,194 130,198 L150,198 Q168,192 168,162 Z", glove_shade))
    for cx, cy, rx, ry in ((156, 124, 15, 18), (134, 112, 17, 20), (110, 106, 18, 21)):
        g.append(E(cx, cy, rx, ry, glove, **ol(7)))
    g.append(R(56, 16, 40, 126, 20, glove, **ol(7)))
    g.append(R(82, 28, 8, 96, 4, glove_shade))
    for x0, y0, x1, y1 in ((100, 154, 100, 180), (122, 152, 122, 178), (144, 148, 144, 172)):
        g.append(L(x0, y0, x1, y1, colour=line, w=5))
    g.append(R(52, 186, 110, 28, 12, LIGHT_PINK, **ol(7)))
    g.append(L(68, 200, 146, 200, colour=PINK, w=5))
    out = [G(g, transform="rotate(%d 100 120)" % HAND_TURN)]
    a = math.radians(HAND_TURN)
    tx, ty = 76 - 100, 16 - 120
    tip = (100 + tx * math.cos(a) - ty * math.sin(a), 120 + tx * math.sin(a) + ty * math.cos(a))
    write("hand", 200, 220, out, "cartoon pointing glove hand, index finger up and leaning left; fingertip at (%d, %d); "
          "shown while a scoop is held" % (round(tip[0]), round(tip[1])))


def btn_slush():
    out = [C(120, 126, 108, "#7cc2ec", **ol(8)), C(120, 116, 100, SKY)]
    out.append(P("M40,96 A86 86 0 0 1 110,34", stroke=WHITE, stroke_width=12, stroke_linecap="round", opacity=0.7))
    # straw first, then the slush, then the glass over them
    out.append(P("M128,150 L140,62 L166,48", stroke=OUT, stroke_width=20, stroke_linecap="round",
                 stroke_linejoin="round"))
    out.append(P("M128,150 L140,62 L166,48", stroke="#ff8fb8", stroke_width=10, stroke_linecap="round",
                 stroke_linejoin="round"))
    for y in (76, 100, 124):
        out.append(L(137 - (y - 62) * 0.14 - 4, y, 137 - (y - 62) * 0.14 + 6, y - 3, colour=WHITE, w=5))
    out.append(P("M86,112 Q100,100 112,110 Q126,120 140,108 Q150,100 156,108 L150,184 Q149,192 140,192 L100,192 "
                 "Q91,192 90,184 Z", "#7fd8f5"))
    for x, y in ((104, 140), (126, 160), (114, 176), (138, 132), (100, 164)):
        out.append(C(x, y, 4, WHITE, opacity=0.85))
    glass_d = "M80,80 L160,80 L150,186 Q149,196 138,196 L102,196 Q91,196 90,186 Z"
    out.append(P(glass_d, WHITE, fill_opacity=0.3, **ol(7)))
    out.append(L(94, 94, 100, 170, colour=WHITE, w=6, opacity=0.8))
    write("btn_slush", 240, 240, out, "round sky button with a slush glass and straw symbol")


def counter_shelf():
    out = [P("M24,160 " + scallop_edge(24, 976, 160, 14) + " Z", PINK, **ol(7))]
    out.append(R(20, 62, 960, 104, 18, WOOD, **ol(7)))
    out.append(R(20, 140, 960, 26, 13, WOOD_SHADE, opacity=0.5))
    out.append(R(40, 96, 920, 26, 13, LIGHT_PINK, **ol(5)))
    for x in range(70, 940, 60):
        out.append(C(x, 109, 5, WHITE))
    out.append(R(8, 26, 984, 48, 22, "#f6c996", **ol(7)))
    out.append(L(40, 38, 960, 38, colour=WHITE, w=6, opacity=0.5))
    write("counter_shelf", 1000, 220, out, "wooden pastel shelf strip; tubs stand with their bottom edge on y 56")


def flavour_strip():
    out = [R(6, 10, 1068, 244, 62, LIGHT_PINK, **ol(8))]
    out.append(R(26, 30, 1028, 204, 46, CREAM, stroke="#ffb3cf", stroke_width=5))
    out.append(P("M70,42 L1010,42", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.8))
    out.append(R(30, 206, 1020, 22, 11, "#f7e4c4", opacity=0.7))
    write("flavour_strip", 1080, 260, out, "rounded tray behind the scrolling flavour list; inner tray y 30..234, "
          "badge centres on y 132")


def base_frame():
    out = [R(8, 12, 304, 424, 44, "#f3dfc0"), R(8, 8, 304, 420, 44, CREAM, **ol(6))]
    out.append(R(24, 24, 272, 388, 32, stroke=LIGHT_PINK, stroke_width=8))
    out.append(P("M44,40 L180,40", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.9))
    write("base_frame", 320, 440, out, "cream rounded card frame behind each base choice button")


def prop_sprites():
    machine_softserve()
    machine_cup()
    machine_slush()
    dispenser()
    pour_stream()
    hand()
    btn_slush()
    counter_shelf()
    flavour_strip()
    base_frame()
