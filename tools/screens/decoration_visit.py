#!/usr/bin/env python3
"""Prints a replay that makes product N from the product selection, then decorates it
(one look of every topping group, a sticker), saves a photo and takes three bites, with a
shot at each stage:

    tools/screens/decoration_visit.py N WIDTHxHEIGHT OUT_PREFIX > visit.replay

Shots: OUT_PREFIX_plain.png, _grid.png (a grid open), _locked.png (the sprinkles, one look
locked), _toppings.png (all five groups changed, fireworks), _stickers.png (the sticker grid
open, stickers placed), _sticker.png (closed again), _flash.png (the camera's flash just after
the photo), _eat.png (the eating view after three bites).
Points on the treat are given in world units and turned into screen pixels for the size:
the camera keeps 10.8 units across the picture area, centred on the origin (on a picture
shorter than the phone's, the view keeps the phone's bottom edge instead). The picture area
is the window itself when its shape lies between 9 : 21 and 3 : 4, else the largest such
part of it, centred (World::view()).
"""
import sys

STATIONS = {
    1: ['tap Canvas/Product1', 'wait 1.2', 'tap Canvas/Cones/Cards/Base2', 'tap Canvas/Next', 'wait 1.2',
        'tap Canvas/scrol_react1/Content/Row/Flavour3', 'wait 2.6', 'tap Canvas/Next', 'wait 1.2'],
    2: ['tap Canvas/Product2', 'wait 1.2', 'tap Canvas/Cones/Cards/Base3', 'tap Canvas/Next', 'wait 1.2',
        'drag Scoops/Scoop4 to Cone/Scoop over 0.6', 'wait 0.4', 'tap Canvas/Next', 'wait 0.2'],
    3: ['tap Canvas/Product3', 'wait 1.2', 'tap Canvas/Cups/Cards/Base1', 'tap Canvas/Next', 'wait 1.2',
        'tap Canvas/scrol_react1/Content/Row/Flavour2', 'wait 2.5', 'tap Canvas/scrol_react1/Content/Row/Flavour5',
        'wait 2.5', 'drag Canvas/scrol_react1/Content/Row/Flavour5 to Canvas/scrol_react1/Content/Row/Flavour1 over 0.4',
        'wait 0.2', 'tap Canvas/scrol_react1/Content/Row/Flavour8', 'wait 2.5', 'tap Canvas/Next', 'wait 1.2'],
    4: ['tap Canvas/Product4', 'wait 1.2', 'tap Canvas/Cups/Cards/Base3', 'tap Canvas/Next', 'wait 1.2',
        'drag Scoops/Scoop2 to Cup/Spot1 over 0.6', 'wait 0.3', 'drag Scoops/Scoop5 to Cup/Spot2 over 0.6',
        'wait 0.3', 'drag Scoops/Scoop8 to Cup/Spot3 over 0.6', 'wait 0.3', 'tap Canvas/Next', 'wait 1.2'],
    5: ['tap Canvas/Product5', 'wait 1.2', 'tap Canvas/Waffles/Cards/Base2', 'tap Canvas/Next', 'wait 1.2',
        'tap Counter/Tub6', 'wait 0.2', 'drag Cone to Dispenser/Window over 0.6', 'wait 0.4', 'tap Canvas/Next',
        'wait 0.2'],
    # the slush card opens after a video: the data folder must hold its unlock ("SlushProduct6": 1)
    6: ['tap Canvas/Product6', 'wait 1.2', 'tap Canvas/scrol_react1/Content/Row/Flavour5', 'wait 2.6',
        'tap Canvas/SlushDone/SlushButton', 'wait 0.3', 'tap Canvas/Next', 'wait 0.2'],
}
GROUPS = ['Sauce', 'Sprinkles', 'Fruit', 'Candy', 'Wafers']
LOCKED = {('Sauce', 5), ('Sprinkles', 6)}  # open only after a video: the visit takes the next look
DECK = 'Canvas/Buttons/Deck'
# world points for stickers (on the treat, off the ice cream's middle) and bites (in the bite area)
STICKER_AT = {1: [(-0.75, -2.2), (0.7, -3.0)], 2: [(-0.7, -2.1), (0.6, -2.9)], 3: [(-1.4, -2.6), (1.2, -3.3)],
              4: [(-1.5, -2.4), (1.3, -3.2)], 5: [(-0.7, -2.0), (0.6, -2.8)], 6: [(-1.0, -2.6), (1.1, -3.4)]}
BITES = [(-0.55, -0.5), (0.45, -0.9), (-0.1, -1.4)]


TALLEST, WIDEST = 9 / 21, 3 / 4


def picture_area(w, h):
    """The part of a w x h window the scene is drawn in: (x, y, width, height)."""
    if w / h > WIDEST:
        vw = round(h * WIDEST)
        return round((w - vw) / 2), 0, vw, h
    if w / h < TALLEST:
        vh = round(w / TALLEST)
        return 0, round((h - vh) / 2), w, vh
    return 0, 0, w, h


def visit(n, w, h, out):
    vx, vy, vw, vh = picture_area(w, h)
    px = vw / 10.8
    # on a shorter picture than the phone's the view keeps its bottom edge (the camera's anchor)
    size = 5.4 * vh / vw
    cam_y = min(0.0, size - 9.6)

    def at(x, y):
        return '%d,%d' % (round(vx + vw / 2 + x * px), round(vy + vh / 2 - (y - cam_y) * px))

    lines = ['# scene: Selction'] + STATIONS[n] + ['expect scene Decoration', 'wait 1.0', 'shot %s_plain.png' % out]
    for g, name in enumerate(GROUPS):
        look = (n + g) % 6 + 1
        while (name, look) in LOCKED:
            look = look % 6 + 1
        lines += ['tap %s/Categories/%s' % (DECK, name), 'wait 0.3', 'tap %s/Grids/%s/Look%d' % (DECK, name, look)]
        if g == 0:
            lines += ['wait 0.8', 'shot %s_grid.png' % out]
        if g == 1:  # the grid with the look that stays locked until a video was watched
            lines += ['wait 0.8', 'shot %s_locked.png' % out]
        lines += ['wait 0.3', 'tap %s/OK' % DECK, 'wait 0.2']
    lines += ['expect shown Canvas/Buttons/Restart', 'expect shown Canvas/Buttons/Selection', 'wait 0.1',
              'shot %s_toppings.png' % out]
    lines += ['wait 1.5', 'tap %s/Categories/Stickers' % DECK, 'wait 0.3',
              'tap %s/Grids/Stickers/Sticker%d' % (DECK, n + 1), 'wait 0.2']
    for x, y in STICKER_AT[n]:
        lines += ['tap ' + at(x, y), 'wait 0.2']
    lines += ['tap %s/Grids/Stickers/Sticker%d' % (DECK, n + 5), 'wait 0.2', 'tap ' + at(0.9, -1.6), 'wait 0.8',
              'shot %s_stickers.png' % out, 'tap %s/OK' % DECK, 'wait 0.8', 'shot %s_sticker.png' % out]
    lines += ['tap Canvas/Buttons/Camera', 'wait 0.25', 'shot %s_flash.png' % out, 'wait 0.75']
    lines += ['tap Canvas/Buttons/Eat', 'wait 0.5']
    for x, y in BITES:
        lines += ['tap ' + at(x, y), 'wait 0.3']
    lines += ['expect log "In To The Rect Start"', 'wait 0.5', 'shot %s_eat.png' % out]
    return '\n'.join(lines) + '\n'


if __name__ == '__main__':
    size = sys.argv[2].split('x')
    sys.stdout.write(visit(int(sys.argv[1]), int(size[0]), int(size[1]), sys.argv[3]))
