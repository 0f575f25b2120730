#!/usr/bin/env python3
"""Source of the decoration scene's sprites: the five topping groups, the stickers, the
panel trays and item slots, the scene's buttons, its backdrop, the flare behind the treat
in the eating view and the bite mark.

    python3 tools/art/decoration_sprites.py     writes assets/sprites/*.svg and
                                                assets/sprites/CATALOG-decoration.md

Same drawing style and helpers as the menu sprites (tools/art/shell_sprites.py).
"""
import math
import os
import random
import re

import shell_sprites as s
from shell_sprites import (PLUM, PINK, LIGHT_PINK, MINT, SKY, LEMON, PEACH, LAVENDER, CREAM, WHITE, GOLD,
                           circle, ellipse, rect, path, group, flat, outline, shaded, shine, num, darker,
                           lighter, mix, rounded_poly, star_pts, heart_d, sparkle_d, round_base, symbol,
                           stroke_symbol)

OUT_DIR = s.OUT_DIR
CATALOG = []


def write(name, w, h, parts, text):
    with open(os.path.join(OUT_DIR, name + '.svg'), 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
                 % (w, h, w, h, ''.join(flat(parts))))
    CATALOG.append((name, w, h, text))


# ---------------------------------------------------------------- topping 1: sauce
# A glossy cap that runs over the top of the ice cream with drips down its sides.
# Canvas 240 x 160; the cap's top edge is the arc from (20, 70) over (120, 14) to (220, 70).

SAUCES = [
    ('chocolate', '#7a4431'),
    ('strawberry', '#ff5f8f'),
    ('caramel', '#e59a3c'),
    ('blueberry', '#6f7ff0'),
    ('white chocolate', '#fff8ec'),
    ('mint', '#5fd6a4'),
]


def sauce_d(drips):
    """The cap: a dome over the top, then the lower edge from right to left with its drips."""
    yb = 80
    d = 'M18 72 C18 0 222 0 222 72 Q222 %s 212 %s' % (num(yb), num(yb))
    for mx, length, w in drips:
        d += ' Q%s %s %s %s' % (num(mx + w * 2.2), num(yb + 6), num(mx + w), num(yb + 4))
        d += ' L%s %s C%s %s %s %s %s %s' % (num(mx + w), num(yb + length), num(mx + w), num(yb + length + w * 1.5),
                                             num(mx - w), num(yb + length + w * 1.5), num(mx - w), num(yb + length))
        d += ' L%s %s' % (num(mx - w), num(yb + 4))
    d += ' Q%s %s 28 %s Q18 %s 18 72 Z' % (num(36), num(yb + 8), num(yb), num(yb))
    return d


def sauce(name, colour, seed):
    rnd = random.Random(seed)
    drips = []
    for i in range(6):
        mx = 196 - i * 31 + rnd.uniform(-5, 5)
        drips.append((mx, rnd.uniform(8, 46) if i % 2 == 0 else rnd.uniform(4, 20), rnd.uniform(7, 9.5)))
    d = sauce_d(drips)
    shade = darker(colour, 0.12)
    parts = shaded(d, colour, shade, (90, 30), 0.9, 7)
    parts += shine(76, 34, 24, 8, -18, 0.7)
    parts.append(ellipse(162, 36, 10, 5, fill=WHITE, opacity=0.55, transform='rotate(18 160 44)'))
    write('sauce_%d' % seed, 240, 160, parts,
          '%s sauce cap: runs over the top of a scoop, swirl, cup or slush (top arc y 14..72, drips to y 150)'
          % name)


# ---------------------------------------------------------------- topping 2: sprinkles
# Scattered over an oval of 210 x 110 in a 240 x 140 canvas, for laying over the sauce.

def in_oval(x, y):
    return ((x - 120) / 100.0) ** 2 + ((y - 66) / 48.0) ** 2 <= 1.0


def scatter(seed, count, min_gap=20):
    rnd = random.Random(seed)
    spots = []
    tries = 0
    while len(spots) < count and tries < 4000:
        tries += 1
        x, y = rnd.uniform(20, 220), rnd.uniform(16, 116)
        if not in_oval(x, y) or any(math.dist((x, y), p) < min_gap for p in spots):
            continue
        spots.append((x, y))
    return spots, rnd


RAINBOW = ['#ff8fb8', '#fff07a', '#7fd8f5', '#9de8c8', '#cdb8ff', '#ffb65c']


def stick(x, y, a, colour, length=22, width=8):
    return [rect(x - length / 2, y - width / 2, length, width, width / 2, fill=colour, stroke=PLUM, stroke_width=2.5,
                 transform='rotate(%d %s %s)' % (a, num(x), num(y)))]


def haloed(parts, width=6, colour='#fffaf2'):
    """The pieces twice: first each as a pale halo (its outline widened in a light colour),
    then the pieces themselves, so that they read on dark chocolate sauce as well as on a
    light ice cream."""
    pieces = flat(parts)
    halos = []
    for p in pieces:
        if 'stroke-width="' not in p:
            continue
        h = re.sub(r' stroke="[^"]*"', ' stroke="%s"' % colour, p)
        h = re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % num(float(m.group(1)) + width), h)
        halos.append(h)
    return halos + pieces


def sprinkles_rainbow():
    spots, rnd = scatter(1, 26)
    return [stick(x, y, rnd.uniform(0, 180), RAINBOW[i % 6]) for i, (x, y) in enumerate(spots)], 'rainbow sticks'


def sprinkles_choc():
    spots, rnd = scatter(2, 26)
    cols = ['#6b3a2a', '#8a5238', '#4f2a1e']
    return [stick(x, y, rnd.uniform(0, 180), cols[i % 3], 20, 7) for i, (x, y) in enumerate(spots)], \
        'chocolate sticks'


def sprinkles_dots():
    spots, rnd = scatter(3, 34, 15)
    return [circle(x, y, 6, fill=RAINBOW[i % 6], stroke=PLUM, stroke_width=2.5) for i, (x, y) in enumerate(spots)], \
        'pastel sugar dots'


def sprinkles_stars():
    spots, rnd = scatter(4, 14, 30)
    out = []
    for i, (x, y) in enumerate(spots):
        d, _ = rounded_poly(star_pts(x, y, 13, 6, rot=rnd.uniform(-110, -70)), 2)
        out.append(path(d, fill=(GOLD, '#fff3a6', WHITE)[i % 3], stroke=PLUM, stroke_width=3, stroke_linejoin='round'))
    return out, 'little sugar stars'


def sprinkles_hearts():
    spots, rnd = scatter(5, 13, 31)
    out = []
    for i, (x, y) in enumerate(spots):
        out.append(group([path(heart_d(x, y, 22), fill=('#ff6f9a', '#ffb3cf', '#ff8fb8')[i % 3], stroke=PLUM,
                               stroke_width=3, stroke_linejoin='round')],
                         transform='rotate(%d %s %s)' % (rnd.uniform(-25, 25), num(x), num(y))))
    return out, 'sugar hearts'


def sprinkles_pearls():
    spots, rnd = scatter(6, 22, 19)
    out = []
    for i, (x, y) in enumerate(spots):
        c = (WHITE, GOLD, '#f3e9ff')[i % 3]
        r = 7 if i % 3 else 8.5
        out += [circle(x, y, r, fill=c, stroke=PLUM, stroke_width=2.5), circle(x - r * 0.35, y - r * 0.35, r * 0.3,
                                                                                fill=WHITE, opacity=0.9)]
    return out, 'white and gold sugar pearls'


# ---------------------------------------------------------------- topping 3: fruit
# Sits on the top of the treat: canvas 150 x 150, the fruit's resting point at (75, 132).

def fruit_cherry():
    return s.cherry(75, 96, 34, 6), 'a cherry on its stalk'


def fruit_strawberry():
    red = '#ff5d7a'
    d = 'M75 140 C40 118 30 80 44 66 C56 54 94 54 106 66 C120 80 110 118 75 140 Z'
    p = shaded(d, red, darker(red, 0.1), (60, 74), 0.86, 6)
    for x, y in ((60, 82), (80, 78), (94, 92), (70, 100), (86, 112), (56, 104), (76, 124)):
        p.append(ellipse(x, y, 3, 4.5, fill='#fff3a6'))
    leaves = 'M48 64 L60 44 L70 58 L78 36 L86 58 L98 44 L104 64 Q75 74 48 64 Z'
    p += [path(leaves, fill='#7cc576', stroke=PLUM, stroke_width=5, stroke_linejoin='round')]
    p += shine(58, 78, 9, 4, -40, 0.6, dot=False)
    return p, 'a strawberry with its leaves'


def fruit_banana():
    p = []
    for cx, cy, a in ((52, 100, -14), (98, 98, 12)):
        g = [circle(cx, cy, 32, fill='#fff0b0', stroke=PLUM, stroke_width=6),
             circle(cx, cy, 24, fill='#fff7d4'),
             circle(cx, cy, 6, fill='#e9d48a')]
        for k in range(5):
            ang = math.radians(k * 72 + a)
            g.append(circle(cx + 13 * math.cos(ang), cy + 13 * math.sin(ang), 2.6, fill='#c9a85a'))
        p.append(group(g, transform='rotate(%d %s %s)' % (a, num(cx), num(cy))))
    return p, 'two banana slices'


def fruit_kiwi():
    p = [circle(75, 92, 46, fill='#9a6a3c', stroke=PLUM, stroke_width=6),
         circle(75, 92, 38, fill='#8fd86a'),
         circle(75, 92, 14, fill='#f3fbd2')]
    for k in range(12):
        ang = math.radians(k * 30)
        p.append(ellipse(75 + 22 * math.cos(ang), 92 + 22 * math.sin(ang), 2.6, 4.5, fill=PLUM,
                         transform='rotate(%d %s %s)' % (k * 30 + 90, num(75 + 22 * math.cos(ang)),
                                                        num(92 + 22 * math.sin(ang)))))
    p += shine(58, 70, 10, 4, -40, 0.5, dot=False)
    return p, 'a kiwi slice'


def fruit_blueberries():
    p = []
    for cx, cy, r in ((48, 110, 24), (100, 110, 24), (74, 78, 26)):
        col = '#6f7ff0'
        p += shaded('M%s %s a%s %s 0 1 0 0.1 0 Z' % (num(cx), num(cy - r), num(r), num(r)), col, darker(col, 0.1),
                    (cx - r * 0.4, cy - r * 0.4), 0.85, 6)
        p.append(path(s.pts_d(star_pts(cx, cy - r * 0.55, 6, 2.5, 5), True), fill='#4b55b8'))
        p += shine(cx - r * 0.4, cy - r * 0.3, r * 0.22, r * 0.11, -40, 0.7, dot=False)
    return p, 'three blueberries'


def fruit_orange():
    p = [path('M20 120 A55 55 0 0 1 130 120 Z', fill='#ff9f3c', stroke=PLUM, stroke_width=6, stroke_linejoin='round'),
         path('M30 118 A45 45 0 0 1 120 118 Z', fill='#ffd27a')]
    for k in range(5):
        a0 = math.radians(180 + k * 36 + 4)
        a1 = math.radians(180 + (k + 1) * 36 - 4)
        p.append(path('M75 117 L%s %s A40 40 0 0 1 %s %s Z' % (num(75 + 40 * math.cos(a0)), num(117 + 40 * math.sin(a0)),
                                                                num(75 + 40 * math.cos(a1)), num(117 + 40 * math.sin(a1))),
                      fill='#ffb347'))
    return p, 'an orange slice'


# ---------------------------------------------------------------- topping 4: candy
# Canvas 140 x 140, resting point at (70, 124); set at the side of the top.

def candy_lollipop():
    p = [rect(64, 70, 12, 66, 6, fill=WHITE, stroke=PLUM, stroke_width=5)]
    p.append(circle(70, 54, 42, fill='#ff8fb8', stroke=PLUM, stroke_width=6))
    spiral = 'M70 54 m0 -6 a6 6 0 1 1 -6 6 a12 12 0 1 1 12 12 a20 20 0 1 1 -20 -20 a28 28 0 1 1 28 28'
    p.append(path(spiral, fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round'))
    p += shine(52, 34, 10, 5, -40, 0.7, dot=False)
    return p, 'a swirly lollipop'


def candy_bear():
    col = '#ff6f6f'
    d = ('M70 30 C84 30 92 40 92 52 C104 60 108 72 104 84 C110 90 112 100 106 110 C102 124 84 128 70 128 '
         'C56 128 38 124 34 110 C28 100 30 90 36 84 C32 72 36 60 48 52 C48 40 56 30 70 30 Z')
    p = [circle(50, 32, 12, fill=col, stroke=PLUM, stroke_width=5), circle(90, 32, 12, fill=col, stroke=PLUM,
                                                                           stroke_width=5)]
    p += shaded(d, col, darker(col, 0.08), (58, 50), 0.88, 6)
    p += [circle(60, 52, 4, fill=PLUM), circle(80, 52, 4, fill=PLUM),
          path('M64 62 Q70 68 76 62', fill='none', stroke=PLUM, stroke_width=4, stroke_linecap='round'),
          ellipse(70, 98, 16, 14, fill=lighter(col, 0.35))]
    p += shine(50, 76, 8, 4, -60, 0.6, dot=False)
    return p, 'a red gummy bear'


def candy_wrapped():
    col = '#9de8c8'
    p = [path('M36 84 L8 60 L12 108 Z', fill=col, stroke=PLUM, stroke_width=5, stroke_linejoin='round'),
         path('M104 84 L132 60 L128 108 Z', fill=col, stroke=PLUM, stroke_width=5, stroke_linejoin='round')]
    p += shaded('M36 84 a34 30 0 1 0 68 0 a34 30 0 1 0 -68 0 Z', col, darker(col, 0.1), (56, 70), 0.86, 6)
    for x in (52, 70, 88):
        p.append(path('M%d 58 Q%d 84 %d 110' % (x, x - 8, x), fill='none', stroke=WHITE, stroke_width=6,
                      stroke_linecap='round', opacity=0.85))
    return p, 'a wrapped mint candy'


def candy_marshmallow():
    p = []
    for x, y, col in ((46, 104, '#ffd3e6'), (94, 104, WHITE), (70, 66, '#e6dcff')):
        p += shaded(s.rounded_poly([(x - 26, y - 22), (x + 26, y - 22), (x + 26, y + 22), (x - 26, y + 22)], 16)[0],
                    col, darker(col, 0.08), (x - 10, y - 10), 0.86, 5)
        p.append(ellipse(x, y - 14, 18, 6, fill=WHITE, opacity=0.6))
    return p, 'three marshmallows'


def candy_jellybeans():
    p = []
    for cx, cy, a, col in ((44, 104, -20, '#ffb65c'), (96, 106, 25, '#cdb8ff'), (70, 74, 5, '#ff8fb8'),
                           (100, 70, -40, '#9de8c8')):
        d = ('M%s %s c14 -16 40 -6 36 10 c-2 10 -14 8 -18 14 c-6 10 -24 8 -26 -4 c-1 -8 2 -14 8 -20 Z'
             % (num(cx - 16), num(cy - 4)))
        p.append(group(shaded(d, col, darker(col, 0.1), (cx - 4, cy - 6), 0.85, 5)
                       + shine(cx - 2, cy - 6, 6, 2.5, -20, 0.7, dot=False),
                       transform='rotate(%d %s %s)' % (a, num(cx), num(cy))))
    return p, 'four jelly beans'


def candy_heart():
    col = '#ff6f9a'
    p = shaded(heart_d(70, 76, 100), col, darker(col, 0.1), (52, 60), 0.86, 6)
    p.append(path(heart_d(70, 78, 64), fill='none', stroke=WHITE, stroke_width=4, stroke_dasharray='8 7',
                  opacity=0.9))
    p += shine(48, 56, 10, 5, -40, 0.7, dot=False)
    return p, 'a candy heart'


# ---------------------------------------------------------------- topping 5: wafers
# Canvas 120 x 240, stuck into the ice cream: the part below y 200 hides inside it.

def wafer_roll():
    p = [group([rect(40, 20, 40, 210, 14, fill='#f2c07a', stroke=PLUM, stroke_width=6)]
               + [path('M42 %d L78 %d' % (y, y - 22), fill='none', stroke='#c9834a', stroke_width=5,
                       stroke_linecap='round') for y in range(50, 230, 26)]
               + [ellipse(60, 22, 18, 6, fill='#9a6047', stroke=PLUM, stroke_width=4)],
               transform='rotate(12 60 200)')]
    return p, 'a rolled wafer'


def wafer_chocstick():
    p = []
    for dx, a, col in ((-18, -10, '#7a4431'), (18, 14, '#ff8fb8')):
        p.append(group([rect(54 + dx, 30, 14, 196, 7, fill=col, stroke=PLUM, stroke_width=5),
                        rect(54 + dx, 170, 14, 56, 7, fill='#f2c07a', stroke=PLUM, stroke_width=5),
                        rect(57 + dx, 40, 4, 100, 2, fill=WHITE, opacity=0.5)],
                       transform='rotate(%d %s 200)' % (a, num(61 + dx))))
    return p, 'two dipped biscuit sticks'


def wafer_fan():
    col = '#f2c07a'
    d = 'M60 206 L14 70 Q60 26 106 70 Z'
    p = shaded(d, col, darker(col, 0.1), (50, 80), 0.88, 6)
    for k in range(-3, 4):
        p.append(path('M60 200 L%s %s' % (num(60 + k * 13), num(56 + abs(k) * 3)), fill='none', stroke='#c9834a',
                      stroke_width=4, stroke_linecap='round'))
    p.append(path('M22 74 Q60 40 98 74', fill='none', stroke='#c9834a', stroke_width=4))
    return p, 'a wafer fan'


def wafer_cookie():
    col = '#e8a86b'
    p = shaded('M60 34 a52 52 0 1 0 0.1 0 Z', col, darker(col, 0.1), (46, 70), 0.88, 6)
    for x, y in ((44, 70), (74, 64), (60, 96), (86, 100), (38, 108), (64, 124)):
        p.append(path(s.rounded_poly([(x - 6, y - 5), (x + 7, y - 6), (x + 5, y + 6), (x - 6, y + 5)], 3)[0],
                      fill='#6b3a2a'))
    return p, 'a round chocolate-chip cookie'


def wafer_star():
    col = '#ffd27a'
    d, _ = rounded_poly(star_pts(60, 90, 56, 26), 10)
    p = shaded(d, col, darker(col, 0.12), (46, 70), 0.86, 6)
    p.append(path(d, fill='none', stroke=WHITE, stroke_width=5, stroke_dasharray='6 8', opacity=0.8,
                  transform=s.about(60, 92, 0.7)))
    p.append(rect(54, 140, 12, 90, 6, fill=WHITE, stroke=PLUM, stroke_width=5))
    return p, 'a star biscuit on a stick'


def wafer_umbrella():
    cols = ['#ff8fb8', WHITE, '#7fd8f5', WHITE, '#ff8fb8']
    p = [rect(56, 70, 8, 160, 4, fill='#e8a86b', stroke=PLUM, stroke_width=4)]
    for k in range(5):
        a0 = math.radians(180 + k * 36)
        a1 = math.radians(180 + (k + 1) * 36)
        p.append(path('M60 80 L%s %s A54 54 0 0 1 %s %s Z' % (num(60 + 54 * math.cos(a0)), num(80 + 54 * math.sin(a0)),
                                                               num(60 + 54 * math.cos(a1)), num(80 + 54 * math.sin(a1))),
                      fill=cols[k]))
    p.append(path('M6 80 A54 54 0 0 1 114 80 Z', fill='none', stroke=PLUM, stroke_width=6, stroke_linejoin='round'))
    p.append(circle(60, 24, 6, fill=PLUM))
    return p, 'a paper parasol'


# ---------------------------------------------------------------- stickers
# Die-cut stickers: a white rim and a plum line round each picture. Canvas 330 x 330; the
# sticker stamp draws them at 0.3.

def sticker(shape_d, inner):
    return [path(shape_d, fill=WHITE, stroke=PLUM, stroke_width=52, stroke_linejoin='round'),
            path(shape_d, fill=WHITE, stroke=WHITE, stroke_width=40, stroke_linejoin='round'),
            inner]


def st_star():
    d, _ = rounded_poly(star_pts(165, 172, 130, 62), 18)
    return sticker(d, shaded(d, GOLD, '#f5b526', (140, 130), 0.86, 8) + shine(130, 130, 20, 10, -35, 0.8)), 'gold star'


def st_heart():
    d = heart_d(165, 170, 240)
    return sticker(d, shaded(d, '#ff6f9a', '#f0507f', (130, 130), 0.86, 8) + shine(118, 118, 22, 11, -40, 0.8)), \
        'pink heart'


def st_rainbow():
    bands = ['#ff8fb8', '#ffb65c', '#fff07a', '#9de8c8', '#7fd8f5']
    outer = 'M30 220 A135 135 0 0 1 300 220 L250 220 A85 85 0 0 0 80 220 Z'
    inner = []
    for i, c in enumerate(bands):
        r0 = 135 - i * 10
        inner.append(path('M%d 220 A%d %d 0 0 1 %d 220' % (165 - r0 + 5, r0 - 5, r0 - 5, 165 + r0 - 5), fill='none',
                          stroke=c, stroke_width=10))
    inner.append(path(outer, **outline(7)))
    clouds = []
    for cx in (60, 270):
        cl = 'M%d 250 a22 22 0 0 1 10 -40 a28 28 0 0 1 50 0 a22 22 0 0 1 10 40 Z' % (cx - 35)
        clouds.append(path(cl, fill=WHITE, stroke=PLUM, stroke_width=7, stroke_linejoin='round'))
    shape = outer + ' M20 255 L110 255 L110 200 L20 200 Z M220 255 L310 255 L310 200 L220 200 Z'
    return sticker(shape, inner + clouds), 'rainbow with two clouds'


def st_sun():
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        rays.append((165 + 140 * math.cos(a), 165 + 140 * math.sin(a)))
        a2 = math.radians(k * 30 + 15)
        rays.append((165 + 100 * math.cos(a2), 165 + 100 * math.sin(a2)))
    d, _ = rounded_poly(rays, 10)
    inner = shaded(d, '#ffcf4a', '#f5b526', (140, 140), 0.9, 7)
    inner += [circle(165, 165, 80, fill='#ffe27a', stroke=PLUM, stroke_width=7),
              circle(140, 152, 9, fill=PLUM), circle(190, 152, 9, fill=PLUM),
              path('M136 186 Q165 212 194 186', fill='none', stroke=PLUM, stroke_width=8, stroke_linecap='round'),
              ellipse(122, 180, 13, 8, fill='#ff9ec7', opacity=0.8), ellipse(208, 180, 13, 8, fill='#ff9ec7',
                                                                          opacity=0.8)]
    return sticker(d, inner), 'smiling sun'


def st_flower():
    petals = []
    col = '#cdb8ff'
    for k in range(6):
        a = k * 60
        petals.append(group([ellipse(165, 92, 48, 66, fill=col, stroke=PLUM, stroke_width=7)],
                            transform='rotate(%d 165 165)' % a))
    shape = ' '.join('M%s %s a62 62 0 1 0 0.1 0 Z' % (num(165 + 82 * math.cos(math.radians(k * 60 - 90))),
                                                     num(165 + 82 * math.sin(math.radians(k * 60 - 90)) - 62))
                     for k in range(6)) + ' M165 95 a70 70 0 1 0 0.1 0 Z'
    inner = petals + [circle(165, 165, 46, fill='#fff07a', stroke=PLUM, stroke_width=7)]
    inner += [circle(150, 158, 6, fill=PLUM), circle(180, 158, 6, fill=PLUM),
              path('M152 178 Q165 190 178 178', fill='none', stroke=PLUM, stroke_width=6, stroke_linecap='round')]
    return sticker(shape, inner), 'lilac flower with a smile'


def face(cx, cy, blush=True):
    p = [circle(cx - 36, cy, 11, fill=PLUM), circle(cx + 36, cy, 11, fill=PLUM),
         circle(cx - 39, cy - 4, 4, fill=WHITE), circle(cx + 33, cy - 4, 4, fill=WHITE),
         path('M%s %s q10 12 20 0 q10 12 20 0' % (num(cx - 20), num(cy + 26)), fill='none', stroke=PLUM,
              stroke_width=7, stroke_linecap='round')]
    if blush:
        p += [ellipse(cx - 62, cy + 26, 15, 9, fill='#ff9ec7', opacity=0.85),
              ellipse(cx + 62, cy + 26, 15, 9, fill='#ff9ec7', opacity=0.85)]
    return p


def st_cat():
    col = '#ffc49b'
    d = ('M60 110 L64 30 L130 76 Q165 66 200 76 L266 30 L270 110 Q296 150 286 200 Q268 290 165 294 '
         'Q62 290 44 200 Q34 150 60 110 Z')
    inner = shaded(d, col, darker(col, 0.08), (130, 130), 0.9, 8)
    inner += [path('M76 58 L80 100 L112 82 Z', fill='#ffb3cf'), path('M254 58 L250 100 L218 82 Z', fill='#ffb3cf')]
    inner += face(165, 180)
    inner += [path('M158 196 L172 196 L165 204 Z', fill='#ff6f9a', stroke=PLUM, stroke_width=4,
                   stroke_linejoin='round')]
    for sx in (-1, 1):
        for dy in (-8, 10):
            inner.append(path('M%s %s L%s %s' % (num(165 + sx * 92), num(200 + dy), num(165 + sx * 140),
                                                 num(194 + dy * 1.6)), fill='none', stroke=PLUM, stroke_width=5,
                              stroke_linecap='round'))
    return sticker(d, inner), 'orange kitten face'


def st_bunny():
    col = WHITE
    ears = 'M110 150 C84 90 92 20 122 18 C150 18 150 90 146 140 Z M220 150 C246 90 238 20 208 18 C180 18 180 90 184 140 Z'
    head = 'M165 110 C250 110 290 170 280 220 C268 282 220 300 165 300 C110 300 62 282 50 220 C40 170 80 110 165 110 Z'
    inner = [path(ears, fill='#f7f0ff', stroke=PLUM, stroke_width=7, stroke_linejoin='round'),
             path('M116 130 C100 90 106 40 122 40 C136 40 136 90 134 126 Z M214 130 C230 90 224 40 208 40 C194 40 '
                  '194 90 196 126 Z', fill='#ffb3cf')]
    inner += shaded(head, col, '#ece3f8', (130, 160), 0.9, 8)
    inner += face(165, 205)
    inner.append(ellipse(165, 222, 10, 7, fill='#ff8fb8'))
    return sticker(ears + ' ' + head, inner), 'white bunny face'


def st_bear():
    col = '#c98b62'
    head = 'M165 80 C250 80 290 150 284 200 C278 270 226 300 165 300 C104 300 52 270 46 200 C40 150 80 80 165 80 Z'
    ears = 'M64 58 a44 44 0 1 0 0.1 0 Z M266 58 a44 44 0 1 0 0.1 0 Z'
    inner = [path(ears, fill=col, stroke=PLUM, stroke_width=7), circle(64, 102, 22, fill='#ffd3b0'),
             circle(266, 102, 22, fill='#ffd3b0')]
    inner += shaded(head, col, darker(col, 0.08), (130, 140), 0.9, 8)
    inner += [ellipse(165, 222, 52, 40, fill='#ffe2c8', stroke=PLUM, stroke_width=6)]
    inner += face(165, 180)
    inner.append(ellipse(165, 206, 14, 10, fill=PLUM))
    return sticker(ears + ' ' + head, inner), 'teddy bear face'


def st_crown():
    pts = [(40, 250), (40, 110), (100, 170), (165, 70), (230, 170), (290, 110), (290, 250)]
    d, _ = rounded_poly(pts, 14)
    inner = shaded(d, GOLD, '#f5b526', (120, 150), 0.88, 8)
    inner += [rect(52, 216, 226, 20, 10, fill='#f5b526'),
              circle(165, 190, 18, fill='#ff6f9a', stroke=PLUM, stroke_width=6),
              circle(100, 204, 13, fill='#7fd8f5', stroke=PLUM, stroke_width=5),
              circle(230, 204, 13, fill='#9de8c8', stroke=PLUM, stroke_width=5),
              circle(165, 70, 14, fill='#ff8fb8', stroke=PLUM, stroke_width=6),
              circle(40, 108, 12, fill='#ff8fb8', stroke=PLUM, stroke_width=6),
              circle(290, 108, 12, fill='#ff8fb8', stroke=PLUM, stroke_width=6)]
    return sticker(d, inner), 'golden crown with gems'


def st_cloud():
    d = ('M70 240 C26 240 20 180 62 168 C56 118 116 96 144 130 C160 70 250 70 258 138 C300 132 318 196 282 222 '
         'C300 250 270 250 256 240 Z')
    inner = shaded(d, '#eaf6ff', '#cfe8ff', (130, 150), 0.9, 8) + face(165, 184)
    for x, y in ((100, 270), (165, 286), (230, 270)):
        inner.append(path('M%d %d q-10 16 0 22 q10 -6 0 -22 Z' % (x, y), fill='#7fd8f5', stroke=PLUM,
                          stroke_width=4))
    blobs = ''.join(' M%d %d a18 18 0 1 0 0.1 0 Z' % (x, y + 2) for x, y in ((100, 270), (165, 286), (230, 270)))
    return sticker(d + blobs, inner), 'smiling cloud with raindrops'


def st_moon():
    d = 'M210 40 C120 40 60 110 60 180 C60 250 120 300 190 300 C240 300 280 270 296 230 C200 250 140 170 210 40 Z'
    inner = shaded(d, '#fff07a', '#f5d84a', (120, 160), 0.88, 8)
    inner += [circle(130, 180, 8, fill=PLUM), path('M120 214 Q138 226 156 214', fill='none', stroke=PLUM,
                                                   stroke_width=6, stroke_linecap='round'),
              ellipse(110, 204, 12, 7, fill='#ff9ec7', opacity=0.8)]
    for cx, cy, r in ((250, 90, 22), (290, 150, 14)):
        sd, _ = rounded_poly(star_pts(cx, cy, r, r * 0.45), 3)
        inner.append(path(sd, fill=WHITE, stroke=PLUM, stroke_width=5, stroke_linejoin='round'))
    blobs = ' M250 62 a28 28 0 1 0 0.1 0 Z M290 132 a18 18 0 1 0 0.1 0 Z'
    return sticker(d + blobs, inner), 'sleepy moon with stars'


def st_gem():
    pts = [(100, 70), (230, 70), (290, 140), (165, 290), (40, 140)]
    d, _ = rounded_poly(pts, 12)
    inner = shaded(d, '#7fd8f5', '#55bde6', (130, 120), 0.9, 8)
    inner += [path('M40 140 L290 140 M100 70 L130 140 L165 290 M230 70 L200 140 L165 290 M130 140 L165 70 L200 140',
                   fill='none', stroke=PLUM, stroke_width=5, stroke_linejoin='round')]
    inner += shine(120, 104, 18, 8, -30, 0.8)
    return sticker(d, inner), 'sparkly blue gem'


# ---------------------------------------------------------------- panel, slots and buttons

def tray(name, h, text):
    p = [rect(6, 10, 1068, h - 16, 62, fill=LIGHT_PINK, **{'stroke': PLUM, 'stroke-width': 8}),
         rect(26, 30, 1028, h - 56, 46, fill=CREAM, stroke='#ffb3cf', stroke_width=5),
         path('M70 42 L1010 42', fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round', opacity=0.8)]
    write(name, 1080, h, p, text)


def slot_at(cx, cy):
    """A white rounded slot behind one look or sticker, 158 px square, centred at (cx, cy)."""
    x, y = cx - 79, cy - 79
    return [rect(x, y + 4, 158, 154, 38, fill='#ffc2dc'),
            rect(x, y, 158, 154, 38, fill=WHITE, stroke=PLUM, stroke_width=6),
            rect(x + 11, y + 11, 136, 132, 28, fill='#fff7fb', stroke='#ffd3e6', stroke_width=4),
            rect(x + 26, y + 8, 56, 6, 3, fill=WHITE, opacity=0.8)]


def grid(name, rows, text):
    """A tray with its slots drawn in: six to a row, 168 px apart, rows 190 px apart (the
    scene puts each look button over its slot, so the buttons carry only their picture)."""
    # one row: 30 px of tray below the slots, so the lock icon a look may carry (twice its
    # size, below and right of the look's centre) stays on the tray
    h = 290 if rows == 1 else 440
    parts = [rect(6, 10, 1068, h - 16, 62, fill=LIGHT_PINK, stroke=PLUM, stroke_width=8),
             rect(26, 30, 1028, h - 56, 46, fill=CREAM, stroke='#ffb3cf', stroke_width=5),
             path('M70 42 L1010 42', fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round', opacity=0.8)]
    for row in range(rows):
        cy = 130 if rows == 1 else h - (318 - row * 190)
        for k in range(6):
            parts += slot_at(540 + (k - 2.5) * 168, cy)
    write(name, 1080, h, parts, text)


def chosen_ring():
    """The mark of the chosen sticker: a thick golden ring around its 158 px slot, with a
    sparkle at one corner, drawn over the slot and under the sticker."""
    parts = [rect(6, 6, 168, 168, 46, fill='none', stroke=GOLD, stroke_width=12),
             rect(14, 14, 152, 152, 38, fill='none', stroke=WHITE, stroke_width=4, opacity=0.9),
             path(sparkle_d(150, 30, 22), fill=WHITE, stroke=GOLD, stroke_width=4)]
    write('sticker_chosen', 180, 180, parts, 'ring around the slot of the chosen sticker in its grid')


def category_base(name, col, text):
    write(name, 200, 200, round_base(200, col, 8), text)


def btn_camera():
    col = SKY
    p = round_base(200, col, 8)
    body, _ = rounded_poly([(40, 70), (76, 70), (86, 54), (114, 54), (124, 70), (160, 70), (160, 146), (40, 146)], 12)
    p += symbol(body, darker(col, 0.15), 8)
    p += [circle(100, 106, 30, fill=LAVENDER, stroke=PLUM, stroke_width=7), circle(100, 106, 14, fill=PLUM),
          circle(94, 100, 5, fill=WHITE), rect(136, 80, 14, 9, 4, fill='#ff8fb8')]
    write('btn_camera', 200, 200, p, 'round sky-blue camera button (photo)')


def btn_eat():
    col = '#ff8fb8'
    p = round_base(200, col, 8)
    # an ice cream with a bite out of it: nothing to read, only a picture
    cone_d, _ = rounded_poly([(70, 104), (130, 104), (100, 170)], 8)
    p.append(path(cone_d, fill=s.CONE, stroke=PLUM, stroke_width=7, stroke_linejoin='round'))
    p.append(path('M82 118 L110 146 M118 118 L92 146', fill='none', stroke=s.WAFFLE, stroke_width=4,
                  stroke_linecap='round'))
    scoop = ('M64 106 C56 60 86 38 104 40 C112 40 118 44 124 50 A12 12 0 0 0 136 66 A12 12 0 0 0 140 86 '
             'C140 96 138 102 136 106 Z')
    p += shaded(scoop, WHITE, '#f3e9ff', (80, 60), 0.88, 7)
    for x, y in ((84, 70), (104, 60), (96, 86)):
        p.append(rect(x - 7, y - 3, 14, 6, 3, fill=('#ff6f9a', '#7fd8f5', '#fff07a')[(x + y) % 3],
                      transform='rotate(%d %d %d)' % ((x * 7) % 180, x, y)))
    write('btn_eat', 200, 200, p, 'round pink eat button: an ice cream with a bite out of it (no text)')


def btn_restart():
    col = LEMON
    p = round_base(200, col, 8)
    p += stroke_symbol('M146 100 A46 46 0 1 1 124 60', darker(col, 0.2), 18, 7)
    d, _ = rounded_poly([(108, 36), (150, 52), (118, 84)], 6)
    p += symbol(d, darker(col, 0.2), 7, dy=6)
    write('btn_restart', 200, 200, p, 'round lemon restart button: a turning arrow')


def btn_menu():
    col = MINT
    p = round_base(200, col, 8)
    for (x, y), c in zip(((52, 52), (108, 52), (52, 108), (108, 108)), (PINK, LEMON, SKY, LAVENDER)):
        d, _ = rounded_poly([(x, y), (x + 40, y), (x + 40, y + 40), (x, y + 40)], 11)
        p += symbol(d, darker(col, 0.15), 7, fill=c, dy=5)
    write('btn_menu', 200, 200, p, 'round mint button back to the treat choice: four little cards')


def btn_ok():
    green = '#7fdc9f'
    p = round_base(200, green, 8)
    p += stroke_symbol('M58 102 L88 132 L144 70', darker(green, 0.17), 22, 7, dy=6)
    write('btn_ok', 200, 200, p, 'round green OK button (closes the open grid): a big tick')


def bg_decorate(light=True):
    """The wallpaper and the table; with the light behind the treat, or without it for the
    bands beside the picture (bg_decorate_band), where mirrored it would shine twice."""
    p = [rect(0, 0, 1080, 1920, fill='#fff0f6')]
    # soft wallpaper: rows of little dots and hearts
    for row in range(0, 22):
        y = 40 + row * 92
        for col in range(0, 12):
            x = 45 + col * 90 + (45 if row % 2 else 0)
            if (row + col) % 3 == 0:
                p.append(path(heart_d(x, y, 26), fill='#ffe0ec'))
            else:
                p.append(circle(x, y, 9, fill=('#ffe0ec', '#efe6ff', '#e2f6ff')[(row + col) % 3]))
    # a soft spotlight where the treat stands, then the table
    if light:
        p.append(ellipse(540, 1020, 470, 560, fill='#ffffff', opacity=0.55))
        p.append(ellipse(540, 1020, 360, 440, fill='#ffffff', opacity=0.5))
    p.append(rect(0, 1470, 1080, 450, fill='#ffd3e6'))
    p.append(rect(0, 1470, 1080, 26, fill='#ffb3cf'))
    p.append(path('M0 1470 L1080 1470', fill='none', stroke=PLUM, stroke_width=6))
    for k in range(0, 12):
        x = k * 100
        p.append(path('M%d 1496 L%d 1920' % (x + 50, x + 10), fill='none', stroke='#ffc6dd', stroke_width=18))
    if light:
        write('bg_decorate', 1080, 1920, p, 'decoration scene backdrop: dotted and hearted wallpaper, '
              'a soft light behind the treat, a pink table from y 1470')
    else:
        write('bg_decorate_band', 1080, 1920, p, 'bg_decorate without the light behind the treat, for the bands '
              'beside the picture')


def garland():
    # a little garland between the two columns of buttons, short enough to stay clear of them;
    # the scene hangs it at the same distance below the top edge on every tall screen
    p = []
    x0, x1, top = 30, 530, 18
    p.append(path('M%d %d Q280 %d %d %d' % (x0, top, top + 82, x1, top), fill='none', stroke=PLUM, stroke_width=6))
    for k in range(8):
        tt = (k + 0.5) / 8
        x = x0 + (x1 - x0) * tt
        y = top + 4 * 41 * tt * (1 - tt)
        c = (PINK, LEMON, MINT, SKY, LAVENDER, PEACH)[k % 6]
        p.append(path('M%s %s L%s %s L%s %s Z' % (num(x - 26), num(y - 3), num(x + 26), num(y + 3), num(x + 2), num(y + 54)),
                      fill=c, stroke=PLUM, stroke_width=5, stroke_linejoin='round'))
    for x in (x0, x1):
        p.append(circle(x, top, 10, fill=PINK, stroke=PLUM, stroke_width=5))
    write('deco_garland', 560, 120, p, 'garland of pennants over the treat (hung from its top corners, 250 px '
          'below the top of bg_decorate on the phone)')


def bg_decorate_top():
    p = [rect(0, 0, 1080, 480, fill='#fff0f6')]
    for row in range(0, 6):
        y = 40 + row * 92
        for col in range(0, 12):
            x = 45 + col * 90 + (45 if row % 2 else 0)
            p.append(circle(x, y, 9, fill=('#ffe0ec', '#efe6ff', '#e2f6ff')[(row + col) % 3]))
    write('bg_decorate_top', 1080, 480, p, 'wallpaper above bg_decorate for tall screens')


def bg_decorate_foot():
    p = [rect(0, 0, 1080, 480, fill='#ffd3e6')]
    for k in range(0, 12):
        x = k * 100
        p.append(path('M%d 0 L%d 480' % (x + 10, x - 35), fill='none', stroke='#ffc6dd', stroke_width=18))
    write('bg_decorate_foot', 1080, 480, p, 'table front below bg_decorate for tall screens')


def stand():
    col = '#ffd3e6'
    p = [path('M250 150 L310 150 L296 96 L264 96 Z', fill='#ffb3cf', stroke=PLUM, stroke_width=6, stroke_linejoin='round'),
         ellipse(280, 150, 96, 14, fill='#ffb3cf', stroke=PLUM, stroke_width=6)]
    p += [ellipse(280, 40, 262, 30, fill=darker(col, 0.08)),
          path('M18 40 Q18 96 280 96 Q542 96 542 40 Z', fill=col, stroke=PLUM, stroke_width=7, stroke_linejoin='round'),
          ellipse(280, 36, 262, 26, fill=WHITE, stroke=PLUM, stroke_width=7)]
    for k in range(9):
        x = 70 + k * 52.5
        p.append(circle(x, 70 + 10 * math.sin(k * 0.9), 7, fill=(MINT, LEMON, SKY, LAVENDER)[k % 4]))
    p.append(path('M80 26 Q200 16 330 22', fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round',
                  opacity=0.9))
    write('deco_stand', 560, 170, p, 'cake stand for the cups and the slush: plate top y 10..62 (stand on y 36), '
          'foot bottom y 164')


def flare():
    p = []
    n = 16
    for k in range(n):
        a0 = math.radians(k * 360.0 / n)
        a1 = math.radians((k + 0.5) * 360.0 / n)
        col = ('#fff3a6', '#ffd3e6')[k % 2]
        p.append(path('M400 400 L%s %s L%s %s Z' % (num(400 + 400 * math.cos(a0)), num(400 + 400 * math.sin(a0)),
                                                   num(400 + 400 * math.cos(a1)), num(400 + 400 * math.sin(a1))),
                      fill=col, opacity=0.85))
    p.append(circle(400, 400, 90, fill=WHITE, opacity=0.35))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        x, y = 400 + 300 * math.cos(a), 400 + 300 * math.sin(a)
        p.append(path(sparkle_d(x, y, 26, 0.18), fill=WHITE, opacity=0.9))
    write('flare', 800, 800, p, 'turning rays of light behind the treat in the eating view')


def bite_mark():
    # A round bite with little tooth scallops: its shape is what a bite takes away.
    pts = []
    n = 11
    for k in range(n * 2):
        a = math.radians(k * 180.0 / n)
        r = 80 if k % 2 == 0 else 70
        pts.append((90 + r * math.cos(a), 90 + r * math.sin(a)))
    write('bite_mark', 180, 180, [path(rounded_poly(pts, 14)[0], fill='#6b3a5a')],
          'bite-mark shape: the part of the treat one bite takes away')


TOPPINGS = [
    ('sauce', []),
    ('sprinkles', [sprinkles_rainbow, sprinkles_choc, sprinkles_dots, sprinkles_stars, sprinkles_hearts,
                   sprinkles_pearls]),
    ('fruit', [fruit_cherry, fruit_strawberry, fruit_banana, fruit_kiwi, fruit_blueberries, fruit_orange]),
    ('candy', [candy_lollipop, candy_bear, candy_wrapped, candy_marshmallow, candy_jellybeans, candy_heart]),
    ('wafer', [wafer_roll, wafer_chocstick, wafer_fan, wafer_cookie, wafer_star, wafer_umbrella]),
]
SIZES = {'sprinkles': (240, 140, 'scattered over the top (oval 200 x 96 centred at (120, 66))'),
         'fruit': (150, 150, 'sits on the top, resting point (75, 132)'),
         'candy': (140, 140, 'sits at the side of the top, resting point (70, 124)'),
         'wafer': (120, 240, 'stuck into the ice cream, the part below y 200 hides inside it')}
STICKERS = [st_star, st_heart, st_rainbow, st_sun, st_flower, st_cat, st_bunny, st_bear, st_crown, st_cloud,
            st_moon, st_gem]

NOTES = """# Decoration sprites

Source: `tools/art/decoration_sprites.py` (with the helpers of `shell_sprites.py`). Run it to write
the SVGs and this file again.

## How the parts line up

- Toppings are drawn over the treat in this order: `sauce_N`, `sprinkles_N`, `fruit_N`, `candy_N`,
  `wafer_N` (the wafer behind the fruit when it leans back). Every look of a group shares its
  canvas and anchor, so a treat places each group once and every look of it sits right.
- `sauce_N` (240 x 160): the top arc runs from (18, 72) over (120, 28) to (222, 72); scale it to the
  width of the ice cream's top, squash it in y for a flat top (cup layers, slush).
- `sticker_N` (330 x 330) are drawn at 0.3 by the sticker stamp.
- `bite_mark` (180 x 180) is the shape one bite takes away.

## Sprites

name | W x H | what it shows / where it is used
--- | --- | ---
"""


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for i, (name, colour) in enumerate(SAUCES):
        sauce(name, colour, i + 1)
    for group_name, makers in TOPPINGS[1:]:
        w, h, where = SIZES[group_name]
        for i, fn in enumerate(makers):
            parts, text = fn()
            if group_name == 'sprinkles':
                parts = haloed(parts)
            write('%s_%d' % (group_name, i + 1), w, h, parts, '%s: %s' % (text, where))
    for i, fn in enumerate(STICKERS):
        parts, text = fn()
        write('sticker_%d' % (i + 1), 330, 330, parts, 'sticker: ' + text)
    tray('deco_tray', 260, 'tray behind the category buttons and a grid of looks (one row)')
    grid('deco_grid', 1, 'tray of a grid of six looks, slots drawn in: centres x 120 + 168 k, y 130 (160 above '
         'the bottom)')
    grid('deco_grid_tall', 2, 'tray of the sticker grid, two rows of six slots: centres x 120 + 168 k, '
         'y 122 and 312 from the top')
    chosen_ring()
    for name, col, text in (('deco_badge_pink', '#ffc2dc', 'pink'), ('deco_badge_mint', '#bff2dc', 'mint'),
                            ('deco_badge_sky', '#c9e8ff', 'sky'), ('deco_badge_lemon', '#fff4b8', 'lemon'),
                            ('deco_badge_lilac', '#e2d6ff', 'lilac'), ('deco_badge_peach', '#ffd9bd', 'peach')):
        category_base(name, col, 'round %s badge behind a category picture' % text)
    btn_camera()
    btn_eat()
    btn_restart()
    btn_menu()
    btn_ok()
    bg_decorate()
    bg_decorate(light=False)
    garland()
    bg_decorate_top()
    bg_decorate_foot()
    stand()
    flare()
    bite_mark()
    with open(os.path.join(OUT_DIR, 'CATALOG-decoration.md'), 'w') as fh:
        fh.write(NOTES + '\n'.join('%s | %d x %d | %s' % c for c in CATALOG) + '\n')
    print('wrote %d sprites and CATALOG-decoration.md' % len(CATALOG))


if __name__ == '__main__':
    main()
