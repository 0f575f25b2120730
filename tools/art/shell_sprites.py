#!/usr/bin/env python3
"""Source of the sprites of the first screens: main menu, product selection, the shared
buttons and panels, the six product pictures and the small particles.

    python3 tools/art/shell_sprites.py            writes assets/sprites/*.svg
    python3 tools/art/shell_sprites.py --preview OUT.svg
                                                  also writes a menu mock-up (background with
                                                  banner, mascot and buttons) for checking

Only the SVG subset the game's rasteriser reads is used: path, rect, circle, ellipse,
polygon, line, g with transform and a few linear gradients. Every picture also reads with
flat fills: shading is drawn as shapes, not left to gradients.
"""
import colorsys
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'sprites'))

PLUM = '#6b3a5a'
PINK = '#ff9ec7'
LIGHT_PINK = '#ffd3e6'
MINT = '#9de8c8'
SKY = '#a9dcff'
LEMON = '#fff09a'
PEACH = '#ffc49b'
LAVENDER = '#cdb8ff'
CREAM = '#fff6e5'
WHITE = '#ffffff'
CONE = '#e8a86b'
CONE_SHADE = '#c9834a'
WAFFLE = '#b8733f'
GOLD = '#ffd54f'

STRAWBERRY = '#ff8fb8'
VANILLA = '#fff1c9'
CHOCOLATE = '#9a6047'
MINT_FL = '#8fe3c0'
BLUEBERRY = '#9aa8ff'
MANGO = '#ffb65c'
LEMON_FL = '#fff07a'
BUBBLEGUM = '#7fd8f5'


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, round(v * 255))) for v in rgb)


def darker(c, amount=0.12):
    """Same hue, less light and a little more saturation (keeps shades from going grey)."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    return _hex(colorsys.hls_to_rgb(h, max(0.0, l - amount), min(1.0, s + 0.08)))


def lighter(c, amount=0.5):
    r, g, b = _rgb(c)
    return _hex((r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


# ---------------------------------------------------------------- SVG text

def num(v):
    s = '%.1f' % v
    return s[:-2] if s.endswith('.0') else s


def el(tag, **a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append('%s="%s"' % (k, num(v) if isinstance(v, (int, float)) else v))
    return '<%s %s/>' % (tag, ' '.join(out))


def group(parts, transform=None, **a):
    head = '<g'
    if transform:
        head += ' transform="%s"' % transform
    for k, v in a.items():
        head += ' %s="%s"' % (k.replace('_', '-'), num(v) if isinstance(v, (int, float)) else v)
    return head + '>' + ''.join(flat(parts)) + '</g>'


def flat(parts):
    out = []
    for p in parts:
        if isinstance(p, (list, tuple)):
            out.extend(flat(p))
        elif p:
            out.append(p)
    return out


def circle(cx, cy, r, **a):
    return el('circle', cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **a)


def rect(x, y, w, h, r=0, **a):
    return el('rect', x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, **a)


def path(d, **a):
    return el('path', d=d, **a)


def pts_d(pts, close=True):
    d = 'M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in pts)
    return d + (' Z' if close else '')


def outline(width=8, color=PLUM):
    return dict(fill='none', stroke=color, stroke_width=width, stroke_linejoin='round',
                stroke_linecap='round')


def about(x, y, s):
    """Transform that scales by s about the point (x, y)."""
    return 'translate(%s %s) scale(%s) translate(%s %s)' % (num(x), num(y), '%.3f' % s, num(-x), num(-y))


def shaded(d, base, shade, anchor, s=0.9, sw=8, line=PLUM):
    """A filled shape with a darker band on the side away from anchor, and its outline.

    The shape is filled with the shade colour, then a copy scaled towards anchor is laid
    over it in the base colour, so the band follows the outline whatever its form."""
    return [path(d, fill=shade),
            group([path(d, fill=base)], transform=about(anchor[0], anchor[1], s)),
            path(d, **outline(sw, line)) if sw else '']


def shine(cx, cy, rx, ry, angle=-35, opacity=0.6, dot=True):
    parts = [ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity,
                     transform='rotate(%s %s %s)' % (num(angle), num(cx), num(cy)))]
    if dot:
        a = math.radians(angle)
        dx, dy = math.cos(a) * (rx + ry * 1.3), math.sin(a) * (rx + ry * 1.3)
        parts.append(circle(cx + dx, cy + dy, ry * 0.55, fill=WHITE, opacity=opacity))
    return parts


# ---------------------------------------------------------------- geometry

def rounded_poly(pts, r, samples=6):
    """Path of a polygon with rounded corners, plus a sampled outline for clipping."""
    n = len(pts)
    d, poly = [], []
    for i in range(n):
        v, p, q = pts[i], pts[i - 1], pts[(i + 1) % n]
        lp, lq = math.dist(v, p), math.dist(v, q)
        rr = min(r, lp / 2, lq / 2)
        a = (v[0] + (p[0] - v[0]) * rr / lp, v[1] + (p[1] - v[1]) * rr / lp)
        b = (v[0] + (q[0] - v[0]) * rr / lq, v[1] + (q[1] - v[1]) * rr / lq)
        d.append(('M' if i == 0 else 'L') + '%s %s Q%s %s %s %s' % (
            num(a[0]), num(a[1]), num(v[0]), num(v[1]), num(b[0]), num(b[1])))
        for k in range(samples + 1):
            t = k / samples
            poly.append(((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * v[0] + t * t * b[0],
                         (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * v[1] + t * t * b[1]))
    return ' '.join(d) + ' Z', poly


def clip_half(poly, a, b):
    """Part of a polygon on the left of the directed line a->b (Sutherland-Hodgman step)."""
    def side(p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    out = []
    for i in range(len(poly)):
        p, q = poly[i - 1], poly[i]
        sp, sq = side(p), side(q)
        if sq >= 0:
            if sp < 0:
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
            out.append(q)
        elif sp >= 0:
            t = sp / (sp - sq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def clip_line(p, u, poly):
    """Segment of the line p + t*u inside a convex polygon, or None."""
    ts = []
    for i in range(len(poly)):
        a, b = poly[i - 1], poly[i]
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = u[0] * ey - u[1] * ex
        if abs(den) < 1e-9:
            continue
        t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
        s = ((a[0] - p[0]) * u[1] - (a[1] - p[1]) * u[0]) / den
        if -1e-9 <= s <= 1 + 1e-9:
            ts.append(t)
    if len(ts) < 2:
        return None
    t0, t1 = min(ts), max(ts)
    return (p[0] + u[0] * t0, p[1] + u[1] * t0), (p[0] + u[0] * t1, p[1] + u[1] * t1)


def hatch(poly, direction, spacing, trim=5):
    """Parallel segments across a convex polygon, trimmed so they stop short of the outline."""
    ln = math.hypot(*direction)
    u = (direction[0] / ln, direction[1] / ln)
    n = (-u[1], u[0])
    proj = [x * n[0] + y * n[1] for x, y in poly]
    lo, hi = min(proj), max(proj)
    segs = []
    k = lo + spacing / 2 + ((hi - lo) % spacing) / 2
    while k < hi:
        s = clip_line((n[0] * k, n[1] * k), u, poly)
        if s and math.dist(*s) > trim * 2 + 4:
            (x0, y0), (x1, y1) = s
            segs.append(((x0 + u[0] * trim, y0 + u[1] * trim), (x1 - u[0] * trim, y1 - u[1] * trim)))
        k += spacing
    return segs


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """Heart about s wide, its middle at (cx, cy)."""
    k = s / 100.0

    def p(x, y):
        return '%s %s' % (num(cx + x * k), num(cy + y * k))
    return ('M' + p(0, -22) + ' C' + p(-8, -46) + ' ' + p(-50, -48) + ' ' + p(-50, -14) +
            ' C' + p(-50, 12) + ' ' + p(-22, 30) + ' ' + p(0, 46) +
            ' C' + p(22, 30) + ' ' + p(50, 12) + ' ' + p(50, -14) +
            ' C' + p(50, -48) + ' ' + p(8, -46) + ' ' + p(0, -22) + ' Z')


def sparkle_d(cx, cy, r, pinch=0.16):
    """Four-point sparkle with curved sides."""
    k = r * pinch
    return ('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % tuple(map(num, (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))))


# ---------------------------------------------------------------- treats

def cone(cx, top, w, tip, base=CONE, shade=CONE_SHADE, lines=WAFFLE, spacing=28, sw=7):
    """Waffle cone seen from the side: crisscross lines, a darker right flank."""
    d, poly = rounded_poly([(cx - w / 2, top), (cx + w / 2, top), (cx, tip)], 16)
    side = clip_half(poly, (cx, tip), (cx + w * 0.2, top))
    slope = (w / 2, tip - top)
    parts = [path(d, fill=base), path(pts_d(side), fill=shade)]
    for dirn in ((slope[0], slope[1]), (-slope[0], slope[1])):
        for a, b in hatch(poly, dirn, spacing, trim=6):
            parts.append(path(pts_d([a, b], close=False), fill='none', stroke=lines,
                              stroke_width=max(4, sw - 2), stroke_linecap='round'))
    parts.append(path(d, **outline(sw)))
    return parts


def scoop_d(cx, cy, r, bumps=5, drip=None):
    """Round scoop with a frilly lower edge where it sits on a cone or in a cup."""
    y = cy + r * 0.45
    xr, xl = cx + r * 0.97, cx - r * 0.97
    d = 'M%s %s A%s %s 0 1 1 %s %s' % (num(xl), num(cy + r * 0.2), num(r), num(r), num(xr), num(cy + r * 0.2))
    d += ' Q%s %s %s %s' % (num(cx + r * 1.0), num(y), num(cx + r * 0.9), num(y + r * 0.06))
    x0, x1 = cx + r * 0.9, cx - r * 0.9
    step = (x0 - x1) / bumps
    for i in range(bumps):
        a = x0 - step * i
        b = a - step
        dep = r * (0.2 if drip is not None and i == drip else 0.1)
        d += ' C%s %s %s %s %s %s' % (num(a), num(y + dep * 2.2), num(b), num(y + dep * 2.2),
                                      num(b), num(y + r * 0.06))
    d += ' Q%s %s %s %s Z' % (num(cx - r * 1.0), num(y), num(xl), num(cy + r * 0.2))
    return d


def scoop(cx, cy, r, color, sw=7, bumps=5, drip=None, freckles=True):
    shade = darker(color, 0.1)
    parts = shaded(scoop_d(cx, cy, r, bumps, drip), color, shade, (cx - r * 0.55, cy - r * 0.6), 0.86, sw)
    if freckles:
        for fx, fy, a in ((0.35, 0.05, 20), (-0.15, 0.3, -15), (0.55, -0.35, 40)):
            x, y = cx + fx * r, cy + fy * r
            parts.append(path('M%s %s q%s %s %s %s' % (num(x - r * 0.08), num(y), num(r * 0.08), num(r * 0.06),
                                                       num(r * 0.16), num(0)),
                              fill='none', stroke=shade, stroke_width=max(3, sw - 3), stroke_linecap='round',
                              transform='rotate(%d %s %s)' % (a, num(x), num(y))))
    parts += shine(cx - r * 0.42, cy - r * 0.45, r * 0.26, r * 0.13, -40, 0.65)
    return parts


def tier_d(cx, yb, w, h):
    """One layer of a soft-serve swirl: a puffy roll with a rounded top and a soft belly."""
    lx, rx, ys = cx - w / 2, cx + w / 2, yb - h * 0.4
    top = yb - h * 1.12
    d = 'M%s %s C%s %s %s %s %s %s' % tuple(map(num, (lx, ys, lx, top, rx, top, rx, ys)))
    d += ' C%s %s %s %s %s %s' % tuple(map(num, (rx, yb - h * 0.05, rx - h * 0.25, yb, rx - h * 0.45, yb)))
    d += ' Q%s %s %s %s' % tuple(map(num, (cx, yb + h * 0.22, lx + h * 0.45, yb)))
    d += ' C%s %s %s %s %s %s Z' % tuple(map(num, (lx + h * 0.25, yb, lx, yb - h * 0.05, lx, ys)))
    return d


def tip_d(cx, yb, w, h, lean=1):
    """The curl on top of a soft serve, leaning to one side."""
    a = w / 2
    return 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % tuple(map(num, (
        cx - a, yb, cx - a * 1.05, yb - h * 0.55, cx - a * 0.1, yb - h * 0.75, cx + lean * a * 0.9, yb - h,
        cx + a * 0.55, yb - h * 0.65, cx + a * 1.05, yb - h * 0.45, cx + a, yb)))


def soft_serve(cx, base, widths, heights, color, tip_w, tip_h, sw=7, lean=1):
    """Stacked swirl layers from the bottom up, each one over the one below, tip on top."""
    shade = darker(color, 0.1)
    parts, yb, last = [], base, len(widths) - 1
    tiers = []
    for i, (w, h) in enumerate(zip(widths, heights)):
        tiers.append((yb, w, h))
        yb -= h * 0.72
    for i, (yb, w, h) in enumerate(tiers):
        if i == last:
            tip_base = yb - h * 0.8
            parts += shaded(tip_d(cx, tip_base, tip_w, tip_h, lean), color, shade,
                            (cx - tip_w * 0.2, tip_base - tip_h * 0.6), 0.85, sw)
        tilt = 3 if i % 2 == 0 else -3
        tier = shaded(tier_d(cx, yb, w, h), color, shade, (cx - w * 0.3, yb - h * 0.8), 0.88, sw)
        tier += shine(cx - w * 0.3, yb - h * 0.62, h * 0.3, h * 0.12, -20, 0.6, dot=False)
        parts.append(group(tier, transform='rotate(%d %s %s)' % (tilt, num(cx), num(yb - h / 2))))
    return parts


def cherry(cx, cy, r, sw=6):
    red = '#ff5d7a'
    return [path('M%s %s q%s %s %s %s' % (num(cx), num(cy - r * 0.7), num(r * 0.2), num(-r * 0.9), num(r * 1.0), num(-r * 1.15)),
                 fill='none', stroke=PLUM, stroke_width=sw + 6, stroke_linecap='round'),
            path('M%s %s q%s %s %s %s' % (num(cx), num(cy - r * 0.7), num(r * 0.2), num(-r * 0.9), num(r * 1.0), num(-r * 1.15)),
                 fill='none', stroke='#7cc576', stroke_width=sw, stroke_linecap='round'),
            shaded('M%s %s a%s %s 0 1 0 0.1 0 Z' % (num(cx), num(cy - r), num(r), num(r)), red, darker(red, 0.1),
                   (cx - r * 0.5, cy - r * 0.5), 0.85, sw),
            shine(cx - r * 0.35, cy - r * 0.35, r * 0.28, r * 0.15, -40, 0.75, dot=False)]


def sprinkles(area, count, seed, colors, length=16, width=6):
    """Little candy sprinkles scattered over a box (x0, y0, x1, y1)."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for i in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        a = rnd.uniform(0, 180)
        out.append(rect(x - length / 2, y - width / 2, length, width, width / 2,
                        fill=colors[i % len(colors)], transform='rotate(%d %s %s)' % (a, num(x), num(y))))
    return out


# ---------------------------------------------------------------- buttons

def round_base(size, color, sw=8):
    c = size / 2
    r = c - sw / 2 - 4
    dep = size * 0.045
    return [circle(c, c, r, fill=darker(color, 0.13)),
            circle(c, c - dep, r - dep, fill=color),
            circle(c, c, r, **outline(sw)),
            shine(c - r * 0.45, c - r * 0.52, r * 0.24, r * 0.1, -40, 0.7)]


def pill_base(w, h, color, sw=8):
    m = sw / 2 + 4
    dep = h * 0.08
    x, y, ww, hh = m, m, w - 2 * m, h - 2 * m
    return [rect(x, y, ww, hh, hh / 2, fill=darker(color, 0.13)),
            rect(x + dep * 0.4, y + dep * 0.3, ww - dep * 0.8, hh - dep * 1.9, (hh - dep * 1.9) / 2, fill=color),
            rect(x, y, ww, hh, hh / 2, **outline(sw)),
            rect(x + hh * 0.42, y + hh * 0.14, ww * 0.34, hh * 0.13, hh * 0.065, fill=WHITE, opacity=0.7),
            circle(x + hh * 0.42 + ww * 0.34 + hh * 0.13, y + hh * 0.205, hh * 0.065, fill=WHITE, opacity=0.7)]


def symbol(d, drop, sw=8, fill=WHITE, dy=7):
    """A white symbol with a plum outline and a soft drop in the button's shade."""
    return [group([path(d, fill=drop, stroke=drop, stroke_width=sw, stroke_linejoin='round')],
                  transform='translate(0 %s)' % num(dy)),
            path(d, fill=fill, stroke=PLUM, stroke_width=sw, stroke_linejoin='round', stroke_linecap='round')]


def stroke_symbol(d, drop, width, sw=8, dy=7):
    """A symbol made of thick white strokes with a plum rim."""
    common = dict(fill='none', stroke_linecap='round', stroke_linejoin='round')
    return [path(d, stroke=drop, stroke_width=width + sw * 2, transform='translate(0 %s)' % num(dy), **common),
            path(d, stroke=PLUM, stroke_width=width + sw * 2, **common),
            path(d, stroke=WHITE, stroke_width=width, **common)]


# ---------------------------------------------------------------- sprites

SPRITES = {}


def sprite(name, w, h):
    def reg(fn):
        SPRITES[name] = (w, h, fn)
        return fn
    return reg


def cloud(cx, cy, s, fill=WHITE, rim='#d7e6ff', under='#e6eeff'):
    puffs = [(-70, 10, 42), (-30, -20, 52), (25, -30, 60), (75, 0, 45), (0, 20, 48), (-45, 28, 34), (50, 28, 34)]
    puffs = [(cx + x * s, cy + y * s, r * s) for x, y, r in puffs]
    parts = [circle(x, y + 10 * s, r, fill=under) for x, y, r in puffs]
    parts += [circle(x, y, r, fill='none', stroke=rim, stroke_width=8 * s) for x, y, r in puffs]
    parts += [circle(x, y, r, fill=fill) for x, y, r in puffs]
    parts.append(ellipse(cx - 20 * s, cy - 38 * s, 26 * s, 9 * s, fill=WHITE, opacity=0.9))
    return parts


def lollipop(x, ground, height, r, color):
    top = ground - height
    parts = [rect(x - 7, top, 14, height + 20, 7, fill=CREAM, stroke=mix(PLUM, CREAM, 0.45), stroke_width=5),
             circle(x, top, r, fill=color, stroke=mix(PLUM, color, 0.35), stroke_width=6)]
    sp = []
    for k in range(28):
        t = k / 27
        a = t * math.pi * 3.6
        rr = r * 0.82 * t
        sp.append((x + rr * math.cos(a), top + rr * math.sin(a)))
    parts.append(path(pts_d(sp, close=False), fill='none', stroke=WHITE, stroke_width=r * 0.22,
                      stroke_linecap='round', stroke_linejoin='round', opacity=0.85))
    return parts


def hill(points, color, rim, sw=7):
    d = 'M%s %s' % (num(points[0][0]), num(points[0][1]))
    for i in range(1, len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        mx = (x0 + x1) / 2
        d += ' C%s %s %s %s %s %s' % (num(mx), num(y0), num(mx), num(y1), num(x1), num(y1))
    d += ' L1100 1940 L-20 1940 Z'
    return path(d, fill=color, stroke=rim, stroke_width=sw, stroke_linejoin='round')


def menu_backdrop(props):
    """The menu's sky, hills and counter; with props, the lollipops, the jar and the cone
    stand too (the bands beside the picture show it without them, bg_menu_band)."""
    defs = ('<linearGradient id="bg_menu_sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1600">'
            '<stop offset="0" stop-color="#9fd5ff"/><stop offset="0.45" stop-color="#cfe7ff"/>'
            '<stop offset="1" stop-color="#ffe1ef"/></linearGradient>')
    p = [rect(0, 0, 1080, 1920, fill='#d9e9ff'), rect(0, 0, 1080, 1920, fill='url(#bg_menu_sky)')]
    # far, pale rainbow band behind everything keeps the top cheerful
    for i, c in enumerate(('#ffd6e8', '#fff3c4', '#d5f5e6', '#dcd3ff')):
        r = 760 - i * 34
        p.append(path('M%s 1500 A%s %s 0 0 1 %s 1500' % (num(540 - r), num(r), num(r), num(540 + r)),
                      fill='none', stroke=c, stroke_width=36, opacity=0.55))
    p += cloud(190, 250, 1.25)
    p += cloud(880, 150, 1.0)
    p += cloud(700, 470, 0.7)
    p += cloud(80, 720, 0.75)
    p += cloud(1010, 860, 0.7)
    for x, y, r, c in ((430, 120, 30, WHITE), (560, 250, 18, '#fff7c2'), (990, 360, 26, WHITE),
                       (80, 470, 22, '#fff7c2'), (360, 560, 16, WHITE), (600, 70, 14, WHITE),
                       (140, 70, 18, '#fff7c2'), (820, 640, 20, WHITE), (250, 890, 14, WHITE)):
        p.append(path(sparkle_d(x, y, r), fill=c, stroke='#ffffff', stroke_width=3, opacity=0.95))
    for x, y, r in ((500, 180, 6), (300, 420, 5), (760, 300, 7), (950, 560, 5), (160, 560, 6), (660, 600, 4)):
        p.append(circle(x, y, r, fill=WHITE, opacity=0.9))
    # candy hills
    p.append(hill([(-20, 1520), (260, 1430), (560, 1530), (860, 1420), (1100, 1500)], '#e2d6ff', '#c4b0f0'))
    # the lollipops stand at the sides, clear of the mascot and Play on every screen shape
    if props:
        p += lollipop(75, 1470, 120, 46, '#ffb3d1')
        p += lollipop(1030, 1450, 120, 46, '#9fe5c9')
    p.append(hill([(-20, 1600), (330, 1530), (700, 1610), (1100, 1540)], '#bff0da', '#8fd8b8'))
    p += sprinkles((60, 1600, 1020, 1680), 16, 3, ('#ffffff', '#ff9ec7', '#fff09a', '#cdb8ff'), 18, 7)
    p.append(hill([(-20, 1690), (250, 1640), (560, 1700), (880, 1630), (1100, 1670)], '#ffc9de', '#f3a2c4'))
    p += sprinkles((40, 1680, 1040, 1730), 12, 7, ('#ffffff', '#9de8c8', '#fff09a', '#a9dcff'), 18, 7)
    # parlour counter
    top = 1740
    p.append(rect(-10, top + 44, 1100, 200, fill=CREAM))
    for i in range(0, 13):
        if i % 2 == 0:
            p.append(rect(i * 90 - 20, top + 44, 90, 200, fill='#ffb3d1'))
    p.append(rect(-10, top + 44, 1100, 200, fill='none', stroke=PLUM, stroke_width=7))
    # scalloped valance under the counter top
    val = []
    for i in range(13):
        x = i * 90 - 20
        col = WHITE if i % 2 == 0 else '#ff9ec7'
        arc = 'M%s %s A45 45 0 0 1 %s %s' % (num(x + 90), num(top + 40), num(x), num(top + 40))
        val.append(path(arc + ' Z', fill=col))
        val.append(path(arc, **outline(6)))
    p += val
    p.append(rect(-20, top, 1120, 50, 22, fill=CONE, stroke=PLUM, stroke_width=7))
    p.append(rect(-20, top + 30, 1120, 16, fill=CONE_SHADE))
    p.append(rect(-20, top, 1120, 50, 22, **outline(7)))
    p.append(rect(40, top + 10, 1000, 8, 4, fill=WHITE, opacity=0.45))
    if not props:
        return p, defs
    # a sprinkle jar on the left and a cone stand on the right of the counter
    jx, jb = 110, top + 4
    p.append(rect(jx - 55, jb - 120, 110, 122, 26, fill='#e9f6ff', stroke=PLUM, stroke_width=6))
    p += sprinkles((jx - 38, jb - 80, jx + 38, jb - 18), 16, 11, (PINK, MINT, LEMON_FL, LAVENDER, SKY), 16, 6)
    p.append(rect(jx - 62, jb - 146, 124, 34, 14, fill=PINK, stroke=PLUM, stroke_width=6))
    p.append(rect(jx - 38, jb - 108, 14, 70, 7, fill=WHITE, opacity=0.7))
    sx = 970
    p += cone(sx, top - 112, 80, top - 18, sw=6, spacing=22)
    p += scoop(sx, top - 132, 46, STRAWBERRY, sw=6, bumps=4)
    p.append(rect(sx - 70, top - 34, 140, 36, 14, fill=LAVENDER, stroke=PLUM, stroke_width=6))
    return p, defs


@sprite('bg_menu', 1080, 1920)
def bg_menu():
    return menu_backdrop(True)


@sprite('bg_menu_band', 1080, 1920)
def bg_menu_band():
    return menu_backdrop(False)


@sprite('bg_select', 1080, 1920)
def bg_select():
    defs = ('<linearGradient id="bg_select_wash" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1920">'
            '<stop offset="0" stop-color="#ffe4f0"/><stop offset="1" stop-color="#e7defe"/></linearGradient>')
    p = [rect(0, 0, 1080, 1920, fill='#f3e1f6'), rect(0, 0, 1080, 1920, fill='url(#bg_select_wash)')]
    step = 135
    for row in range(16):
        for col in range(10):
            x = col * step + (step / 2 if row % 2 else 0) - 20
            y = row * step + 20
            if row % 2 == 0:
                p.append(circle(x, y, 18, fill='#ffffff', opacity=0.6))
            else:
                p.append(circle(x, y, 12, fill='#f5c4dd' if col % 2 else '#d8c9ff', opacity=0.6))
    # soft scalloped wave along the top and gentle waves at the foot of the screen
    d = 'M-10 -10 L1090 -10 L1090 90'
    for i in range(12, -1, -1):
        x = i * 90
        d += ' Q%s 150 %s 90' % (num(x + 45), num(x))
    d += ' L-10 90 Z'
    p.append(path(d, fill='#ffc6de', stroke='#f2a6c8', stroke_width=6))
    for y, c, rim in ((1760, '#eadfff', '#cdb8ff'), (1830, '#ffd9ea', '#f6b0cf')):
        d = 'M-20 %s' % y
        for i in range(7):
            x = i * 180 - 20
            d += ' Q%s %s %s %s Q%s %s %s %s' % (num(x + 45), num(y - 40), num(x + 90), num(y),
                                                 num(x + 135), num(y + 40), num(x + 180), num(y))
        d += ' L1100 1940 L-20 1940 Z'
        p.append(path(d, fill=c, stroke=rim, stroke_width=6))
    return p, defs


@sprite('bg_menu_foot', 1080, 300)
def bg_menu_foot():
    # The striped front of the menu's counter carried on below the background, for screens
    # taller than the reference; the stripes line up with those of bg_menu.
    p = [rect(0, 0, 1080, 300, fill=CREAM)]
    for i in range(0, 13, 2):
        p.append(rect(i * 90 - 20, 0, 90, 300, fill='#ffb3d1'))
    return p, ''


@sprite('bg_select_foot', 1080, 300)
def bg_select_foot():
    # The colour of the selection background's lowest wave, below it on taller screens.
    return [rect(0, 0, 1080, 300, fill='#ffd9ea')], ''


@sprite('title_banner', 920, 360)
def title_banner():
    pink, deep = '#ff9ec7', '#f27fb0'
    p = []
    # tails behind the band, each with a notch and a dark fold where it tucks under
    for s in (1, -1):
        def X(x):
            return x if s == 1 else 920 - x
        tail = [(X(215), 140), (X(22), 140), (X(82), 236), (X(22), 332), (X(215), 332)]
        td, _ = rounded_poly(tail, 12)
        p.append(path(td, fill=deep))
        p.append(path(pts_d([(X(40), 160), (X(180), 160)], close=False), stroke='#ffd3e6', stroke_width=6,
                      stroke_linecap='round', opacity=0.9))
        p.append(path(pts_d([(X(40), 312), (X(180), 312)], close=False), stroke='#ffd3e6', stroke_width=6,
                      stroke_linecap='round', opacity=0.9))
        p.append(path(td, **outline(8)))
        fold = [(X(150), 282), (X(215), 332), (X(215), 282)]
        p.append(path(rounded_poly(fold, 6)[0], fill='#c95a8c', stroke=PLUM, stroke_width=7, stroke_linejoin='round'))
    # main band: an arch with rounded ends
    l, r, yt, arch, h = 140, 780, 92, 46, 190
    d = ('M%s %s Q460 %s %s %s ' % (l + 24, yt, yt - arch * 2, r - 24, yt) +
         'Q%s %s %s %s L%s %s Q%s %s %s %s ' % (r, yt, r, yt + 24, r, yt + h - 24, r, yt + h, r - 24, yt + h) +
         'Q460 %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (yt + h - arch * 2, l + 24, yt + h, l, yt + h,
                                                             l, yt + h - 24, l, yt + 24, l, yt, l + 24, yt))
    p.append(path(d, fill=darker(pink, 0.08)))
    p.append(group([path(d, fill=pink)], transform=about(460, yt, 0.965)))
    # cream trim along both edges
    for off in (22, h - 22):
        p.append(path('M%s %s Q460 %s %s %s' % (l + 20, yt + off, yt + off - arch * 2, r - 20, yt + off),
                      fill='none', stroke=CREAM, stroke_width=12, stroke_linecap='round'))
        p.append(path('M%s %s Q460 %s %s %s' % (l + 20, yt + off, yt + off - arch * 2, r - 20, yt + off),
                      fill='none', stroke='#ffe0b8', stroke_width=4, stroke_linecap='round',
                      stroke_dasharray='2 14'))
    p.append(path(d, **outline(9)))
    p.append(path('M%s %s Q300 %s 380 %s' % (l + 40, yt + 44, yt + 10, yt + 18), fill='none', stroke=WHITE,
                  stroke_width=9, stroke_linecap='round', opacity=0.55))
    # little hearts at the two ends of the band
    for x in (l + 42, r - 42):
        p.append(path(heart_d(x, yt + h / 2 - 6, 40), fill=WHITE, stroke=PLUM, stroke_width=5, stroke_linejoin='round'))
    return p, ''


@sprite('mascot', 460, 620)
def mascot():
    p = []
    body = '#ffc2da'
    body_shade = '#ff9fc3'
    p += cone(230, 380, 270, 606, spacing=30, sw=8)
    # swirl on top like a quiff: two rolls and a tip that curls over to the right
    p += shaded(tier_d(232, 214, 280, 96), body, body_shade, (150, 140), 0.88, 8)
    p += shine(164, 164, 28, 10, -20, 0.65, dot=False)
    curl = 'M268 46 C284 20 318 24 322 48 C326 70 300 78 292 62 C288 52 298 46 304 52'
    p.append(path(curl, fill='none', stroke=PLUM, stroke_width=36, stroke_linecap='round', stroke_linejoin='round'))
    p.append(path(curl, fill='none', stroke=body, stroke_width=20, stroke_linecap='round', stroke_linejoin='round'))
    p += shaded(tip_d(226, 118, 120, 80, 1), body, body_shade, (200, 70), 0.86, 8)
    p.append(path('M184 100 C186 80 200 64 220 56', fill='none', stroke=WHITE, stroke_width=9,
                  stroke_linecap='round', opacity=0.7))
    p += shaded(tier_d(228, 156, 196, 66), body, body_shade, (170, 110), 0.88, 8)
    p += shine(176, 122, 22, 8, -20, 0.65, dot=False)
    # big face roll with drips over the cone
    face = ('M52 352 C36 268 110 196 230 196 C350 196 424 268 408 352 '
            'C404 382 390 398 370 400 '
            'C356 401 354 450 332 450 C312 450 314 404 296 404 '
            'C278 404 270 422 252 420 C236 418 236 404 220 404 '
            'C198 404 190 476 160 474 C134 472 146 404 124 402 '
            'C104 400 92 404 76 396 C62 388 54 372 52 352 Z')
    p += shaded(face, body, body_shade, (120, 230), 0.9, 8)
    p += shine(110, 262, 34, 13, -42, 0.7)
    # eyes
    for ex in (172, 288):
        p.append(ellipse(ex, 300, 38, 46, fill=WHITE, stroke=PLUM, stroke_width=7))
        p.append(ellipse(ex + 5, 308, 25, 31, fill=PLUM))
        p.append(circle(ex - 4, 294, 11, fill=WHITE))
        p.append(circle(ex + 14, 322, 5, fill=WHITE))
    # brows make the face read as cheerful from far away
    for ex in (172, 288):
        p.append(path('M%s 236 Q%s 222 %s 232' % (ex - 24, ex, ex + 24), fill='none', stroke=PLUM,
                      stroke_width=7, stroke_linecap='round'))
    # cheeks
    for cx in (112, 348):
        p.append(ellipse(cx, 354, 30, 18, fill='#ff7aa8', opacity=0.65))
        p.append(circle(cx - 10, 350, 4, fill=WHITE, opacity=0.8))
    # open smile with a tongue
    p.append(path('M196 350 Q230 354 264 350 Q262 396 230 396 Q198 396 196 350 Z', fill=PLUM,
                  stroke=PLUM, stroke_width=6, stroke_linejoin='round'))
    p.append(path('M210 382 Q230 364 250 382 Q244 392 230 392 Q216 392 210 382 Z', fill='#ff6f9a'))
    return p, ''


# ---- buttons

@sprite('btn_play', 380, 380)
def btn_play():
    col = MINT
    p = round_base(380, col, 9)
    d, _ = rounded_poly([(150, 108), (150, 258), (282, 183)], 22)
    p += symbol(d, darker(col, 0.18), 9, dy=9)
    return p, ''


@sprite('btn_rate', 240, 240)
def btn_rate():
    col = PINK
    p = round_base(240, col, 8)
    d, _ = rounded_poly(star_pts(120, 118, 70, 33), 7)
    p += symbol(d, darker(col, 0.15), 8, fill=GOLD)
    p += shine(108, 102, 9, 4, -30, 0.8, dot=False)
    return p, ''


@sprite('btn_more', 240, 240)
def btn_more():
    col = SKY
    p = round_base(240, col, 8)
    for (x, y), c in zip(((70, 62), (126, 62), (70, 118), (126, 118)), (PINK, LEMON_FL, MINT, WHITE)):
        d, _ = rounded_poly([(x, y), (x + 46, y), (x + 46, y + 46), (x, y + 46)], 12)
        p += symbol(d, darker(col, 0.15), 7, fill=c, dy=5)
    return p, ''


def sound_button(marks):
    """Lavender button with a speaker; marks are (path, width) strokes beside it."""
    col = LAVENDER
    p = round_base(200, col, 8)
    d, _ = rounded_poly([(44, 80), (70, 80), (108, 50), (108, 150), (70, 120), (44, 120)], 9)
    p += symbol(d, darker(col, 0.15), 8)
    for mark, width in marks:
        p += stroke_symbol(mark, darker(col, 0.15), width, 6)
    return p, ''


sprite('btn_sound_on', 200, 200)(lambda: sound_button((('M128 78 Q142 100 128 122', 10),
                                                       ('M146 62 Q172 100 146 138', 10))))
sprite('btn_sound_off', 200, 200)(lambda: sound_button((('M128 82 L160 114 M160 82 L128 114', 12),)))


@sprite('btn_home', 200, 200)
def btn_home():
    col = PEACH
    p = round_base(200, col, 8)
    d, _ = rounded_poly([(100, 42), (160, 96), (144, 96), (144, 150), (56, 150), (56, 96), (40, 96)], 8)
    p += symbol(d, darker(col, 0.15), 8)
    p.append(rect(88, 112, 26, 38, 9, fill=PINK, stroke=PLUM, stroke_width=6))
    p.append(circle(108, 132, 3, fill=PLUM))
    return p, ''


@sprite('btn_next', 320, 180)
def btn_next():
    col = MINT
    p = pill_base(320, 180, col, 8)
    d, _ = rounded_poly([(110, 72), (170, 72), (170, 44), (226, 90), (170, 136), (170, 108), (110, 108)], 9)
    p += symbol(d, darker(col, 0.18), 8, dy=6)
    return p, ''


@sprite('btn_close', 140, 140)
def btn_close():
    col = STRAWBERRY
    p = round_base(140, col, 7)
    p += stroke_symbol('M50 48 L90 88 M90 48 L50 88', darker(col, 0.15), 14, 6, dy=5)
    return p, ''


for _name, _col in (('btn_pill_pink', PINK), ('btn_pill_mint', MINT), ('btn_pill_sky', SKY)):
    sprite(_name, 520, 170)(lambda c=_col: (pill_base(520, 170, c, 8), ''))


@sprite('panel', 860, 1000)
def panel():
    pink = PINK
    p = [rect(6, 6, 848, 988, 80, fill=darker(pink, 0.1)),
         rect(10, 8, 840, 968, 78, fill=pink),
         rect(6, 6, 848, 988, 80, **outline(8)),
         rect(38, 38, 784, 900, 56, fill=CREAM)]
    # scallops hanging from the top edge of the cream area, dots underneath
    x0, x1, r = 100, 760, 30
    n = int((x1 - x0) // (2 * r))
    x0 = 430 - n * r
    for i in range(n):
        x = x0 + r + i * 2 * r
        arc = 'M%s 38 A%s %s 0 0 0 %s 38' % (num(x - r), num(r), num(r), num(x + r))
        p.append(path(arc + ' Z', fill=LIGHT_PINK))
        p.append(path(arc, **outline(5)))
        p.append(circle(x, 106, 9, fill=(MINT, LEMON_FL, SKY, LAVENDER)[i % 4]))
    p.append(rect(38, 38, 784, 900, 56, **outline(6)))
    p.append(rect(70, 18, 260, 10, 5, fill=WHITE, opacity=0.6))
    return p, ''


@sprite('star_full', 150, 150)
def star_full():
    d, _ = rounded_poly(star_pts(75, 80, 68, 33), 8)
    p = shaded(d, GOLD, '#f5b526', (60, 50), 0.86, 8)
    p += shine(58, 62, 12, 6, -35, 0.75, dot=False)
    return p, ''


@sprite('star_empty', 150, 150)
def star_empty():
    d, _ = rounded_poly(star_pts(75, 80, 68, 33), 8)
    return [path(d, fill='#f4e6ee'), path(d, fill='none', stroke='#b893a9', stroke_width=8,
                                          stroke_linejoin='round')], ''


@sprite('tick', 150, 150)
def tick():
    green = '#7fdc9f'
    p = round_base(150, green, 7)
    p += stroke_symbol('M44 76 L66 98 L106 54', darker(green, 0.17), 16, 6, dy=5)
    return p, ''


@sprite('card', 300, 360)
def card():
    return [rect(6, 6, 288, 348, 42, fill='#ffbfd9'),
            rect(6, 6, 288, 340, 42, fill=LIGHT_PINK),
            rect(6, 6, 288, 348, 42, **outline(6)),
            rect(22, 22, 256, 310, 30, fill='#fffaf3'),
            rect(22, 22, 256, 310, 30, fill='none', stroke='#f5b8d2', stroke_width=4),
            rect(52, 12, 90, 6, 3, fill=WHITE, opacity=0.7)], ''


@sprite('icon', 90, 90)
def icon():
    """The lock, a little to the left, and beside it a small video sign (a dark film box with
    a white play triangle): a press on a locked item starts a short video."""
    p = [circle(45, 45, 40, fill=darker(LAVENDER, 0.1)),
         circle(45, 42, 37, fill=LAVENDER),
         circle(45, 45, 40, **outline(5))]
    shackle = 'M25 44 L25 35 Q25 23 36 23 Q47 23 47 35 L47 44'
    p.append(path(shackle, fill='none', stroke=PLUM, stroke_width=12, stroke_linecap='round'))
    p.append(path(shackle, fill='none', stroke='#f3eefc', stroke_width=5, stroke_linecap='round'))
    p.append(rect(18, 40, 36, 29, 7, fill=GOLD, stroke=PLUM, stroke_width=4.5))
    p.append(rect(22, 44, 9, 4.5, 2.2, fill=WHITE, opacity=0.7))
    p.append(circle(36, 52, 4, fill=PLUM))
    p.append(rect(34, 53, 4, 9, 2, fill=PLUM))
    # the video sign
    p.append(rect(55, 45, 24, 18, 4, fill=PLUM))
    p.append(path('M63 49 L63 59 L72 54 Z', fill=WHITE, stroke=WHITE, stroke_width=1.5, stroke_linejoin='round'))
    return p, ''


# ---- product pictures

@sprite('product_cone_machine', 260, 320)
def product_cone_machine():
    p = cone(130, 172, 150, 312)
    p += soft_serve(130, 192, (188, 150, 108), (68, 58, 48), STRAWBERRY, 56, 52)
    return p, ''


@sprite('product_cone_scoop', 260, 320)
def product_cone_scoop():
    p = cone(130, 178, 150, 312)
    p += scoop(130, 130, 82, MINT_FL, drip=1)
    p += cherry(134, 58, 22)
    return p, ''


@sprite('product_cup_machine', 260, 320)
def product_cup_machine():
    top, bot = 142, 310
    tl, tr, bl, br = 42, 218, 66, 194

    def wall(y, side):
        t = (y - top) / (bot - top)
        return (tl + (bl - tl) * t) if side < 0 else (tr + (br - tr) * t)

    p = []
    # chocolate crown above the rim
    p += soft_serve(130, 150, (150, 104), (62, 50), CHOCOLATE, 50, 46, lean=-1)
    # layers seen through the glass: chocolate, vanilla, strawberry from the top down
    inset = 9
    for y0, col in ((top + 4, CHOCOLATE), (top + 58, VANILLA), (top + 112, STRAWBERRY)):
        pts = []
        xl, xr = wall(y0, -1) + inset, wall(y0, 1) - inset
        for k in range(13):
            x = xl + (xr - xl) * k / 12
            pts.append((x, y0 + 7 * math.sin(k / 12 * math.pi * 3)))
        yb = bot - inset
        pts += [(wall(yb, 1) - inset, yb), (wall(yb, -1) + inset, yb)]
        p.append(path(rounded_poly(pts, 8)[0], fill=col))
        p.append(path(pts_d(pts[:13], close=False), fill='none', stroke=darker(col, 0.1), stroke_width=5,
                      stroke_linecap='round'))
    cup = rounded_poly([(tl, top), (tr, top), (br, bot), (bl, bot)], 14)[0]
    p.append(path(cup, fill=WHITE, opacity=0.22))
    p.append(path('M%s %s L%s %s' % (tl + 20, top + 26, bl + 16, bot - 22), fill='none', stroke=WHITE,
                  stroke_width=12, stroke_linecap='round', opacity=0.75))
    p.append(path('M%s %s L%s %s' % (tl + 40, top + 30, tl + 42, top + 56), fill='none', stroke=WHITE,
                  stroke_width=7, stroke_linecap='round', opacity=0.75))
    p.append(path(cup, **outline(7)))
    p.append(rect(tl - 10, top - 12, tr - tl + 20, 24, 12, fill='#e4f4ff', opacity=0.9))
    p.append(rect(tl - 10, top - 12, tr - tl + 20, 24, 12, **outline(7)))
    p.append(rect(tl + 6, top - 6, 60, 7, 3.5, fill=WHITE, opacity=0.9))
    return p, ''


@sprite('product_cup_scoop', 260, 320)
def product_cup_scoop():
    top, bot = 196, 310
    tl, tr, bl, br = 30, 230, 64, 196
    p = scoop(84, 178, 58, BLUEBERRY, bumps=4)
    p += scoop(176, 178, 58, MANGO, bumps=4)
    p += scoop(130, 108, 62, STRAWBERRY, bumps=4)
    cup_col = MINT
    cup = rounded_poly([(tl, top), (tr, top), (br, bot), (bl, bot)], 14)
    side = clip_half(cup[1], (br - 22, bot), (tr - 44, top))
    p += [path(cup[0], fill=cup_col), path(pts_d(side), fill=darker(cup_col, 0.1))]
    for x, y in ((70, 236), (120, 252), (170, 236), (100, 286), (150, 286), (196, 270)):
        p.append(circle(x, y, 9, fill=WHITE, opacity=0.9))
    p.append(path(cup[0], **outline(7)))
    p.append(rect(tl - 8, top - 10, tr - tl + 16, 28, 14, fill=lighter(cup_col, 0.35), stroke=PLUM, stroke_width=7))
    p.append(rect(tl + 8, top - 4, 60, 7, 3.5, fill=WHITE, opacity=0.8))
    return p, ''


@sprite('product_other_cone', 260, 320)
def product_other_cone():
    top = 132
    base, shade, lines = CONE_SHADE, '#b06c38', '#8a5128'
    p = cone(130, top, 150, 314, base, shade, lines, spacing=22)
    # dipped chocolate rim with drips
    choc, choc_d = CHOCOLATE, darker(CHOCOLATE, 0.08)
    d = ('M%s %s L%s %s ' % (52, top - 8, 208, top - 8) +
         'L206 %s C206 %s 196 %s 188 %s C180 %s 182 %s 172 %s ' % (top + 30, top + 44, top + 46, top + 40, top + 36, top + 70, top + 70) +
         'C160 %s 162 %s 150 %s C138 %s 132 %s 120 %s ' % (top + 70, top + 36, top + 38, top + 40, top + 52, top + 50) +
         'C108 %s 110 %s 96 %s C84 %s 86 %s 74 %s C62 %s 54 %s 54 %s Z' % (
             top + 48, top + 36, top + 38, top + 40, top + 62, top + 60, top + 58, top + 44, top + 30))
    p += shaded(d, choc, choc_d, (80, top), 0.9, 7)
    p += sprinkles((66, top - 2, 196, top + 26), 9, 5, (PINK, LEMON_FL, MINT, WHITE, SKY), 14, 5)
    p += scoop(130, 86, 72, LEMON_FL, drip=3)
    return p, ''


@sprite('product_slush', 260, 320)
def product_slush():
    top, bot = 130, 310
    tl, tr, bl, br = 62, 198, 78, 182
    slush, slush_d = BUBBLEGUM, darker(BUBBLEGUM, 0.1)
    p = []
    # striped straw, tilted, its foot hidden in the slush dome
    straw = [rect(-13, -120, 26, 160, 13, fill=WHITE)]
    for k in range(5):
        straw.append(rect(-13, -112 + k * 32, 26, 14, fill='#ff8fb8'))
    straw.append(rect(-13, -120, 26, 160, 13, **outline(6)))
    p.append(group(straw, transform='translate(154 126) rotate(16)'))
    # slush dome above the rim and the slush inside
    dome = 'M%s %s C%s %s %s %s %s %s Z' % (tl + 2, top + 6, tl + 10, top - 80, tr - 10, top - 80, tr - 2, top + 6)
    p += shaded(dome, slush, slush_d, (96, top - 50), 0.9, 7)
    inside = rounded_poly([(tl + 8, top + 4), (tr - 8, top + 4), (br - 8, bot - 16), (bl + 8, bot - 16)], 10)
    p.append(path(inside[0], fill=slush))
    p.append(path(pts_d(clip_half(inside[1], (br - 30, bot), (tr - 44, top))), fill=slush_d))
    rnd = random.Random(9)
    for _ in range(26):
        y = rnd.uniform(top - 44, bot - 30)
        t = (y - top) / (bot - top)
        if y < top:
            half = (tr - tl) / 2 * math.sqrt(max(0.0, 1 - ((top - y) / 58) ** 2)) - 14
        else:
            half = ((tr - tl) + ((br - bl) - (tr - tl)) * t) / 2 - 20
        if half <= 4:
            continue
        x = 130 + rnd.uniform(-half, half)
        p.append(circle(x, y, rnd.choice((3, 4, 5, 6)), fill=rnd.choice((WHITE, WHITE, '#d6f5ff')), opacity=0.95))
    glass = rounded_poly([(tl, top), (tr, top), (br, bot), (bl, bot)], 14)[0]
    p.append(path(glass, fill=WHITE, opacity=0.2))
    p.append(rect(bl + 4, bot - 22, br - bl - 8, 14, 6, fill=WHITE, opacity=0.6))
    p.append(path('M%s %s L%s %s' % (tl + 18, top + 24, bl + 14, bot - 40), fill='none', stroke=WHITE,
                  stroke_width=12, stroke_linecap='round', opacity=0.7))
    p.append(path(glass, **outline(7)))
    p.append(rect(tl - 8, top - 9, tr - tl + 16, 20, 10, fill='#e9f8ff', opacity=0.9))
    p.append(rect(tl - 8, top - 9, tr - tl + 16, 20, 10, **outline(7)))
    return p, ''


# ---- particles

@sprite('particle_star', 64, 64)
def particle_star():
    d, _ = rounded_poly(star_pts(32, 34, 28, 13), 4)
    p = shaded(d, '#ffe066', '#f5c232', (26, 20), 0.86, 4)
    p.append(circle(25, 27, 3.5, fill=WHITE, opacity=0.85))
    return p, ''


@sprite('particle_heart', 64, 64)
def particle_heart():
    d = heart_d(32, 33, 54)
    p = shaded(d, '#ff8fb8', '#f0709f', (22, 22), 0.86, 4)
    p.append(ellipse(21, 24, 5, 3, fill=WHITE, opacity=0.8, transform='rotate(-35 21 24)'))
    return p, ''


@sprite('particle_sparkle', 64, 64)
def particle_sparkle():
    return [path(sparkle_d(32, 32, 28, 0.18), fill='#d8efff', stroke='#86c8f5', stroke_width=3,
                 stroke_linejoin='round'),
            path(sparkle_d(32, 32, 17, 0.2), fill=WHITE),
            circle(32, 32, 4, fill=WHITE)], ''


# ---------------------------------------------------------------- output

def render(name):
    w, h, fn = SPRITES[name]
    body, defs = fn()
    return w, h, ''.join(flat(body)), defs


def write_all():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name in SPRITES:
        w, h, body, defs = render(name)
        with open(os.path.join(OUT_DIR, name + '.svg'), 'w') as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                    % (w, h, w, h))
            if defs:
                f.write('<defs>%s</defs>\n' % defs)
            f.write(body + '\n</svg>\n')


def write_preview(out):
    """Menu mock-up: background with banner, mascot and buttons where a menu would put them."""
    layout = (('bg_menu', 540, 960), ('title_banner', 540, 420), ('mascot', 250, 1130),
              ('btn_play', 640, 1010), ('btn_rate', 520, 1420), ('btn_more', 800, 1420),
              ('btn_sound_on', 960, 110), ('btn_home', 120, 110))
    defs, body = [], []
    for name, cx, cy in layout:
        w, h, b, d = render(name)
        defs.append(d)
        body.append('<g transform="translate(%s %s)">%s</g>' % (num(cx - w / 2), num(cy - h / 2), b))
    with open(out, 'w') as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (''.join(defs), ''.join(body)))


if __name__ == '__main__':
    write_all()
    if len(sys.argv) == 3 and sys.argv[1] == '--preview':
        write_preview(sys.argv[2])
