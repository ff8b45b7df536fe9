"""People and animals as silhouettes: the story's hero, a crowd, a horse and rider, a dog,
a cat, an owl, dragons, birds, a wasp and a spider.

Figures stand on `base` at x, `h` tall (a person) or scaled by `s`.
"""

import math

from nature import halo
from svgkit import Path, mix


def person(canvas, x, base, h, colour, hat=None, coat=False, cane=None, hair=None, bow=False, facing=1, cloak=None,
           lantern=None, sword=False, arm=None):
    """A standing figure. hat: "fedora", "cowboy", "hood", "helmet", "cap", "witch"; hair: "long",
    "braid", "bun"; cane: the colour of a white cane; lantern: the colour of a lantern's light;
    arm: "up" raises the facing arm over the head."""
    u = h / 100
    f = facing
    head_y = base - 90 * u
    # Legs and body.
    if coat:
        body = Path().M(x - 15 * u, base - 72 * u).L(x + 15 * u, base - 72 * u).L(x + 20 * u, base - 24 * u).L(
            x + 10 * u, base - 24 * u).L(x + 8 * u, base).L(x + 3 * u, base).L(x, base - 22 * u).L(x - 3 * u, base).L(
            x - 8 * u, base).L(x - 10 * u, base - 24 * u).L(x - 20 * u, base - 24 * u).Z()
    else:
        body = Path().M(x - 14 * u, base - 72 * u).L(x + 14 * u, base - 72 * u).L(x + 11 * u, base - 44 * u).L(
            x + 8 * u, base).L(x + 2 * u, base).L(x, base - 40 * u).L(x - 2 * u, base).L(x - 8 * u, base).L(x - 11 * u, base - 44 * u).Z()
    canvas.path(body, fill=colour)
    canvas.path(Path().M(x - 14 * u, base - 72 * u).Q(x - 14 * u, base - 80 * u, x - 6 * u, base - 81 * u).L(x + 6 * u, base - 81 * u)
                .Q(x + 14 * u, base - 80 * u, x + 14 * u, base - 72 * u).Z(), fill=colour)
    canvas.rect(x - 3 * u, base - 84 * u, 6 * u, 6 * u, colour)
    canvas.ellipse(x, head_y, 7.5 * u, 8.5 * u, colour)
    if cloak:
        canvas.path(Path().M(x - 13 * u, base - 78 * u).Q(x - 30 * u, base - 40 * u, x - 22 * u, base - 4 * u).L(x - 8 * u, base - 10 * u)
                    .L(x - 10 * u, base - 70 * u).Z(), fill=cloak)
    if hair == "long":
        canvas.path(Path().M(x - 8 * u, head_y - 4 * u).Q(x - 12 * u, head_y + 14 * u, x - 6 * u, head_y + 20 * u).L(
            x + 6 * u, head_y + 20 * u).Q(x + 12 * u, head_y + 14 * u, x + 8 * u, head_y - 4 * u).Z(), fill=colour)
    elif hair == "braid":
        canvas.path(Path().M(x - f * 6 * u, head_y + 2 * u).Q(x - f * 14 * u, head_y + 14 * u, x - f * 10 * u, head_y + 28 * u),
                    stroke=colour, stroke_width=4 * u, stroke_linecap="round")
    elif hair == "bun":
        canvas.circle(x - f * 4 * u, head_y - 8 * u, 4.5 * u, colour)
    if hat == "fedora":
        canvas.ellipse(x, head_y - 6 * u, 14 * u, 2.6 * u, colour)
        canvas.path(Path().M(x - 8 * u, head_y - 6 * u).L(x - 7 * u, head_y - 15 * u).Q(x, head_y - 12 * u, x + 7 * u, head_y - 15 * u)
                    .L(x + 8 * u, head_y - 6 * u).Z(), fill=colour)
    elif hat == "cowboy":
        canvas.path(Path().M(x - 18 * u, head_y - 8 * u).Q(x, head_y - 2 * u, x + 18 * u, head_y - 8 * u).Q(x + 20 * u, head_y - 11 * u,
                    x + 15 * u, head_y - 10 * u).Q(x, head_y - 6 * u, x - 15 * u, head_y - 10 * u).Q(x - 20 * u, head_y - 11 * u,
                    x - 18 * u, head_y - 8 * u).Z(), fill=colour)
        canvas.path(Path().M(x - 8 * u, head_y - 8 * u).L(x - 7 * u, head_y - 18 * u).Q(x, head_y - 14 * u, x + 7 * u, head_y - 18 * u)
                    .L(x + 8 * u, head_y - 8 * u).Z(), fill=colour)
    elif hat == "hood":
        canvas.path(Path().M(x - 11 * u, head_y + 8 * u).Q(x - 12 * u, head_y - 12 * u, x + f * 2 * u, head_y - 13 * u).Q(
            x + f * 8 * u, head_y - 12 * u, x + 11 * u, head_y + 8 * u).Z(), fill=colour)
    elif hat == "helmet":
        canvas.path(Path().M(x - 9 * u, head_y + 2 * u).Q(x - 9 * u, head_y - 12 * u, x, head_y - 12 * u).Q(x + 9 * u, head_y - 12 * u,
                    x + 9 * u, head_y + 2 * u).Z(), fill=colour)
        canvas.line(x, head_y - 12 * u, x, head_y - 18 * u, colour, 2 * u)
    elif hat == "cap":
        canvas.path(Path().M(x - 8 * u, head_y - 3 * u).Q(x, head_y - 13 * u, x + 8 * u, head_y - 3 * u).L(x + f * 14 * u, head_y - 3 * u)
                    .L(x + f * 8 * u, head_y - 1 * u).Z(), fill=colour)
    elif hat == "witch":
        canvas.ellipse(x, head_y - 6 * u, 15 * u, 2.6 * u, colour)
        canvas.polygon([(x - 8 * u, head_y - 6 * u), (x + f * 10 * u, head_y - 34 * u), (x + 8 * u, head_y - 6 * u)], colour)
    if cane:
        canvas.line(x + f * 16 * u, base - 48 * u, x + f * 30 * u, base, cane, 1.8 * u, stroke_linecap="round")
        canvas.line(x + f * 12 * u, base - 66 * u, x + f * 16 * u, base - 48 * u, colour, 4 * u, stroke_linecap="round")
    if bow:
        canvas.path(Path().M(x + f * 20 * u, base - 100 * u).Q(x + f * 34 * u, base - 65 * u, x + f * 20 * u, base - 30 * u),
                    stroke=colour, stroke_width=2.6 * u)
        canvas.line(x + f * 20 * u, base - 100 * u, x + f * 20 * u, base - 30 * u, colour, 0.8 * u)
        canvas.line(x + f * 12 * u, base - 66 * u, x + f * 20 * u, base - 64 * u, colour, 4 * u, stroke_linecap="round")
    if lantern:
        canvas.line(x + f * 14 * u, base - 66 * u, x + f * 20 * u, base - 42 * u, colour, 4 * u, stroke_linecap="round")
        halo(canvas, x + f * 21 * u, base - 34 * u, 60 * u, lantern, 0.6)
        canvas.rect(x + f * 21 * u - 4 * u, base - 40 * u, 8 * u, 11 * u, lantern)
    if arm == "up":
        canvas.path(Path().M(x + f * 11 * u, base - 76 * u).Q(x + f * 24 * u, base - 96 * u, x + f * 22 * u, base - 122 * u),
                    stroke=colour, stroke_width=5.5 * u, stroke_linecap="round")
        canvas.circle(x + f * 22 * u, base - 124 * u, 4 * u, colour)
    if sword:
        canvas.line(x + f * 14 * u, base - 62 * u, x + f * 34 * u, base - 120 * u, colour, 2.6 * u, stroke_linecap="round")
        canvas.line(x + f * 10 * u, base - 68 * u, x + f * 20 * u, base - 62 * u, colour, 3 * u)


def crowd(canvas, x0, x1, base, h, colour, flags=None, back=None):
    """Heads and shoulders of a crowd in two ranks, with a few raised banners."""
    rng = canvas.rng

    def rank(y, size, tone):
        x = x0
        d = Path()
        while x < x1:
            s = size * rng.uniform(0.85, 1.15)
            top = y - s * 0.62
            d.M(x - s * 0.19, y + 10).L(x - s * 0.18, top + s * 0.12).Q(x - s * 0.16, top, x - s * 0.06, top).L(x + s * 0.06, top).Q(
                x + s * 0.16, top, x + s * 0.18, top + s * 0.12).L(x + s * 0.19, y + 10).Z()
            hat = rng.chance(0.35)
            canvas.ellipse(x, top - s * 0.1, s * 0.085, s * 0.1, tone)
            if hat:
                canvas.rect(x - s * 0.1, top - s * 0.2, s * 0.2, s * 0.06, tone)
            x += size * rng.uniform(0.16, 0.26)
        canvas.path(d, fill=tone)

    if flags:
        for k in range(4):
            fx = x0 + (x1 - x0) * (k + 0.5) / 4 + rng.uniform(-30, 30)
            top = base - h * rng.uniform(1.3, 1.7)
            canvas.line(fx, base - h * 0.3, fx, top, colour, 3)
            canvas.path(Path().M(fx, top).Q(fx + 34, top - 6, fx + 64, top + 4).L(fx + 64, top + 38).Q(fx + 34, top + 30, fx, top + 36).Z(),
                        fill=flags)
    rank(base - h * 0.25, h * 0.8, back or mix(canvas.c(colour), "#FFFFFF", 0.12))
    rank(base, h, colour)


def horseman(canvas, x, base, s, colour, hat="cowboy", facing=1):
    """A rider on a standing horse."""
    f = facing
    body = Path().M(x - f * 70 * s, base - 120 * s).C(x - f * 70 * s, base - 150 * s, x + f * 50 * s, base - 150 * s,
                                                          x + f * 60 * s, base - 130 * s).L(x + f * 70 * s, base - 110 * s).C(
        x + f * 60 * s, base - 90 * s, x - f * 60 * s, base - 86 * s, x - f * 70 * s, base - 120 * s).Z()
    canvas.path(body, fill=colour)
    # Neck and head.
    canvas.polygon([(x + f * 40 * s, base - 140 * s), (x + f * 80 * s, base - 200 * s), (x + f * 100 * s, base - 196 * s),
                    (x + f * 120 * s, base - 160 * s), (x + f * 110 * s, base - 152 * s), (x + f * 82 * s, base - 170 * s),
                    (x + f * 66 * s, base - 116 * s)], colour)
    canvas.polygon([(x + f * 84 * s, base - 200 * s), (x + f * 88 * s, base - 218 * s), (x + f * 96 * s, base - 198 * s)], colour)
    for lx, lean in ((-58, -6), (-44, 4), (40, -4), (54, 6)):
        canvas.line(x + f * lx * s, base - 106 * s, x + f * (lx + lean) * s, base, colour, 9 * s, stroke_linecap="round")
    canvas.path(Path().M(x - f * 68 * s, base - 128 * s).Q(x - f * 100 * s, base - 110 * s, x - f * 96 * s, base - 60 * s), stroke=colour,
                stroke_width=8 * s, stroke_linecap="round")
    person(canvas, x - f * 6 * s, base - 96 * s, 120 * s, colour, hat=hat, coat=True, facing=f)


def dog(canvas, x, base, s, colour, howl=False, facing=1):
    """A sitting dog in profile; howling with its muzzle raised to the sky."""
    f = facing
    canvas.ellipse(x - f * 24 * s, base - 34 * s, 40 * s, 34 * s, colour)
    canvas.polygon([(x - f * 50 * s, base), (x - f * 56 * s, base - 46 * s), (x - f * 30 * s, base - 80 * s), (x + f * 4 * s, base - 112 * s),
                    (x + f * 24 * s, base - 104 * s), (x + f * 30 * s, base - 60 * s), (x + f * 30 * s, base), (x + f * 18 * s, base),
                    (x + f * 14 * s, base - 46 * s), (x - f * 6 * s, base - 20 * s), (x - f * 10 * s, base)], colour)
    if howl:
        canvas.polygon([(x - f * 8 * s, base - 104 * s), (x + f * 4 * s, base - 158 * s), (x + f * 16 * s, base - 178 * s),
                        (x + f * 30 * s, base - 174 * s), (x + f * 48 * s, base - 208 * s), (x + f * 56 * s, base - 202 * s),
                        (x + f * 42 * s, base - 164 * s), (x + f * 36 * s, base - 140 * s), (x + f * 26 * s, base - 104 * s)], colour)
        canvas.polygon([(x + f * 8 * s, base - 168 * s), (x - f * 14 * s, base - 182 * s), (x + f * 2 * s, base - 156 * s)], colour)
    else:
        canvas.polygon([(x - f * 6 * s, base - 104 * s), (x + f * 2 * s, base - 140 * s), (x + f * 20 * s, base - 152 * s),
                        (x + f * 40 * s, base - 142 * s), (x + f * 62 * s, base - 134 * s), (x + f * 60 * s, base - 120 * s),
                        (x + f * 34 * s, base - 114 * s), (x + f * 26 * s, base - 100 * s)], colour)
        canvas.polygon([(x + f * 10 * s, base - 146 * s), (x + f * 4 * s, base - 176 * s), (x + f * 22 * s, base - 150 * s)], colour)
    canvas.path(Path().M(x - f * 56 * s, base - 6 * s).Q(x - f * 90 * s, base - 4 * s, x - f * 100 * s, base - 30 * s), stroke=colour,
                stroke_width=9 * s, stroke_linecap="round")


def cat(canvas, x, base, s, colour, eyes=None, tail=1):
    """A sitting cat seen from behind or the front, its tail curled."""
    canvas.path(Path().M(x - 34 * s, base).C(x - 44 * s, base - 40 * s, x - 30 * s, base - 80 * s, x - 14 * s, base - 92 * s).L(
        x + 14 * s, base - 92 * s).C(x + 30 * s, base - 80 * s, x + 44 * s, base - 40 * s, x + 34 * s, base).Z(), fill=colour)
    canvas.circle(x, base - 106 * s, 24 * s, colour)
    canvas.polygon([(x - 22 * s, base - 112 * s), (x - 20 * s, base - 142 * s), (x - 4 * s, base - 126 * s)], colour)
    canvas.polygon([(x + 22 * s, base - 112 * s), (x + 20 * s, base - 142 * s), (x + 4 * s, base - 126 * s)], colour)
    canvas.path(Path().M(x + tail * 30 * s, base - 4 * s).Q(x + tail * 80 * s, base - 4 * s, x + tail * 70 * s, base - 50 * s).Q(
        x + tail * 64 * s, base - 70 * s, x + tail * 80 * s, base - 80 * s), stroke=colour, stroke_width=9 * s, stroke_linecap="round")
    if eyes:
        for dx in (-9, 9):
            canvas.ellipse(x + dx * s, base - 108 * s, 5 * s, 3.4 * s, eyes)


def owl(canvas, x, base, s, colour, eyes="glow", gears=None):
    canvas.path(Path().M(x - 36 * s, base).C(x - 48 * s, base - 60 * s, x - 40 * s, base - 110 * s, x, base - 112 * s).C(
        x + 40 * s, base - 110 * s, x + 48 * s, base - 60 * s, x + 36 * s, base).Z(), fill=colour)
    canvas.polygon([(x - 36 * s, base - 100 * s), (x - 40 * s, base - 130 * s), (x - 16 * s, base - 108 * s)], colour)
    canvas.polygon([(x + 36 * s, base - 100 * s), (x + 40 * s, base - 130 * s), (x + 16 * s, base - 108 * s)], colour)
    for dx in (-16, 16):
        canvas.circle(x + dx * s, base - 86 * s, 13 * s, eyes)
        canvas.circle(x + dx * s, base - 86 * s, 5 * s, colour)
    canvas.polygon([(x - 5 * s, base - 76 * s), (x + 5 * s, base - 76 * s), (x, base - 64 * s)], eyes)
    if gears:
        canvas.circle(x, base - 34 * s, 14 * s, "none", stroke=gears, stroke_width=3 * s, stroke_dasharray="4 3")
        canvas.circle(x, base - 34 * s, 5 * s, gears)


def bird(canvas, x, y, span, colour, flap=0.3):
    """A gliding seabird: long narrow wings."""
    d = Path().M(x - span / 2, y - span * flap * 0.4).Q(x - span * 0.25, y - span * flap * 0.5, x, y).Q(
        x + span * 0.25, y - span * flap * 0.5, x + span / 2, y - span * flap * 0.4).Q(x + span * 0.25, y - span * flap * 0.3,
                                                                                   x, y + span * 0.05).Q(
        x - span * 0.25, y - span * flap * 0.3, x - span / 2, y - span * flap * 0.4).Z()
    canvas.path(d, fill=colour)


def birds(canvas, count, top, bottom, colour, span=(20, 40)):
    rng = canvas.rng
    for _ in range(count):
        bird(canvas, rng.uniform(60, canvas.width - 60), rng.uniform(top, bottom), rng.uniform(*span), colour, 0.5)


def dragon(canvas, x, y, s, colour, facing=1, wing=None, eye=None):
    """A flying dragon: long neck, spread bat wings, a tail that curls."""
    f = facing
    body = Path().M(x - f * 120 * s, y + 10 * s).C(x - f * 60 * s, y - 20 * s, x + f * 40 * s, y - 20 * s, x + f * 90 * s, y - 40 * s).C(
        x + f * 130 * s, y - 60 * s, x + f * 150 * s, y - 90 * s, x + f * 190 * s, y - 96 * s).L(x + f * 230 * s, y - 84 * s).L(
        x + f * 196 * s, y - 74 * s).C(x + f * 160 * s, y - 60 * s, x + f * 130 * s, y - 20 * s, x + f * 80 * s, y + 4 * s).C(
        x + f * 20 * s, y + 30 * s, x - f * 60 * s, y + 30 * s, x - f * 120 * s, y + 20 * s).C(
        x - f * 200 * s, y + 14 * s, x - f * 260 * s, y + 60 * s, x - f * 240 * s, y + 100 * s).C(
        x - f * 270 * s, y + 50 * s, x - f * 200 * s, y + 2 * s, x - f * 120 * s, y + 10 * s).Z()
    canvas.path(body, fill=colour)
    canvas.polygon([(x + f * 190 * s, y - 96 * s), (x + f * 176 * s, y - 124 * s), (x + f * 204 * s, y - 96 * s)], colour)
    canvas.polygon([(x - f * 240 * s, y + 100 * s), (x - f * 262 * s, y + 118 * s), (x - f * 228 * s, y + 118 * s)], colour)
    for front in (False, True):
        wy = y - 10 * s
        tip = (x + f * (10 if front else -40) * s, y - (230 if front else 190) * s)
        d = Path().M(x + f * 30 * s, wy).L(tip[0], tip[1]).Q(x - f * 20 * s, y - 140 * s, x - f * 110 * s, y - 130 * s).Q(
            x - f * 70 * s, y - 80 * s, x - f * 90 * s, y - 60 * s).Q(x - f * 40 * s, y - 56 * s, x - f * 40 * s, y - 14 * s).Z()
        canvas.path(d, fill=wing or colour, fill_opacity=1 if front else 0.8)
        canvas.line(x + f * 30 * s, wy, tip[0], tip[1], colour, 5 * s)
    for leg in (40, -60):
        canvas.path(Path().M(x + f * leg * s, y + 16 * s).Q(x + f * (leg - 10) * s, y + 50 * s, x + f * (leg + 10) * s, y + 60 * s),
                    stroke=colour, stroke_width=9 * s, stroke_linecap="round")
    if eye:
        canvas.circle(x + f * 200 * s, y - 88 * s, 3.5 * s, eye)


def wasp(canvas, x, y, s, body="accent", stripe="#1A1A1A", wing="light"):
    canvas.ellipse(x - 18 * s, y - 20 * s, 22 * s, 10 * s, wing, fill_opacity=0.6, transform="rotate(-30 %d %d)" % (x - 18 * s, y - 20 * s))
    canvas.ellipse(x + 4 * s, y - 22 * s, 22 * s, 10 * s, wing, fill_opacity=0.6, transform="rotate(-60 %d %d)" % (x + 4 * s, y - 22 * s))
    canvas.ellipse(x - 30 * s, y + 6 * s, 28 * s, 14 * s, body)
    for k in range(3):
        canvas.rect(x - 46 * s + k * 12 * s, y - 8 * s, 5 * s, 28 * s, stripe)
    canvas.polygon([(x - 58 * s, y + 4 * s), (x - 72 * s, y + 10 * s), (x - 56 * s, y + 12 * s)], stripe)
    canvas.ellipse(x + 6 * s, y, 12 * s, 10 * s, stripe)
    canvas.circle(x + 22 * s, y - 2 * s, 9 * s, body)


def spider(canvas, x, y, s, colour, thread=None, top=0):
    if thread:
        canvas.line(x, top, x, y - 14 * s, thread, 1.5)
    canvas.ellipse(x, y, 14 * s, 18 * s, colour)
    canvas.circle(x, y - 20 * s, 9 * s, colour)
    for side in (-1, 1):
        for k in range(4):
            a = math.radians(-40 + k * 26)
            kx = x + side * math.cos(a) * 30 * s
            ky = y - 10 * s + math.sin(a) * 30 * s
            canvas.path(Path().M(x, y - 8 * s).Q(kx, ky - 18 * s, kx + side * 16 * s, ky + 20 * s), stroke=colour, stroke_width=3 * s)


def tentacles(canvas, x, base, s, colour, count=4, glow=None):
    """Arms rising from water, curling at their tips."""
    rng = canvas.rng
    for k in range(count):
        bx = x + (k - (count - 1) / 2) * 90 * s + rng.uniform(-20, 20) * s
        h = rng.uniform(200, 320) * s
        side = 1 if k % 2 else -1
        d = Path().M(bx - 22 * s, base).C(bx - 30 * s, base - h * 0.5, bx + side * 40 * s, base - h * 0.7, bx + side * 10 * s, base - h).C(
            bx - side * 20 * s, base - h * 1.1, bx - side * 40 * s, base - h * 0.9, bx - side * 20 * s, base - h * 0.84).C(
            bx, base - h * 0.9, bx + side * 10 * s, base - h * 0.8, bx + side * 18 * s, base - h * 0.7).C(
            bx + side * 10 * s, base - h * 0.55, bx + 8 * s, base - h * 0.3, bx + 22 * s, base).Z()
        canvas.path(d, fill=colour)
        if glow:
            for j in range(5):
                canvas.circle(bx + rng.uniform(-6, 6) * s, base - h * (0.1 + j * 0.13), 4 * s, glow, fill_opacity=0.8)


def wolf_head(canvas, x, y, s, colour, eye=None):
    """A wolf's head, the emblem on a mercenary banner."""
    canvas.polygon([(x - 40 * s, y - 30 * s), (x - 30 * s, y - 80 * s), (x - 10 * s, y - 44 * s), (x + 10 * s, y - 44 * s),
                    (x + 30 * s, y - 80 * s), (x + 40 * s, y - 30 * s), (x + 44 * s, y + 4 * s), (x + 18 * s, y + 30 * s),
                    (x, y + 56 * s), (x - 18 * s, y + 30 * s), (x - 44 * s, y + 4 * s)], colour)
    if eye:
        canvas.polygon([(x - 24 * s, y - 6 * s), (x - 8 * s, y - 2 * s), (x - 20 * s, y + 4 * s)], eye)
        canvas.polygon([(x + 24 * s, y - 6 * s), (x + 8 * s, y - 2 * s), (x + 20 * s, y + 4 * s)], eye)


def broom_rider(canvas, x, y, s, colour):
    """A witch on a broom in flight, hat and cloak streaming."""
    canvas.line(x - 120 * s, y + 20 * s, x + 110 * s, y - 10 * s, colour, 6 * s, stroke_linecap="round")
    canvas.polygon([(x - 120 * s, y + 20 * s), (x - 180 * s, y + 4 * s), (x - 176 * s, y + 44 * s)], colour)
    canvas.path(Path().M(x - 30 * s, y + 10 * s).Q(x - 10 * s, y - 50 * s, x + 20 * s, y - 40 * s).L(x + 30 * s, y + 4 * s).Z(), fill=colour)
    canvas.path(Path().M(x - 20 * s, y - 30 * s).Q(x - 80 * s, y - 40 * s, x - 110 * s, y - 10 * s).Q(x - 60 * s, y - 10 * s, x - 20 * s, y - 10 * s).Z(),
                fill=colour)
    canvas.circle(x + 14 * s, y - 54 * s, 14 * s, colour)
    canvas.ellipse(x + 14 * s, y - 62 * s, 28 * s, 5 * s, colour)
    canvas.polygon([(x, y - 64 * s), (x - 30 * s, y - 120 * s), (x + 28 * s, y - 64 * s)], colour)
    canvas.line(x + 10 * s, y + 6 * s, x + 4 * s, y + 40 * s, colour, 5 * s)


def spears(canvas, x0, x1, base, h, colour):
    """A column of soldiers seen from the side: heads, shoulders and slanted spears."""
    crowd(canvas, x0, x1, base, h * 0.5, colour)
    rng = canvas.rng
    d = Path()
    x = x0
    while x < x1:
        top = base - h * rng.uniform(1.1, 1.4)
        d.M(x, base - h * 0.2).L(x + h * 0.12, top)
        x += h * rng.uniform(0.22, 0.3)
    canvas.path(d, stroke=colour, stroke_width=3)


def thief(canvas, x, base, s, colour, glow="glow"):
    """A hooded thief crouched on a ridge, a cat's ears under the hood and a tail, holding a
    small glowing casket."""
    canvas.path(Path().M(x - 50 * s, base).C(x - 60 * s, base - 60 * s, x - 30 * s, base - 110 * s, x + 10 * s, base - 120 * s).C(
        x + 50 * s, base - 110 * s, x + 60 * s, base - 60 * s, x + 56 * s, base).Z(), fill=colour)
    canvas.path(Path().M(x - 14 * s, base - 110 * s).Q(x - 20 * s, base - 160 * s, x + 12 * s, base - 168 * s).Q(x + 44 * s, base - 160 * s,
                x + 36 * s, base - 108 * s).Z(), fill=colour)
    canvas.polygon([(x - 8 * s, base - 160 * s), (x - 14 * s, base - 192 * s), (x + 8 * s, base - 166 * s)], colour)
    canvas.polygon([(x + 22 * s, base - 164 * s), (x + 34 * s, base - 194 * s), (x + 36 * s, base - 156 * s)], colour)
    canvas.path(Path().M(x - 46 * s, base - 10 * s).Q(x - 120 * s, base, x - 130 * s, base - 60 * s).Q(x - 134 * s, base - 90 * s, x - 110 * s,
                base - 100 * s), stroke=colour, stroke_width=10 * s, stroke_linecap="round")
    for side in (-1, 1):
        canvas.ellipse(x + (12 + side * 8) * s, base - 134 * s, 3.5 * s, 2.4 * s, glow)
    halo(canvas, x + 70 * s, base - 60 * s, 90 * s, glow, 0.7)
    canvas.rect(x + 50 * s, base - 76 * s, 44 * s, 30 * s, glow, rx=4 * s)
    canvas.path(Path().M(x + 30 * s, base - 80 * s).Q(x + 50 * s, base - 70 * s, x + 60 * s, base - 60 * s), stroke=colour, stroke_width=10 * s,
                stroke_linecap="round")
