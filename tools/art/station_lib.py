"""Small helpers shared by the station sprite scripts (standard library only).

Every sprite is written as a plain SVG that the game's small SVG reader understands:
paths, rects, circles, ellipses, polygons, lines and groups with transforms only.
"""
import colorsys
import math
import os
import random

OUT = "#6b3a5a"
PINK = "#ff9ec7"
LIGHT_PINK = "#ffd3e6"
MINT = "#9de8c8"
SKY = "#a9dcff"
LEMON = "#fff09a"
PEACH = "#ffc49b"
LAVENDER = "#cdb8ff"
CREAM = "#fff6e5"
WHITE = "#ffffff"
WOOD = "#e8a86b"
WOOD_SHADE = "#c9834a"
WOOD_LINE = "#b8733f"

# The eight flavours, in game order (flavour number = index + 1).
FLAVOURS = [
    ("strawberry", "#ff8fb8"),
    ("vanilla", "#fff1c9"),
    ("chocolate", "#9a6047"),
    ("mint", "#8fe3c0"),
    ("blueberry", "#9aa8ff"),
    ("mango", "#ffb65c"),
    ("lemon", "#fff07a"),
    ("bubblegum", "#7fd8f5"),
]

SPRINKLE_COLOURS = ["#ff8fb8", "#fff07a", "#7fd8f5", "#9de8c8", "#cdb8ff", "#ffb65c", "#ffffff"]

SPRITE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites"))

CATALOG = []  # (name, w, h, text)


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def shade(c, dl, ds=0.0):
    """Same hue, lightness moved by dl (negative = darker), saturation by ds."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    l = max(0.0, min(1.0, l + dl))
    s = max(0.0, min(1.0, s + ds))
    return _hex(*colorsys.hls_to_rgb(h, l, s))


def darker(c, amount=0.12):
    return shade(c, -amount, 0.05)


def lighter(c, amount=0.5):
    return mix(c, WHITE, amount)


# ---------------------------------------------------------------- elements
def f(v):
    if isinstance(v, float):
        s = "%.1f" % v
        if s.endswith(".0"):
            s = s[:-2]
        return "0" if s == "-0" else s
    return str(v)


def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (k, f(v)))
    return "<%s %s/>" % (tag, " ".join(parts))


def ol(w=7, colour=OUT):
    return dict(stroke=colour, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def P(d, fill="none", **a):
    return el("path", d=d, fill=fill, **a)


def C(cx, cy, r, fill="none", **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **a)


def E(cx, cy, rx, ry, fill="none", **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)


def R(x, y, w, h, rx=0, fill="none", **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, ry=rx if rx else None, fill=fill, **a)


def L(x1, y1, x2, y2, colour=OUT, w=7, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=w, stroke_linecap="round", **a)


def poly(points, fill="none", **a):
    return el("polygon", points=" ".join("%s,%s" % (f(float(x)), f(float(y))) for x, y in points), fill=fill, **a)


def G(body, transform=None, **a):
    attrs = "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), f(v)) for k, v in a.items() if v is not None)
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s%s>%s</g>" % (t, attrs, "".join(body) if isinstance(body, (list, tuple)) else body)


def pt(x, y):
    return "%s,%s" % (f(float(x)), f(float(y)))


def smooth_closed(points, tension=1.0):
    """Closed smooth path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    d = ["M" + pt(*points[0])]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s %s %s" % (pt(*c1), pt(*c2), pt(*p2)))
    return " ".join(d) + " Z"


def smooth_open(points, tension=1.0):
    n = len(points)
    d = ["M" + pt(*points[0])]
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s %s %s" % (pt(*c1), pt(*c2), pt(*p2)))
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """Heart about 2s wide, centred near (cx, cy)."""
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        pt(cx, cy + s * 0.9),
        pt(cx - s * 0.2, cy + s * 0.7), pt(cx - s, cy + s * 0.2), pt(cx - s, cy - s * 0.25),
        pt(cx - s, cy - s * 0.85), pt(cx - s * 0.15, cy - s * 0.95), pt(cx, cy - s * 0.4),
        pt(cx + s * 0.15, cy - s * 0.95), pt(cx + s, cy - s * 0.85), pt(cx + s, cy - s * 0.25),
        pt(cx + s, cy + s * 0.2), pt(cx + s * 0.2, cy + s * 0.7), pt(cx, cy + s * 0.9)))


# ---------------------------------------------------------------- geometry
def clip_segment(p0, p1, polygon):
    """Clip a segment to a convex polygon; returns (a, b) or None."""
    area = 0.0
    for i in range(len(polygon)):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % len(polygon)]
        area += ax * by - bx * ay
    orient = 1.0 if area > 0 else -1.0
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    t0, t1 = 0.0, 1.0
    for i in range(len(polygon)):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % len(polygon)]
        ex, ey = bx - ax, by - ay
        num = (ex * (p0[1] - ay) - ey * (p0[0] - ax)) * orient
        den = (ex * dy - ey * dx) * orient
        if abs(den) < 1e-12:
            if num < 0:
                return None
            continue
        t = -num / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return ((p0[0] + dx * t0, p0[1] + dy * t0), (p0[0] + dx * t1, p0[1] + dy * t1))


def hatch(polygon, spacing, direction, phase=0.0):
    """Parallel lines across a convex polygon; returns a path 'd' string."""
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    span = math.hypot(max(xs) - min(xs), max(ys) - min(ys))
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    nx, ny = -dy, dx
    d = []
    k = -int(span / spacing) - 1
    while k * spacing <= span:
        off = k * spacing + phase
        ox, oy = cx + nx * off, cy + ny * off
        seg = clip_segment((ox - dx * span, oy - dy * span), (ox + dx * span, oy + dy * span), polygon)
        if seg and math.hypot(seg[1][0] - seg[0][0], seg[1][1] - seg[0][1]) > 2:
            d.append("M%s L%s" % (pt(*seg[0]), pt(*seg[1])))
        k += 1
    return " ".join(d)


def sprinkles(rng, region, count, length=14, width=6, colours=SPRINKLE_COLOURS, inside=None):
    """Little rounded sprinkle sticks in region (x0, y0, x1, y1); inside(x, y) may reject spots."""
    x0, y0, x1, y1 = region
    out = []
    tries = 0
    while len(out) < count and tries < count * 50:
        tries += 1
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if inside and not inside(x, y):
            continue
        a = rng.uniform(0, math.pi)
        hx, hy = math.cos(a) * length / 2, math.sin(a) * length / 2
        c = colours[len(out) % len(colours)]
        out.append(L(x - hx, y - hy, x + hx, y + hy, colour=c, w=width))
    return out


# ---------------------------------------------------------------- files
def write(name, w, h, body, text):
    os.makedirs(SPRITE_DIR, exist_ok=True)
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
           % (w, h, w, h, "\n".join(body) if isinstance(body, (list, tuple)) else body))
    with open(os.path.join(SPRITE_DIR, name + ".svg"), "w") as fh:
        fh.write(doc)
    CATALOG.append((name, w, h, text))
