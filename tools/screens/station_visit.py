#!/usr/bin/env python3
"""Prints a replay that makes product N from the product selection up to its Next, with a
shot of the base choice with a card chosen, of the station as it opens, of the station left
alone (the hand showing where to start) and of the finished station with its Next:

    tools/screens/station_visit.py N OUT_PREFIX > visit.replay

Shots: OUT_PREFIX_base.png (not for the slush), _start.png, _idle.png, _done.png.
"""
import sys

FLAVOUR = 'Canvas/scrol_react1/Content/Row/Flavour%d'
BASE = {1: 'Canvas/Cones/Cards/Base2', 2: 'Canvas/Cones/Cards/Base3', 3: 'Canvas/Cups/Cards/Base1',
        4: 'Canvas/Cups/Cards/Base3', 5: 'Canvas/Waffles/Cards/Base2'}
MAKE = {
    1: ['tap ' + FLAVOUR % 3, 'wait 2.6'],
    2: ['drag Scoops/Scoop4 to Cone/Scoop over 0.6', 'wait 0.4'],
    3: ['tap ' + FLAVOUR % 2, 'wait 2.5', 'tap ' + FLAVOUR % 5, 'wait 2.5',
        'drag %s to %s over 0.4' % (FLAVOUR % 5, FLAVOUR % 1), 'wait 0.2', 'tap ' + FLAVOUR % 8, 'wait 2.5'],
    4: ['drag Scoops/Scoop2 to Cup/Spot1 over 0.6', 'wait 0.3', 'drag Scoops/Scoop5 to Cup/Spot2 over 0.6',
        'wait 0.3', 'drag Scoops/Scoop8 to Cup/Spot3 over 0.6', 'wait 0.3'],
    5: ['tap Counter/Tub6', 'wait 0.2', 'drag Cone to Dispenser/Window over 0.6', 'wait 0.4'],
    6: ['tap ' + FLAVOUR % 5, 'wait 2.6', 'tap Canvas/SlushDone/SlushButton', 'wait 0.3'],
}


def visit(n, out):
    lines = ['# scene: Selction', 'tap Canvas/Product%d' % n, 'wait 1.2']
    if n in BASE:
        lines += ['tap ' + BASE[n], 'wait 0.6', 'shot %s_base.png' % out, 'tap Canvas/Next', 'wait 1.2']
    lines += ['wait 0.5', 'shot %s_start.png' % out, 'wait 5', 'shot %s_idle.png' % out]
    lines += MAKE[n] + ['expect shown Canvas/Next', 'wait 0.5', 'shot %s_done.png' % out]
    return lines


if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in '123456':
        sys.exit('usage: station_visit.py N OUT_PREFIX')
    print('\n'.join(visit(int(sys.argv[1]), sys.argv[2])))
