"""Cones, waffle cones, sundae cups, the slush glass and the straw."""
import math
import random

from station_lib import (OUT, WHITE, CREAM, PINK, LIGHT_PINK, MINT, SKY, LEMON, WOOD, WOOD_SHADE, WOOD_LINE,
                         C, E, G, L, P, R, el, ol, poly, pt, smooth_open, star_points, heart_path, hatch,
                         sprinkles, darker, lighter, mix, write)

# ---------------------------------------------------------------- shared layout numbers
# Cone canvas 260 x 380. The opening ellipse, the front rim band and the body.
CONE_W, CONE_H = 260, 380
WAFFLE_W, WAFFLE_H = 260, 440

CUP_W, CUP_H = 340, 320
CUP_LAYER_BOTTOMS = (296, 214, 132)  # cup y of the bottom edge of layer 1, 2, 3
LAYER_W, LAYER_H, LAYER_BOTTOM = 280, 110, 104

GLASS_W, GLASS_H = 340, 500
SLUSH_W, SLUSH_H = 300, 420
SLUSH_AT = (20, 66)  # top-left of the slush canvas inside the glass canvas
STRAW_W, STRAW_H = 80, 560
STRAW_AT = (214, -110)  # top-left of the straw canvas inside the glass canvas


def glass_left_wall(y):
    return 16 + 22.0 * (y - 30) / 440


class RimShape:
    """Front rim band of a cone: top edge follows the front of the opening ellipse."""

    def __init__(self, cy, rx, ry, top_end, bottom_end, bottom_mid_ctrl, x0=14, x1=246):
        self.cy, self.rx, self.ry = cy, rx, ry
        self.x0, self.x1 = x0, x1
        self.top_end, self.bottom_end, self.bottom_ctrl = top_end, bottom_end, bottom_mid_ctrl
        self.top_ctrl = 2 * (cy + ry) - top_end  # quadratic whose middle is the front of the ellipse

    def band_d(self):
        x0, x1 = self.x0, self.x1
        return ("M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
            pt(x0, self.top_end), pt(130, self.top_ctrl), pt(x1, self.top_end),
            pt(x1 + 8, (self.top_end + self.bottom_end) / 2), pt(x1 - 2, self.bottom_end),
            pt(130, self.bottom_ctrl), pt(x0 + 2, self.bottom_end),
            pt(x0 - 8, (self.top_end + self.bottom_end) / 2), pt(x0, self.top_end)))

    def bottom_y(self, x):
        t = (x - (self.x0 + 2)) / float((self.x1 - 2) - (self.x0 + 2))
        return self.bottom_end + 2 * t * (1 - t) * (self.bottom_ctrl - self.bottom_end)

    def top_y(self, x):
        t = (x - self.x0) / float(self.x1 - self.x0)
        return self.top_end + 2 * t * (1 - t) * (self.top_ctrl - self.top_end)

    def highlight_d(self, inset=10):
        return "M%s Q%s %s" % (pt(self.x0 + 16, self.top_end + inset), pt(130, self.top_ctrl + inset),
                               pt(self.x1 - 16, self.top_end + inset))


CONE_RIM = RimShape(cy=32, rx=114, ry=18, top_end=34, bottom_end=66, bottom_mid_ctrl=102)
WAFFLE_RIM = RimShape(cy=34, rx=112, ry=18, top_end=36, bottom_end=78, bottom_mid_ctrl=114, x0=16, x1=244)


def drip_shape(rim, drips, colour, top_lift=14):
    """A dipped coating below the rim band with round drips; drips = [(x, length)]."""
    pts = []
    x0, x1 = rim.x0 + 18, rim.x1 - 18
    xs = [x0]
    for xc, ln in drips:
        xs += [xc - 16, xc - 8, xc, xc + 8, xc + 16]
    xs.append(x1)
    for x in xs:
        base = rim.bottom_y(x) + 10
        ln = 0
        for xc, dl in drips:
            if abs(x - xc) < 1e-6:
                ln = dl
            elif abs(abs(x - xc) - 8) < 1e-6:
                ln = dl * 0.7
        pts.append((x, base + ln))
    pts.reverse()
    bottom = smooth_open(pts, 0.9)
    d = "M%s L%s L%s %s Z" % (pt(x0, rim.bottom_y(x0) - top_lift), pt(x1, rim.bottom_y(x1) - top_lift),
                              pt(x1, rim.bottom_y(x1) + 10), "L" + bottom[1:])
    out = [P(d, colour, **ol(6))]
    for xc, ln in drips:
        out.append(E(xc - 3, rim.bottom_y(xc) + 10 + ln - 8, 3, 5, WHITE, opacity=0.6))
    return out


def cone_look(kind, rim, body_pts, tip, rng_seed):
    """Returns (back, top) element lists for one cone look."""
    body, shade_c, line_c, cavity, band, band_shade = kind["body"], kind["shade"], kind["lines"], kind["cavity"], \
        kind["band"], kind["band_shade"]
    (lx, ty), (rx, _) = body_pts
    tx, tyy = tip
    body_d = "M%s L%s Q%s %s L%s Z" % (pt(lx, ty), pt(tx - 9, tyy - 16), pt(tx, tyy + 4), pt(tx + 9, tyy - 16),
                                       pt(rx, ty))
    body_poly = [(lx, ty), (rx, ty), (tx + 5, tyy - 6), (tx - 5, tyy - 6)]
    back = []
    back.append(E(130, rim.cy, rim.rx, rim.ry, cavity, **ol(7)))
    back.append(E(130, rim.cy + 4, rim.rx - 16, rim.ry - 6, darker(cavity, 0.08)))
    back.append(P(body_d, body))
    spacing = kind.get("spacing", 26)
    for direction in ((1.0, 1.55), (-1.0, 1.55)):
        back.append(P(hatch(body_poly, spacing, direction), stroke=line_c, stroke_width=kind.get("line_w", 4),
                      stroke_linecap="round"))
    if kind.get("squares"):
        # a soft light dot in every waffle square so the crisp cone reads as a grid of little pillows
        for y in range(int(ty) + 30, int(tyy) - 30, 22):
            t = (y - ty) / float(tyy - ty)
            half = (rx - lx) / 2 * (1 - t) - 14
            x = 130 - half
            while x < 130 + half:
                back.append(C(x, y, 3, lighter(body, 0.45), opacity=0.7))
                x += 22
    sx = 130 + (rx - 130) * 0.35
    back.append(poly([(sx, ty), (rx, ty), (tx + 9, tyy - 16), (tx + 2, tyy - 6)], shade_c, opacity=0.55))
    back.append(L(lx + 34, ty + 40, tx - 14, tyy - 80, colour=WHITE, w=8, opacity=0.3))
    if kind.get("body_sprinkles"):
        rng = random.Random(rng_seed + 7)

        def inside(x, y):
            t = (y - ty) / float(tyy - ty)
            return abs(x - 130) < (rx - lx) / 2 * (1 - t) - 16

        back += sprinkles(rng, (lx, ty + 30, rx, tyy - 60), kind["body_sprinkles"], length=12, width=5,
                          inside=inside)
    back.append(P(body_d, **ol(7)))
    if kind.get("drips"):
        back += drip_shape(rim, kind["drips"], band)
    top = [P(rim.band_d(), band, **ol(7))]
    # darker lower half of the band, then a light line along its top
    top.append(P("M%s Q%s %s L%s Q%s %s Z" % (
        pt(rim.x0 + 6, rim.bottom_end - 8), pt(130, rim.bottom_ctrl - 12), pt(rim.x1 - 6, rim.bottom_end - 8),
        pt(rim.x1 - 4, rim.bottom_end - 2), pt(130, rim.bottom_ctrl - 2), pt(rim.x0 + 4, rim.bottom_end - 2)),
        band_shade, opacity=0.8))
    top.append(P(rim.highlight_d(9), stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.55))
    if kind.get("band_sprinkles"):
        rng = random.Random(rng_seed)

        def on_band(x, y):
            return rim.top_y(x) + 9 < y < rim.bottom_y(x) - 9 and rim.x0 + 14 < x < rim.x1 - 14

        top += sprinkles(rng, (rim.x0, rim.top_end, rim.x1, rim.bottom_ctrl), kind["band_sprinkles"], length=12,
                         width=5, inside=on_band, colours=kind.get("sprinkle_colours", None) or
                         ["#ff8fb8", "#7fd8f5", "#fff07a", "#9de8c8", "#cdb8ff", "#ffb65c"])
    top.append(P(rim.band_d(), **ol(7)))
    return back + top, top


CONE_LOOKS = {
    1: dict(name="classic golden waffle", body=WOOD, shade=WOOD_SHADE, lines=WOOD_LINE, cavity="#b8733f",
            band="#f0b97c", band_shade=WOOD),
    2: dict(name="golden waffle with a chocolate-dipped rim", body=WOOD, shade=WOOD_SHADE, lines=WOOD_LINE,
            cavity="#b8733f", band="#8a5440", band_shade="#6e4030", drips=[(52, 26), (98, 40), (150, 22), (196, 34)]),
    3: dict(name="pink strawberry cone", body="#ffb3d1", shade="#ef8db6", lines="#e27aa6", cavity="#e27aa6",
            band=LIGHT_PINK, band_shade="#ffb3d1"),
    4: dict(name="golden waffle with a white icing rim and rainbow sprinkles", body=WOOD, shade=WOOD_SHADE,
            lines=WOOD_LINE, cavity="#b8733f", band=CREAM, band_shade="#f7e4c4", band_sprinkles=16,
            body_sprinkles=10),
}

WAFFLE_LOOKS = {
    1: dict(name="dark crisp waffle", body="#c98b55", shade="#a86b3c", lines="#8a5430", cavity="#7d4c2c",
            band="#d59a63", band_shade="#b27444", spacing=22, line_w=5, squares=True),
    2: dict(name="crisp waffle dipped in white chocolate", body=WOOD, shade=WOOD_SHADE, lines=WOOD_LINE,
            cavity="#b8733f", band=CREAM, band_shade="#f3dfc0", spacing=22, line_w=5, squares=True,
            drips=[(46, 30), (92, 44), (140, 26), (190, 40)]),
    3: dict(name="crisp waffle dipped in mint with sprinkles", body=WOOD, shade=WOOD_SHADE, lines=WOOD_LINE,
            cavity="#b8733f", band=MINT, band_shade="#74d0aa", spacing=22, line_w=5, squares=True,
            drips=[(58, 36), (112, 24), (164, 42), (206, 22)], band_sprinkles=14,
            sprinkle_colours=["#ff8fb8", "#ffffff", "#fff07a", "#cdb8ff", "#7fd8f5"]),
}


CONE_FAMILIES = [
    # prefix, looks, rim, body top corners, tip, seed, what, rim band y range, size
    ("cone", CONE_LOOKS, CONE_RIM, ((28, 60), (232, 60)), (130, 366), 100, "cone", "34..84", (CONE_W, CONE_H)),
    ("waffle", WAFFLE_LOOKS, WAFFLE_RIM, ((30, 66), (230, 66)), (130, 428), 200, "tall waffle cone", "36..96",
     (WAFFLE_W, WAFFLE_H)),
]


def cones():
    for prefix, looks, rim, corners, tip, seed, what, band, (w, h) in CONE_FAMILIES:
        for n, look in looks.items():
            back, top = cone_look(look, rim, corners, tip, seed + n)
            write("%s_back_%d" % (prefix, n), w, h, back,
                  "%s %d, %s: whole cone (opening, body, rim band); drawn first" % (what, n, look["name"]))
            write("%s_top_%d" % (prefix, n), w, h, top,
                  "%s %d front rim band only (y %s), same canvas as %s_back_%d; drawn over the ice cream"
                  % (what, n, band, prefix, n))


# ---------------------------------------------------------------- cups
def cup_left_wall(y):
    return 18 + 34.0 * (y - 46) / 238


CUP_LOOKS = {
    1: dict(name="pink hearts", colour=PINK, deco="hearts"),
    2: dict(name="mint stripes", colour=MINT, deco="stripes"),
    3: dict(name="sky dots", colour=SKY, deco="dots"),
    4: dict(name="lemon stars", colour=LEMON, deco="stars"),
}
CUP_BAND_TOP = 266


def cup(n, look):
    col = look["colour"]
    band_top = CUP_BAND_TOP
    xl, xr = cup_left_wall(band_top), CUP_W - cup_left_wall(band_top)
    body_d = "M18,46 L52,284 Q56,300 74,300 L266,300 Q284,300 288,284 L322,46 Q170,86 18,46 Z"
    walls_d = "M18,46 L52,284 Q56,300 74,300 L266,300 Q284,300 288,284 L322,46"
    band_d = "M%s Q%s %s L288,284 Q284,300 266,300 L74,300 Q56,300 52,284 Z" % (
        pt(xl, band_top), pt(170, band_top + 18), pt(xr, band_top))
    out = [P(body_d, WHITE, fill_opacity=0.3)]
    # glossy stripes on the plastic
    out.append(poly([(36, 84), (50, 86), (62, 236), (50, 236)], WHITE, opacity=0.6))
    out.append(poly([(64, 96), (70, 97), (78, 200), (72, 200)], WHITE, opacity=0.45))
    out.append(poly([(288, 92), (298, 90), (284, 206), (276, 206)], WHITE, opacity=0.35))
    out.append(P(band_d, col, **ol(6)))
    out.append(P("M%s Q%s %s L288,284 Q284,300 266,300 L170,300 Q240,294 262,276 Q280,262 %s Z" % (
        pt(240, band_top + 10), pt(270, band_top + 6), pt(xr, band_top), pt(xr - 6, band_top + 8)),
        darker(col, 0.1), opacity=0.5))
    deco = look["deco"]
    dark = darker(col, 0.2)
    mid_y = band_top + 20
    xs = [92, 131, 170, 209, 248]
    for i, x in enumerate(xs):
        y = mid_y + 9 * (1 - ((x - 170) / 110.0) ** 2)
        if deco == "hearts":
            out.append(P(heart_path(x, y - 2, 9), WHITE, stroke=dark, stroke_width=2.5, stroke_linejoin="round"))
        elif deco == "dots":
            out.append(C(x, y - 1, 7, WHITE, stroke=dark, stroke_width=2.5))
            if i < 4:
                out.append(C(x + 19.5, y + 1, 4, WHITE, opacity=0.9))
        elif deco == "stars":
            out.append(poly(star_points(x, y - 1, 11, 5), WHITE, stroke=dark, stroke_width=2.5,
                            stroke_linejoin="round"))
    if deco == "stripes":
        for x in range(70, 280, 30):
            top_y = band_top + 9 * (1 - ((x - 170) / 125.0) ** 2) + 4
            out.append(poly([(x, top_y + 2), (x + 12, top_y), (x + 4, 296), (x - 8, 296)], WHITE, opacity=0.85))
        out.append(P(band_d, **ol(6)))
    out.append(P(walls_d, **ol(7)))
    # rolled rim: plum ring, colour ring, a white shine on the back arc
    out.append(E(170, 44, 154, 20, **ol(20)))
    out.append(E(170, 44, 154, 20, stroke=col, stroke_width=8))
    out.append(P("M%s A154 20 0 0 1 %s" % (pt(60, 30.8), pt(150, 24.1)), stroke=WHITE, stroke_width=3,
                 stroke_linecap="round", opacity=0.9))
    out.append(P("M%s A154 20 0 0 0 %s" % (pt(72, 59.6), pt(110, 62.8)), stroke=WHITE, stroke_width=3,
                 stroke_linecap="round", opacity=0.7))
    return out


def cups():
    for n, look in CUP_LOOKS.items():
        write("cup_%d" % n, CUP_W, CUP_H, cup(n, look),
              "clear sundae cup %d with %s on the band and rim; drawn over the cup layers "
              "(inside x 40..300, y 40..298; band hides y 266..300)" % (n, look["name"]))
    # A milky inside for the clear cups, drawn under the layers, so what stands behind the cup (the
    # cup machine's drip tray) does not show through its body.
    body_d = "M18,46 L52,284 Q56,300 74,300 L266,300 Q284,300 288,284 L322,46 Q170,86 18,46 Z"
    write("cup_back", CUP_W, CUP_H, [P(body_d, "#fffaf6", fill_opacity=0.88)],
          "the milky inside of a clear sundae cup, same canvas as cup_N, drawn under the cup layers")


# ---------------------------------------------------------------- glass and straw
def glass():
    wall_d = "M16,30 L38,468 Q40,490 62,490 L278,490 Q300,490 302,468 L324,30"
    body_d = wall_d + " Q170,66 16,30 Z"
    out = [P(body_d, WHITE, fill_opacity=0.25)]
    # thick glass bottom
    out.append(P("M%s Q%s %s L302,468 Q300,490 278,490 L62,490 Q40,490 38,468 Z" % (
        pt(glass_left_wall(462) + 1, 462), pt(170, 478), pt(GLASS_W - glass_left_wall(462) - 1, 462)),
        WHITE, fill_opacity=0.35))
    out.append(P("M%s Q%s %s" % (pt(glass_left_wall(462) + 4, 462), pt(170, 478),
                                 pt(GLASS_W - glass_left_wall(462) - 4, 462)),
                 stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.8))
    out.append(poly([(36, 70), (52, 72), (68, 430), (54, 430)], WHITE, opacity=0.6))
    out.append(poly([(74, 84), (81, 85), (92, 300), (86, 300)], WHITE, opacity=0.45))
    out.append(poly([(294, 80), (306, 78), (290, 380), (280, 380)], WHITE, opacity=0.35))
    out.append(P(wall_d, **ol(7)))
    out.append(E(170, 30, 154, 18, WHITE, fill_opacity=0.12, **ol(7)))
    out.append(P("M%s A154 18 0 0 1 %s" % (pt(40, 21), pt(150, 12.2)), stroke=WHITE, stroke_width=4,
                 stroke_linecap="round", opacity=0.95))
    out.append(P("M%s A154 18 0 0 0 %s" % (pt(60, 43), pt(120, 47.4)), stroke=WHITE, stroke_width=4,
                 stroke_linecap="round", opacity=0.8))
    write("glass", GLASS_W, GLASS_H, out,
          "tall clear slush glass; drawn over slush_N (slush canvas top-left at glass (20, 66)) and the straw")


def straw():
    pink, white = "#ff8fb8", WHITE
    out = []
    # lower shaft
    x0, x1, y0, y1 = 26, 54, 120, 552
    out.append(R(x0, y0, x1 - x0, y1 - y0, 14, white))
    for y in range(y0 + 6, y1 - 22, 30):
        out.append(poly([(x0, y + 12), (x1, y), (x1, y + 13), (x0, y + 25)], pink))
    out.append(poly([(x1 - 8, y0 + 6), (x1 - 3, y0 + 6), (x1 - 3, y1 - 20), (x1 - 8, y1 - 20)], darker(pink, 0.05),
                    opacity=0.25))
    out.append(L(x0 + 7, y0 + 14, x0 + 7, y1 - 30, colour=WHITE, w=4, opacity=0.8))
    out.append(R(x0, y0, x1 - x0, y1 - y0, 14, **ol(6)))
    # upper part, leaning right
    top = [R(x0, 14, x1 - x0, 96, 12, white)]
    for y in range(20, 100, 30):
        top.append(poly([(x0, y + 12), (x1, y), (x1, y + 13), (x0, y + 25)], pink))
    top.append(R(x0, 14, x1 - x0, 96, 12, **ol(6)))
    out.append(G(top, transform="rotate(14 40 112)"))
    # bendy rings
    out.append(R(x0 + 1, 96, x1 - x0 - 2, 36, 8, LIGHT_PINK, **ol(6)))
    for y in (106, 114, 122):
        out.append(L(x0 + 5, y, x1 - 5, y, colour=OUT, w=3))
    write("straw", STRAW_W, STRAW_H, out,
          "striped bendy straw (pink/white); in the glass its canvas top-left is at glass (214, -110), drawn before the slush")
