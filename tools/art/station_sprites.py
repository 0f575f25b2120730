#!/usr/bin/env python3
"""Writes every sprite of the making stations and their catalog.

    python3 tools/art/station_sprites.py

Source of assets/sprites/{bg_base,bg_kitchen,cone_*,waffle_*,cup_*,flavour_*,swirl_*,cup_layer_*,scoop_*,
tub_*,slush_*,machine_*,dispenser,pour_stream,glass,straw,hand,btn_slush,counter_shelf,flavour_strip,
base_frame}.svg and assets/sprites/CATALOG-stations.md.
"""
import os

import station_backgrounds
import station_flavours
import station_props
import station_vessels as v
from station_lib import CATALOG, SPRITE_DIR


def centre_offset(child_top_left, child_size, parent_size):
    """Offset of a child's centre from its parent's centre, given the child's top-left in parent pixels."""
    return (child_top_left[0] + child_size[0] / 2.0 - parent_size[0] / 2.0,
            child_top_left[1] + child_size[1] / 2.0 - parent_size[1] / 2.0)


def fmt_off(o):
    return "(%+d, %+d)" % (round(o[0]), round(o[1]))


def layer_offsets():
    offs = []
    for bottom in v.CUP_LAYER_BOTTOMS:
        top_left = ((v.CUP_W - v.LAYER_W) / 2.0, bottom - v.LAYER_BOTTOM)
        offs.append(centre_offset(top_left, (v.LAYER_W, v.LAYER_H), (v.CUP_W, v.CUP_H)))
    return offs


NOTES = """# Station sprites

Source: `tools/art/station_sprites.py` (with `station_lib.py`, `station_vessels.py`, `station_flavours.py`,
`station_props.py`, `station_backgrounds.py`). Run it to write the SVGs and this file again.

## How the parts line up

All offsets are in reference pixels, from the centre of the first sprite to the centre of the second
(x to the right, y downwards), with both drawn at scale 1. Scale both by the same factor to keep them lined up.

- Cone: draw `cone_back_N`, then the ice cream, then `cone_top_N`, all with the same centre. The rim
  band is y 34..84 of the 380 canvas (the opening ellipse behind it reaches up to y 14).
- Swirl on a cone: `swirl_N` centre at **(0, -260)** from the cone centre; the swirl's bottom edge
  (y 280) then lies on cone y 60, hidden by the rim band.
- Scoop on a cone: `scoop_N` centre at **(0, -204)** from the cone centre (drippy bottom hidden in the band).
- Tall waffle cone: `waffle_back_N` / `waffle_top_N` share one centre; rim band y 36..96 of the 440 canvas.
  First scoop centre at **(0, -222)** from the waffle centre, each further scoop **120 px higher**
  (its drips hang over the scoop below). Draw `waffle_top_N` after the first scoop.
- Cup: draw the three `cup_layer_N` first, then `cup_N` over them (the plastic is see-through).
  Layer centres from the cup centre: first (bottom) **%s**, second **%s**, third **%s**.
  Inside of the cup: x 40..300, y 40..298 of the 340 x 320 canvas; the opaque band hides y 266..300,
  the top layer's wavy surface shows in the rim opening at y 38..58. Toppings sit from about y 40 up.
- Slush glass: draw `straw`, then `slush_N`, then `glass`. `slush_N` centre at **%s** from the glass
  centre (its canvas top-left at glass (20, 66)); `straw` centre at **%s** (top-left at glass (214, -110),
  so 110 px of the straw rise above the glass canvas).
- Soft-serve and cup machines: nozzle tip at machine (360, 664), i.e. **(0, +214)** from the machine
  centre. A `pour_stream` hanging from it has its centre at **(0, +474)** (top edge on the nozzle tip);
  stretch it in y to reach the cone. Drip tray top y 776.
- Slush machine: tap tip at (360, 890), **(0, +390)** from the machine centre; drip tray top y 906.
- Dispenser: the scoop leaves the opening at (210, 506), **(0, +246)** from the dispenser centre.
- Scoop on the scooper: in `scoop_held_N` the scoop is the `scoop_N` picture at 0.86 scale with its
  top-left at (8, 0); the handle ends at (222, 204).
- Hand: fingertip at (%s) of the 200 x 220 canvas.
- Counter shelf: tubs stand with their bottom edge on shelf y 56: `tub_N` centre at **(x, -143)** from
  the shelf centre.
- Flavour strip: inner tray y 30..234; `flavour_N` badges centred on strip y 132 (**+2** from its centre).
- bg_kitchen: counter top y 1112..1210 (machines stand on y 1140), cabinet doors below (continued by bg_kitchen_foot); its top decoration is kitchen_top (y 0..660).

Sizes are as asked, no sprite needed a different canvas.

## Sprites

name | W x H | what it shows / where it is used
--- | --- | ---
"""


def main():
    station_backgrounds.background_sprites()
    v.cones()
    v.cups()
    v.glass()
    v.straw()
    station_flavours.flavour_sprites()
    station_props.prop_sprites()
    lo = layer_offsets()
    slush_off = centre_offset(v.SLUSH_AT, (v.SLUSH_W, v.SLUSH_H), (v.GLASS_W, v.GLASS_H))
    straw_off = centre_offset(v.STRAW_AT, (v.STRAW_W, v.STRAW_H), (v.GLASS_W, v.GLASS_H))
    hand_tip = next(t for n, w, h, t in CATALOG if n == "hand").split("fingertip at (")[1].split(")")[0]
    text = NOTES % (fmt_off(lo[0]), fmt_off(lo[1]), fmt_off(lo[2]), fmt_off(slush_off), fmt_off(straw_off), hand_tip)
    lines = ["%s | %d x %d | %s" % (n, w, h, t) for n, w, h, t in CATALOG]
    with open(os.path.join(SPRITE_DIR, "CATALOG-stations.md"), "w") as fh:
        fh.write(text + "\n".join(lines) + "\n")
    print("wrote %d sprites and CATALOG-stations.md" % len(CATALOG))


if __name__ == "__main__":
    main()
