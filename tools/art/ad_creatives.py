#!/usr/bin/env python3
"""The adverts our two local ad networks serve: banners, interstitials and short animated
rewarded videos, each for a made-up friendly game of the same house, and the manifest that
names them (assets/ads/manifest.json).

    python3 tools/art/ad_creatives.py        writes assets/ads/*.svg and the manifest

Pictures only: the titles and the button words are drawn by the game's ads screen in the
boxes the manifest gives (fractions of the picture), so the words stay sharp at any size.
Every advert is marked as one by the ads screen ("Ad" label); nothing here is scary, sold or
aimed at a child's wallet.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from station_lib import (C, E, G, L, OUT, P, R, WHITE, el, f, heart_path, poly, pt,  # noqa: E402
                         smooth_closed, star_points)

OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "ads"))
SITE = "https://plimbo.org/games/"
MANIFEST = []


def write(name, w, h, body):
    os.makedirs(OUT_DIR, exist_ok=True)
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
           % (w, h, w, h, "\n".join(body)))
    with open(os.path.join(OUT_DIR, name + ".svg"), "w") as fh:
        fh.write(doc)


def ol(w=6):
    return dict(stroke=OUT, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def face(cx, cy, s, cheeks="#ff8fb8"):
    """Two eyes with a shine, a smile and rosy cheeks, s = eye spacing."""
    e = s * 0.22
    return [
        C(cx - s / 2, cy, e, fill=OUT), C(cx + s / 2, cy, e, fill=OUT),
        C(cx - s / 2 + e * 0.35, cy - e * 0.35, e * 0.35, fill=WHITE),
        C(cx + s / 2 + e * 0.35, cy - e * 0.35, e * 0.35, fill=WHITE),
        P("M%s Q%s %s" % (pt(cx - s * 0.3, cy + s * 0.35), pt(cx, cy + s * 0.75), pt(cx + s * 0.3, cy + s * 0.35)),
          **ol(max(3, s * 0.09))),
        E(cx - s * 0.85, cy + s * 0.32, s * 0.2, s * 0.12, fill=cheeks, opacity=0.7),
        E(cx + s * 0.85, cy + s * 0.32, s * 0.2, s * 0.12, fill=cheeks, opacity=0.7),
    ]


def pill(x, y, w, h, fill, line=6):
    return R(x, y, w, h, rx=h / 2, fill=fill, **ol(line))


def sparkle(cx, cy, r, fill="#fff7b0"):
    return poly(star_points(cx, cy, r, r * 0.38, 4, -90), fill=fill)


def strawberry(cx, cy, s):
    body = smooth_closed([(cx, cy + s), (cx - s * 0.9, cy - s * 0.1), (cx - s * 0.55, cy - s * 0.75),
                          (cx, cy - s * 0.8), (cx + s * 0.55, cy - s * 0.75), (cx + s * 0.9, cy - s * 0.1)])
    seeds = [E(cx + dx * s, cy + dy * s, s * 0.05, s * 0.08, fill="#fff3a6")
             for dx, dy in [(-0.45, 0.05), (0.45, 0.05), (-0.2, 0.45), (0.2, 0.45), (0, 0.75), (-0.55, -0.4), (0.55, -0.4)]]
    leaves = poly([(cx - s * 0.55, cy - s * 0.78), (cx - s * 0.2, cy - s * 1.05), (cx, cy - s * 0.8),
                   (cx + s * 0.2, cy - s * 1.05), (cx + s * 0.55, cy - s * 0.78), (cx, cy - s * 0.62)], fill="#5fc98a", **ol(s * 0.06))
    return [P(body, fill="#ff6f91", **ol(s * 0.07))] + seeds + [leaves] + face(cx, cy - s * 0.15, s * 0.55)


def flower(cx, cy, r, petal):
    out = [C(cx + math.cos(a) * r, cy + math.sin(a) * r, r * 0.75, fill=petal, **ol(r * 0.12))
           for a in [i * math.tau / 5 - math.pi / 2 for i in range(5)]]
    return out + [C(cx, cy, r * 0.7, fill="#ffd54f", **ol(r * 0.12))]


def duck(cx, cy, s):
    return [
        E(cx, cy + s * 0.35, s * 1.05, s * 0.6, fill="#ffe066", **ol(s * 0.07)),
        C(cx + s * 0.45, cy - s * 0.35, s * 0.5, fill="#ffe066", **ol(s * 0.07)),
        P("M%s Q%s %s Q%s %s Z" % (pt(cx + s * 0.85, cy - s * 0.4), pt(cx + s * 1.35, cy - s * 0.35),
                                     pt(cx + s * 1.3, cy - s * 0.15), pt(cx + s * 1.0, cy - s * 0.1), pt(cx + s * 0.85, cy - s * 0.25)),
          fill="#ff9a3c", **ol(s * 0.06)),
        C(cx + s * 0.55, cy - s * 0.45, s * 0.09, fill=OUT), C(cx + s * 0.58, cy - s * 0.49, s * 0.03, fill=WHITE),
        P("M%s Q%s %s" % (pt(cx - s * 0.55, cy + s * 0.2), pt(cx - s * 0.1, cy + s * 0.5), pt(cx + s * 0.2, cy + s * 0.15)), **ol(s * 0.06)),
    ]


def bubble(cx, cy, r):
    return [C(cx, cy, r, fill="#e9f8ff", opacity=0.85, stroke="#7fc8ee", stroke_width=max(2, r * 0.12)),
            C(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill=WHITE)]


def puppy(cx, cy, s):
    return [
        E(cx - s * 0.95, cy - s * 0.1, s * 0.38, s * 0.7, fill="#b9835a", **ol(s * 0.06), transform="rotate(18 %s %s)" % (f(cx - s * 0.95), f(cy))),
        E(cx + s * 0.95, cy - s * 0.1, s * 0.38, s * 0.7, fill="#b9835a", **ol(s * 0.06), transform="rotate(-18 %s %s)" % (f(cx + s * 0.95), f(cy))),
        C(cx, cy, s, fill="#f3d2a8", **ol(s * 0.06)),
        E(cx, cy + s * 0.42, s * 0.5, s * 0.38, fill="#fff1dc"),
        E(cx + s * 0.45, cy - s * 0.35, s * 0.28, s * 0.24, fill="#d9a877"),
        C(cx - s * 0.31, cy - s * 0.18, s * 0.14, fill=OUT), C(cx + s * 0.31, cy - s * 0.18, s * 0.14, fill=OUT),
        C(cx - s * 0.26, cy - s * 0.23, s * 0.05, fill=WHITE), C(cx + s * 0.36, cy - s * 0.23, s * 0.05, fill=WHITE),
        E(cx - s * 0.55, cy + s * 0.12, s * 0.13, s * 0.08, fill="#ff8fb8", opacity=0.7),
        E(cx + s * 0.55, cy + s * 0.12, s * 0.13, s * 0.08, fill="#ff8fb8", opacity=0.7),
        E(cx, cy + s * 0.2, s * 0.16, s * 0.11, fill=OUT),
        P("M%s Q%s %s Q%s %s" % (pt(cx - s * 0.22, cy + s * 0.42), pt(cx - s * 0.11, cy + s * 0.56), pt(cx, cy + s * 0.4),
                                  pt(cx + s * 0.11, cy + s * 0.56), pt(cx + s * 0.22, cy + s * 0.42)), **ol(s * 0.05)),
        P("M%s L%s" % (pt(cx, cy + s * 0.3), pt(cx, cy + s * 0.4)), **ol(s * 0.05)),
    ]


def bone(cx, cy, s, angle):
    return G([R(-s, -s * 0.22, 2 * s, s * 0.44, rx=s * 0.2, fill=WHITE, **ol(s * 0.1)),
              C(-s, -s * 0.25, s * 0.28, fill=WHITE, **ol(s * 0.1)), C(-s, s * 0.25, s * 0.28, fill=WHITE, **ol(s * 0.1)),
              C(s, -s * 0.25, s * 0.28, fill=WHITE, **ol(s * 0.1)), C(s, s * 0.25, s * 0.28, fill=WHITE, **ol(s * 0.1)),
              R(-s * 0.95, -s * 0.2, 1.9 * s, s * 0.4, fill=WHITE)],
             transform="translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))


def ball(cx, cy, r, a, b):
    return [C(cx, cy, r, fill=a, **ol(r * 0.1)),
            P("M%s Q%s %s" % (pt(cx - r, cy), pt(cx, cy - r * 0.6), pt(cx + r, cy)), stroke=b, stroke_width=r * 0.28, fill="none"),
            P("M%s Q%s %s" % (pt(cx - r * 0.85, cy + r * 0.5), pt(cx, cy + r * 0.15), pt(cx + r * 0.85, cy + r * 0.5)), stroke=b, stroke_width=r * 0.2, fill="none")]


def rocket(cx, cy, s, flame):
    body = P("M%s C%s %s %s L%s C%s %s %s Z" % (
        pt(cx, cy - s * 1.3), pt(cx + s * 0.7, cy - s * 0.8), pt(cx + s * 0.6, cy + s * 0.2), pt(cx + s * 0.45, cy + s * 0.7),
        pt(cx - s * 0.45, cy + s * 0.7), pt(cx - s * 0.6, cy + s * 0.2), pt(cx - s * 0.7, cy - s * 0.8), pt(cx, cy - s * 1.3)),
        fill=WHITE, **ol(s * 0.07))
    stripe = R(cx - s * 0.5, cy - s * 0.02, s * 1.0, s * 0.16, fill="#7fd8f5")
    fins = [poly([(cx - s * 0.45, cy + s * 0.1), (cx - s * 0.95, cy + s * 0.8), (cx - s * 0.4, cy + s * 0.7)], fill="#ff6f91", **ol(s * 0.06)),
            poly([(cx + s * 0.45, cy + s * 0.1), (cx + s * 0.95, cy + s * 0.8), (cx + s * 0.4, cy + s * 0.7)], fill="#ff6f91", **ol(s * 0.06))]
    fl = s * (0.7 + 0.25 * flame)
    fire = [P("M%s Q%s %s Q%s %s Z" % (pt(cx - s * 0.32, cy + s * 0.72), pt(cx - s * 0.2, cy + s * 0.72 + fl), pt(cx, cy + s * 0.72 + fl * 1.4),
                                     pt(cx + s * 0.2, cy + s * 0.72 + fl), pt(cx + s * 0.32, cy + s * 0.72)), fill="#ffb84d", **ol(s * 0.05)),
            P("M%s Q%s %s Z" % (pt(cx - s * 0.16, cy + s * 0.74), pt(cx, cy + s * 0.74 + fl * 0.9), pt(cx + s * 0.16, cy + s * 0.74)), fill="#fff07a")]
    window = [C(cx, cy - s * 0.45, s * 0.3, fill="#a9dcff", **ol(s * 0.06))] + face(cx, cy - s * 0.47, s * 0.24)
    return fire + fins + [body, stripe] + window


def fish(cx, cy, s, colour, tail):
    t = tail * s * 0.25
    return [
        poly([(cx - s * 0.8, cy), (cx - s * 1.4, cy - s * 0.55 + t), (cx - s * 1.4, cy + s * 0.55 + t)], fill=colour, **ol(s * 0.07)),
        E(cx, cy, s, s * 0.7, fill=colour, **ol(s * 0.07)),
        P("M%s Q%s %s" % (pt(cx - s * 0.2, cy - s * 0.68), pt(cx + s * 0.1, cy - s * 1.1), pt(cx + s * 0.45, cy - s * 0.6)), fill=colour, **ol(s * 0.06)),
        C(cx + s * 0.5, cy - s * 0.15, s * 0.13, fill=OUT), C(cx + s * 0.54, cy - s * 0.19, s * 0.045, fill=WHITE),
        P("M%s Q%s %s" % (pt(cx + s * 0.55, cy + s * 0.2), pt(cx + s * 0.7, cy + s * 0.32), pt(cx + s * 0.85, cy + s * 0.15)), **ol(s * 0.06)),
        E(cx + s * 0.25, cy + s * 0.2, s * 0.12, s * 0.08, fill="#ff8fb8", opacity=0.7),
    ]


def add(entry):
    # Every advert of ours is for everyone: the networks serve children only those rated G.
    entry["rating"] = "G"
    MANIFEST.append(entry)


# ---------------------------------------------------------------- banners (640 x 100: 320 x 50 at 2x)
BANNER_TITLE = [0.17, 0.16, 0.6, 0.68]
BANNER_BUTTON = [0.795, 0.26, 0.19, 0.48]


def banner_frame(bg, band):
    """The strip and its button: a plain white box with a thin line, nothing like the game's
    round candy buttons, so that it reads as part of the advert."""
    return [R(0, 0, 640, 100, fill=bg), R(0, 78, 640, 22, fill=band),
            R(504, 22, 126, 56, rx=4, fill=WHITE, stroke="#5a5a5a", stroke_width=2)]


def banner_garden():
    body = banner_frame("#c9f2c7", "#a6e3a1")
    body += [C(20 + i * 96, 92, 14, fill="#8fd18a") for i in range(7)]
    body += flower(472, 84, 8, "#cdb8ff")
    body += strawberry(64, 60, 31)
    write("banner_garden", 640, 100, body)
    add({"id": "fruit_garden_banner", "network": "primary", "format": "banner", "picture": "banner_garden",
         "title": "Fruit Garden", "titleBox": BANNER_TITLE, "button": "Open ad", "buttonBox": BANNER_BUTTON,
         "link": SITE + "fruit-garden"})


def banner_bubbles():
    body = banner_frame("#cdeeff", "#a9dcff")
    body += [b for x, y, r in [(150, 20, 9), (420, 80, 11), (480, 18, 7), (300, 86, 6)] for b in bubble(x, y, r)]
    body += duck(52, 64, 26)
    write("banner_bubbles", 640, 100, body)
    add({"id": "bubble_duck_banner", "network": "primary", "format": "banner", "picture": "banner_bubbles",
         "title": "Bubble Bath Duck", "titleBox": BANNER_TITLE, "button": "Open ad", "buttonBox": BANNER_BUTTON,
         "link": SITE + "bubble-duck"})


# ---------------------------------------------------------------- interstitials (720 x 1200)
FULL_TITLE = [0.08, 0.735, 0.84, 0.075]
FULL_BUTTON = [0.25, 0.855, 0.5, 0.06]


def full_frame(bg):
    return [R(0, 0, 720, 1200, rx=48, fill=bg)]


def full_card(card):
    """The title card and the button, over the picture."""
    return [R(40, 860, 640, 120, rx=60, fill=card, **ol(7)), pill(140, 1010, 440, 96, "#ffd23f", 7)]


def interstitial_crayons():
    rng = random.Random(3)
    body = full_frame("#fff3d6")
    for i, c in enumerate(["#ff6f91", "#ffb84d", "#fff07a", "#8fe3c0", "#7fd8f5", "#b39cff"]):
        body.append(P("M%s A%s %s 0 0 1 %s" % (pt(90 + i * 34, 640), f(270 - i * 34), f(270 - i * 34), pt(630 - i * 34, 640)),
                      stroke=c, stroke_width=36, fill="none", stroke_linecap="round"))
    body += [C(560, 170, 80, fill="#ffd54f", **ol(7))] + face(560, 165, 60)
    for i in range(10):
        a = i * math.tau / 10
        body.append(L(560 + math.cos(a) * 100, 170 + math.sin(a) * 100, 560 + math.cos(a) * 128, 170 + math.sin(a) * 128, colour="#ffb84d", w=12))
    for i, c in enumerate(["#ff6f91", "#7fd8f5", "#8fe3c0", "#b39cff"]):
        x = 150 + i * 130
        body.append(G([R(-26, -120, 52, 220, rx=14, fill=c, **ol(6)), poly([(-26, -120), (0, -178), (26, -120)], fill="#ffe3c2", **ol(6)),
                       poly([(-10, -156), (0, -178), (10, -156)], fill=c), R(-26, 40, 52, 26, fill=WHITE, opacity=0.6)],
                      transform="translate(%d 760) rotate(%d)" % (x, (-12 + i * 8))))
    body += [sparkle(rng.uniform(60, 660), rng.uniform(60, 420), rng.uniform(14, 26)) for _ in range(7)]
    body += full_card(WHITE)
    write("interstitial_crayons", 720, 1200, body)
    add({"id": "rainbow_crayons", "network": "primary", "format": "interstitial", "picture": "interstitial_crayons",
         "title": "Rainbow Crayons", "titleBox": FULL_TITLE, "button": "Let's draw!", "buttonBox": FULL_BUTTON,
         "link": SITE + "rainbow-crayons"})


def interstitial_puppy():
    rng = random.Random(5)
    body = full_frame("#e3f4ff")
    body += [E(360, 760, 330, 80, fill="#b6e6a8")]
    body += puppy(360, 470, 190)
    body += ball(130, 700, 60, "#ff6f91", "#fff07a") + ball(600, 720, 48, "#7fd8f5", WHITE)
    body += [bone(560, 220, 52, -25), bone(150, 250, 40, 20)]
    body += [P(heart_path(x, rng.uniform(90, 170), rng.uniform(16, 24)), fill="#ff8fb8", **ol(4)) for x in (90, 300, 420, 650)]
    body += full_card(WHITE)
    write("interstitial_puppy", 720, 1200, body)
    add({"id": "puppy_playground", "network": "primary", "format": "interstitial", "picture": "interstitial_puppy",
         "title": "Puppy Playground", "titleBox": FULL_TITLE, "button": "Come and play!", "buttonBox": FULL_BUTTON,
         "link": SITE + "puppy-playground"})


# ---------------------------------------------------------------- rewarded videos (720 x 1200, frames)
def video_rocket(frames=4):
    names = []
    rng = random.Random(11)
    stars = [(rng.uniform(30, 690), rng.uniform(30, 820), rng.uniform(8, 18)) for _ in range(18)]
    for k in range(frames):
        body = full_frame("#3b2a6b")
        for i, (x, y, r) in enumerate(stars):
            yy = (y + k * 55) % 830 + 10
            body.append(sparkle(x, yy, r * (1.0 + 0.3 * ((i + k) % 2)), fill="#fff7b0"))
        body += [C(600, 150, 70, fill="#ffd3e6", **ol(6)), C(575, 130, 14, fill="#f5b3cf"), C(625, 175, 10, fill="#f5b3cf")]
        body += [E(150 + k * 6, 700, 120, 40, fill="#cdb8ff", opacity=0.8), E(560 - k * 5, 760, 100, 34, fill="#cdb8ff", opacity=0.8)]
        body += rocket(360 + (k % 2) * 8 - 4, 430 - k * 6, 150, k % 2)
        body += full_card("#fff6e5")
        name = "video_rocket_%d" % (k + 1)
        write(name, 720, 1200, body)
        names.append(name)
    add({"id": "star_rocket", "network": "primary", "format": "rewarded", "frames": names, "fps": 4, "seconds": 10,
         "title": "Star Rocket", "titleBox": FULL_TITLE, "button": "Fly with me!", "buttonBox": FULL_BUTTON,
         "link": SITE + "star-rocket"})


def video_fish(frames=4):
    names = []
    rng = random.Random(17)
    weeds = [(rng.uniform(40, 680), rng.uniform(90, 160)) for _ in range(6)]
    for k in range(frames):
        body = full_frame("#7fd0f0")
        body += [R(0, 700, 720, 150, fill="#f3dca6"), E(360, 700, 420, 40, fill="#f3dca6")]
        for i, (x, h) in enumerate(weeds):
            sway = math.sin((k + i) * math.pi / 2) * 18
            body.append(P("M%s Q%s %s" % (pt(x, 720), pt(x + sway, 720 - h / 2), pt(x - sway / 2, 720 - h)),
                          stroke="#4fbf7f", stroke_width=16, fill="none", stroke_linecap="round"))
        for i in range(6):
            y = (640 - k * 40 - i * 110) % 640 + 40
            body += bubble(120 + i * 100 + (k % 2) * 10, y, 10 + (i % 3) * 5)
        body += fish(330 + k * 14, 380 + math.sin(k * math.pi / 2) * 20, 110, "#ffb65c", 1 if k % 2 else -1)
        body += fish(560 - k * 10, 560, 60, "#ff8fb8", -1 if k % 2 else 1)
        body += [E(200, 690, 70, 24, fill="#ff9ec7", **ol(5)), poly(star_points(520, 690, 34, 15, 5), fill="#ffd54f", **ol(5))]
        body += full_card("#fff6e5")
        name = "video_fish_%d" % (k + 1)
        write(name, 720, 1200, body)
        names.append(name)
    add({"id": "ocean_friends", "network": "second", "format": "rewarded", "placement": "rewardedVideo", "frames": names,
         "fps": 3, "seconds": 8, "title": "Ocean Friends", "titleBox": FULL_TITLE, "button": "Swim along!",
         "buttonBox": FULL_BUTTON, "link": SITE + "ocean-friends"})


def main():
    banner_garden()
    banner_bubbles()
    interstitial_crayons()
    interstitial_puppy()
    video_rocket()
    video_fish()
    with open(os.path.join(OUT_DIR, "manifest.json"), "w") as fh:
        json.dump({"creatives": MANIFEST}, fh, indent=2)
        fh.write("\n")
    print("wrote %d adverts to %s" % (len(MANIFEST), OUT_DIR))


if __name__ == "__main__":
    main()
