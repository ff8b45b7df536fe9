"""Ships, planes, trucks, trains and the craft and worlds of the space stories.

Each is drawn around (x, y) at scale s; `y` is the waterline, the ground or the centre as
each function says.
"""

import math

from nature import halo
from svgkit import Path, mix


def ship(canvas, x, y, s, hull, sail="light", masts=2, flag=None, heel=0.0, lit=None):
    """A sailing ship on the waterline y: a curved hull, square sails bellied by the wind."""
    with canvas.group(transform="rotate(%s %s %s)" % (round(heel, 1), round(x), round(y))):
        length = 170 + masts * 70
        stern_h = 70 if masts > 2 else 52
        d = Path().M(x - length * 0.55 * s, y - stern_h * s).L(x - length * 0.42 * s, y - stern_h * s).L(
            x - length * 0.36 * s, y - 30 * s).L(x + length * 0.44 * s, y - 30 * s).L(x + length * 0.62 * s, y - 52 * s).C(
            x + length * 0.5 * s, y + 6 * s, x + length * 0.3 * s, y + 16 * s, x, y + 16 * s).C(
            x - length * 0.3 * s, y + 16 * s, x - length * 0.48 * s, y + 4 * s, x - length * 0.55 * s, y - stern_h * s).Z()
        canvas.path(d, fill=hull)
        canvas.line(x - length * 0.45 * s, y - 8 * s, x + length * 0.5 * s, y - 14 * s, "light", 2 * s, stroke_opacity=0.35)
        if lit:
            for k in range(4):
                canvas.rect(x - length * 0.5 * s + k * 11 * s, y - stern_h * s + 14 * s, 6 * s, 8 * s, lit)
        # Bowsprit.
        canvas.line(x + length * 0.55 * s, y - 46 * s, x + length * 0.85 * s, y - 80 * s, hull, 5 * s)
        spacing = length * 0.8 / masts
        # The jib from the foremast to the bowsprit, behind the square sails.
        fx = x - length * 0.3 * s + 0.5 * spacing * s
        canvas.polygon([(fx + 6 * s, y - 230 * s), (x + length * 0.82 * s, y - 78 * s), (fx + 10 * s, y - 70 * s)], sail,
                       fill_opacity=0.85)
        for m in range(masts):
            mx = x - length * 0.3 * s + (m + 0.5) * spacing * s
            mh = (300 if m == masts // 2 else 250) * s
            canvas.line(mx, y - 28 * s, mx, y - mh, hull, 6 * s)
            tiers = 3
            for t in range(tiers):
                top = y - mh + 20 * s + t * (mh - 80 * s) / tiers
                h = (mh - 100 * s) / tiers * 0.92
                w = (95 - t * 4 - (10 if t == 0 else 0)) * s * (0.75 + 0.25 * (t + 1) / tiers)
                belly = 16 * s
                sd = Path().M(mx - w / 2, top).L(mx + w / 2, top).Q(mx + w / 2 + belly, top + h / 2, mx + w / 2 + 4 * s, top + h).L(
                    mx - w / 2 + 4 * s, top + h).Q(mx - w / 2 + belly, top + h / 2, mx - w / 2, top).Z()
                canvas.path(sd, fill=sail)
                canvas.line(mx - w / 2 - 6 * s, top, mx + w / 2 + 6 * s, top, hull, 3 * s)
            if flag and m == masts // 2:
                canvas.polygon([(mx, y - mh), (mx + 46 * s, y - mh + 8 * s), (mx, y - mh + 18 * s)], flag)


def seaplane(canvas, x, y, s, colour, light=None, tilt=0.0, broken=False):
    with canvas.group(transform="rotate(%s %s %s)" % (round(tilt, 1), round(x), round(y))):
        canvas.path(Path().M(x - 150 * s, y - 10 * s).C(x - 60 * s, y - 40 * s, x + 80 * s, y - 40 * s, x + 150 * s, y - 20 * s).C(
            x + 160 * s, y - 10 * s, x + 150 * s, y + 4 * s, x + 130 * s, y + 4 * s).L(x - 150 * s, y + 4 * s).Z(), fill=colour)
        canvas.polygon([(x - 150 * s, y - 10 * s), (x - 190 * s, y - 70 * s), (x - 170 * s, y - 70 * s), (x - 120 * s, y - 14 * s)],
                       colour)
        wing = [(x - 20 * s, y - 38 * s), (x + 40 * s, y - 38 * s), (x + 40 * s, y - 46 * s), (x - 20 * s, y - 46 * s)]
        canvas.rect(x - 200 * s if not broken else x - 120 * s, y - 52 * s, (400 if not broken else 300) * s, 12 * s, colour)
        canvas.polygon(wing, colour)
        for fx in (-70, 70):
            canvas.line(x + fx * s, y + 4 * s, x + fx * s, y + 30 * s, colour, 5 * s)
        canvas.path(Path().M(x - 110 * s, y + 30 * s).L(x + 110 * s, y + 30 * s).Q(x + 130 * s, y + 30 * s, x + 120 * s,
                    y + 42 * s).L(x - 110 * s, y + 42 * s).Z(), fill=colour)
        canvas.circle(x + 150 * s, y - 14 * s, 10 * s, colour)
        canvas.line(x + 152 * s, y - 60 * s, x + 152 * s, y + 30 * s, colour, 4 * s, stroke_opacity=0.6)
        if light:
            for k in range(3):
                canvas.rect(x + (10 + k * 30) * s, y - 30 * s, 18 * s, 10 * s, light)


def truck(canvas, x, base, s, colour, lights="glow", beam=True):
    """A long-haul truck facing the viewer's left, headlights on."""
    canvas.rect(x - 40 * s, base - 150 * s, 300 * s, 120 * s, colour)
    canvas.path(Path().M(x - 40 * s, base - 30 * s).L(x - 40 * s, base - 120 * s).L(x - 110 * s, base - 120 * s).L(
        x - 130 * s, base - 80 * s).L(x - 140 * s, base - 30 * s).Z(), fill=colour)
    canvas.polygon([(x - 50 * s, base - 112 * s), (x - 104 * s, base - 112 * s), (x - 120 * s, base - 82 * s), (x - 50 * s, base - 82 * s)],
                   lights, fill_opacity=0.35)
    for wx in (-90, 40, 200):
        canvas.circle(x + wx * s, base - 22 * s, 24 * s, mix(canvas.c(colour), "#000000", 0.5))
        canvas.circle(x + wx * s, base - 22 * s, 8 * s, colour)
    canvas.circle(x - 134 * s, base - 50 * s, 9 * s, lights)
    if beam:
        fill = canvas.linear([(0, lights, 0.45), (1, lights, 0)], x - 134 * s, 0, x - 134 * s - 420 * s, 0)
        canvas.polygon([(x - 134 * s, base - 56 * s), (x - 560 * s, base - 90 * s), (x - 560 * s, base + 20 * s),
                        (x - 134 * s, base - 44 * s)], fill)


def locomotive(canvas, x, base, s, colour, glow="glow", smoke="mist", facing=-1):
    """A steam engine (facing left by default) with its tender and a plume."""
    f = facing
    boiler = Path().M(x + f * 150 * s, base - 60 * s).L(x + f * 150 * s, base - 140 * s).L(x - f * 40 * s, base - 140 * s).L(
        x - f * 40 * s, base - 60 * s).Z()
    canvas.path(boiler, fill=colour)
    canvas.rect(min(x - f * 40 * s, x - f * 140 * s), base - 210 * s, 100 * s, 150 * s, colour)
    canvas.rect(min(x - f * 40 * s, x - f * 140 * s) - 6 * s, base - 220 * s, 112 * s, 14 * s, colour)
    canvas.rect(min(x - f * 60 * s, x - f * 120 * s), base - 190 * s, 40 * s, 40 * s, glow, fill_opacity=0.9)
    canvas.rect(x + f * 110 * s - 14 * s, base - 200 * s, 28 * s, 60 * s, colour)
    canvas.rect(x + f * 110 * s - 20 * s, base - 212 * s, 40 * s, 14 * s, colour)
    canvas.polygon([(x + f * 150 * s, base - 60 * s), (x + f * 190 * s, base - 20 * s), (x + f * 150 * s, base - 20 * s)], colour)
    canvas.circle(x + f * 154 * s, base - 100 * s, 12 * s, glow)
    for wx in (-20, 40, 100):
        canvas.circle(x + f * wx * s, base - 30 * s, 30 * s, colour)
        canvas.circle(x + f * wx * s, base - 30 * s, 18 * s, mix(canvas.c(colour), "#000000", 0.4))
    # The tender and one carriage behind.
    tx = x - f * 140 * s
    for k in range(2):
        left = min(tx, tx - f * 200 * s)
        canvas.rect(left, base - (130 if k == 0 else 170) * s, 190 * s, (90 if k == 0 else 130) * s, colour)
        if k == 1:
            for w in range(4):
                canvas.rect(left + (14 + w * 44) * s, base - 150 * s, 28 * s, 30 * s, glow, fill_opacity=0.8)
        for wx in (30, 160):
            canvas.circle(left + wx * s, base - 26 * s, 22 * s, colour)
        tx -= f * 205 * s
    rng = canvas.rng
    for k in range(9):
        canvas.circle(x + f * 110 * s - f * k * 40 * s + rng.uniform(-10, 10), base - 240 * s - k * 24 * s - k * k * 2 * s,
                      (26 + k * 10) * s, smoke, fill_opacity=0.55 - k * 0.05)
    canvas.rect(-20, base - 4 * s, canvas.width + 40, 6 * s, colour)


def planet(canvas, x, y, r, body, bands=None, shadow=0.5, rings=None, glow=None):
    """A world seen from space: banded disc, a shadowed side, rings in front and behind."""
    if glow:
        halo(canvas, x, y, r * 1.5, glow, 0.4)
    if rings:
        canvas.path(Path().M(x - r * 1.9, y).A(r * 1.9, r * 0.42, -12, 0, 1, x + r * 1.9, y), stroke=rings,
                    stroke_width=r * 0.16, stroke_opacity=0.7, transform="rotate(-12 %d %d)" % (x, y))
    canvas.circle(x, y, r, body)
    for offset, width, colour in bands or []:
        top = y - r + offset * 2 * r
        bottom = top + width * 2 * r
        pts_ = []
        steps = 16
        for i in range(steps + 1):
            yy = top + (bottom - top) * i / steps
            half = math.sqrt(max(0.0, r * r - (yy - y) ** 2))
            pts_.append((x - half, yy))
        for i in range(steps, -1, -1):
            yy = top + (bottom - top) * i / steps
            half = math.sqrt(max(0.0, r * r - (yy - y) ** 2))
            pts_.append((x + half, yy))
        canvas.polygon(pts_, colour, fill_opacity=0.75)
    if shadow:
        canvas.path(Path().M(x, y - r).A(r, r, 0, 0, 1, x, y + r).A(r * shadow, r, 0, 0, 0, x, y - r).Z(), fill="#000000",
                    fill_opacity=0.35)
    if rings:
        canvas.path(Path().M(x + r * 1.9, y).A(r * 1.9, r * 0.42, -12, 0, 1, x - r * 1.9, y), stroke=rings,
                    stroke_width=r * 0.16, stroke_opacity=0.9, transform="rotate(-12 %d %d)" % (x, y))


def asteroid(canvas, x, y, r, colour, light=None):
    rng = canvas.rng
    points = []
    for k in range(11):
        a = math.radians(k * 360 / 11)
        rr = r * rng.uniform(0.7, 1.1)
        points.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.8))
    canvas.polygon(points, colour)
    if light:
        canvas.circle(x - r * 0.3, y - r * 0.2, r * 0.18, light, fill_opacity=0.3)
        canvas.circle(x + r * 0.25, y + r * 0.2, r * 0.12, "#000000", fill_opacity=0.25)


def spaceship(canvas, x, y, s, colour, engine="glow", angle=-15, trail=True):
    """A sleek craft pointing right (then turned by `angle`), its engines burning."""
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        if trail:
            fill = canvas.linear([(0, engine, 0), (1, engine, 0.6)], x - 420 * s, y, x - 100 * s, y)
            canvas.polygon([(x - 100 * s, y - 14 * s), (x - 420 * s, y - 4 * s), (x - 420 * s, y + 4 * s), (x - 100 * s, y + 14 * s)],
                           fill)
        canvas.path(Path().M(x + 160 * s, y).C(x + 100 * s, y - 30 * s, x - 20 * s, y - 34 * s, x - 100 * s, y - 24 * s).L(
            x - 100 * s, y + 24 * s).C(x - 20 * s, y + 34 * s, x + 100 * s, y + 30 * s, x + 160 * s, y).Z(), fill=colour)
        canvas.polygon([(x - 40 * s, y - 26 * s), (x - 110 * s, y - 90 * s), (x - 70 * s, y - 90 * s), (x + 30 * s, y - 28 * s)], colour)
        canvas.polygon([(x - 40 * s, y + 26 * s), (x - 110 * s, y + 90 * s), (x - 70 * s, y + 90 * s), (x + 30 * s, y + 28 * s)], colour)
        canvas.path(Path().M(x + 120 * s, y - 6 * s).C(x + 90 * s, y - 20 * s, x + 50 * s, y - 22 * s, x + 40 * s, y - 10 * s).Z(),
                    fill=engine, fill_opacity=0.8)
        canvas.circle(x - 104 * s, y, 14 * s, engine)


def pod(canvas, x, y, s, colour, engine="accent", angle=-30):
    """An escape capsule streaking away, a long glowing trail behind it."""
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        fill = canvas.linear([(0, engine, 0), (1, engine, 0.8)], x - 500 * s, y, x - 40 * s, y)
        canvas.polygon([(x - 40 * s, y - 18 * s), (x - 500 * s, y - 2 * s), (x - 500 * s, y + 2 * s), (x - 40 * s, y + 18 * s)], fill)
        halo(canvas, x - 40 * s, y, 70 * s, engine, 0.6)
        canvas.path(Path().M(x + 60 * s, y).C(x + 60 * s, y - 40 * s, x - 40 * s, y - 40 * s, x - 40 * s, y - 20 * s).L(
            x - 40 * s, y + 20 * s).C(x - 40 * s, y + 40 * s, x + 60 * s, y + 40 * s, x + 60 * s, y).Z(), fill=colour)
        canvas.circle(x + 20 * s, y - 4 * s, 10 * s, "light", fill_opacity=0.8)


def wreck(canvas, x, base, s, colour, smoke="mist", fire=None):
    """A crashed shuttle half buried, nose down, smoke rising."""
    with canvas.group(transform="rotate(14 %d %d)" % (x, base)):
        canvas.path(Path().M(x - 220 * s, base - 40 * s).L(x + 120 * s, base - 90 * s).C(x + 200 * s, base - 90 * s,
                    x + 240 * s, base - 50 * s, x + 230 * s, base).L(x - 230 * s, base + 10 * s).Z(), fill=colour)
        canvas.polygon([(x - 150 * s, base - 50 * s), (x - 230 * s, base - 150 * s), (x - 190 * s, base - 150 * s), (x - 80 * s, base - 60 * s)],
                       colour)
        canvas.polygon([(x - 20 * s, base - 70 * s), (x - 80 * s, base - 20 * s), (x + 60 * s, base - 24 * s)], "#000000",
                       fill_opacity=0.3)
        for k in range(5):
            canvas.rect(x - 120 * s + k * 40 * s, base - 62 * s + k * -4 * s, 20 * s, 10 * s, "light", fill_opacity=0.25)
    rng = canvas.rng
    if fire:
        halo(canvas, x + 160 * s, base - 40 * s, 110 * s, fire, 0.6)
    for k in range(10):
        canvas.circle(x + 150 * s + k * 14 * s + rng.uniform(-8, 8), base - 80 * s - k * 44 * s, (24 + k * 9) * s, smoke,
                      fill_opacity=0.5 - k * 0.04)


def station_ring(canvas, x, y, r, colour, light="glow", tilt=0.32):
    """An orbital station: a wheel seen at an angle, spokes, a hub with a docking arm."""
    canvas.path(Path().M(x - r, y).A(r, r * tilt, 0, 0, 1, x + r, y), stroke=colour, stroke_width=r * 0.12)
    for k in range(6):
        a = math.radians(k * 60 + 15)
        canvas.line(x, y, x + math.cos(a) * r, y + math.sin(a) * r * tilt, colour, r * 0.03)
    canvas.ellipse(x, y, r * 0.16, r * 0.16, colour)
    canvas.rect(x - r * 0.04, y - r * 0.5, r * 0.08, r * 0.5, colour)
    canvas.path(Path().M(x + r, y).A(r, r * tilt, 0, 0, 1, x - r, y), stroke=colour, stroke_width=r * 0.14)
    rng = canvas.rng
    for k in range(14):
        a = math.radians(k * 360 / 14)
        if math.sin(a) > 0 and rng.chance(0.8):
            canvas.circle(x + math.cos(a) * r, y + math.sin(a) * r * tilt, r * 0.025, light)
    canvas.circle(x, y - r * 0.5, r * 0.03, light)


def barges(canvas, x0, x1, waterline, colour, window="glow", light=None):
    """A floating town: hulls lashed together, shacks, a tanker's bridge, masts and lines."""
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(110, 190)
        hull_h = rng.uniform(24, 40)
        canvas.polygon([(x, waterline - hull_h), (x + w, waterline - hull_h), (x + w - 10, waterline + 8), (x + 10, waterline + 8)],
                       colour)
        cx = x + 10
        while cx < x + w - 30:
            sw = rng.uniform(26, 50)
            sh = rng.uniform(30, 80)
            canvas.rect(cx, waterline - hull_h - sh, sw, sh, colour)
            if rng.chance(0.5):
                canvas.polygon([(cx - 3, waterline - hull_h - sh), (cx + sw / 2, waterline - hull_h - sh - 14),
                                (cx + sw + 3, waterline - hull_h - sh)], colour)
            if rng.chance(0.55):
                canvas.rect(cx + sw * 0.3, waterline - hull_h - sh * 0.7, sw * 0.4, sh * 0.25, window, fill_opacity=0.9)
            cx += sw + rng.uniform(2, 10)
        if rng.chance(0.4):
            canvas.line(x + w * 0.5, waterline - hull_h, x + w * 0.5, waterline - hull_h - 170, colour, 4)
            canvas.line(x + w * 0.5, waterline - hull_h - 170, x + w * 0.9, waterline - hull_h - 60, colour, 1.5)
        x += w + rng.uniform(4, 18)
    if light:
        for _ in range(20):
            canvas.circle(rng.uniform(x0, x1), waterline - rng.uniform(60, 120), 3, light)


def sled(canvas, x, base, s, colour):
    canvas.path(Path().M(x - 110 * s, base).L(x + 90 * s, base).Q(x + 120 * s, base, x + 118 * s, base - 26 * s), stroke=colour,
                stroke_width=5 * s, stroke_linecap="round")
    canvas.rect(x - 100 * s, base - 40 * s, 170 * s, 24 * s, colour)
    canvas.path(Path().M(x - 90 * s, base - 40 * s).Q(x - 40 * s, base - 110 * s, x + 40 * s, base - 40 * s).Z(), fill=colour)
    for k in range(4):
        dx = x + 170 * s + k * 70 * s
        canvas.ellipse(dx, base - 24 * s, 28 * s, 12 * s, colour)
        canvas.circle(dx + 26 * s, base - 36 * s, 9 * s, colour)
        canvas.line(dx - 20 * s, base - 14 * s, dx - 22 * s, base, colour, 3 * s)
        canvas.line(dx + 18 * s, base - 14 * s, dx + 20 * s, base, colour, 3 * s)
    canvas.line(x + 118 * s, base - 26 * s, x + 170 * s + 210 * s, base - 24 * s, colour, 2 * s)


def boat(canvas, x, y, s, colour, rim=None):
    """A small round-ended boat of white bark, bundled cloth inside."""
    canvas.path(Path().M(x - 120 * s, y - 30 * s).Q(x - 110 * s, y + 20 * s, x, y + 24 * s).Q(x + 110 * s, y + 20 * s, x + 120 * s, y - 30 * s)
                .Q(x, y - 4 * s, x - 120 * s, y - 30 * s).Z(), fill=colour)
    for k in range(5):
        canvas.rect(x - 90 * s + k * 40 * s, y - 6 * s, 16 * s, 4 * s, rim or colour, fill_opacity=0.7)
    canvas.ellipse(x, y - 14 * s, 40 * s, 16 * s, rim or colour)
    canvas.ellipse(x, y + 28 * s, 130 * s, 8 * s, "#000000", fill_opacity=0.2)


def spires(canvas, x, base, s, colour, light="glow"):
    """The palace of a star empire: needle towers of different heights on a stepped base."""
    canvas.polygon([(x - 240 * s, base), (x - 200 * s, base - 60 * s), (x + 200 * s, base - 60 * s), (x + 240 * s, base)], colour)
    for dx, h, w in ((-150, 260, 30), (-80, 380, 40), (0, 520, 54), (80, 400, 40), (150, 280, 30)):
        tx = x + dx * s
        canvas.polygon([(tx - w * s, base - 60 * s), (tx - w * 0.4 * s, base - h * s), (tx, base - (h + 60) * s),
                        (tx + w * 0.4 * s, base - h * s), (tx + w * s, base - 60 * s)], colour)
        canvas.rect(tx - 4 * s, base - h * 0.7 * s, 8 * s, 14 * s, light)


def carriages(canvas, x0, x1, base, colour, window="glow"):
    """A train of passenger cars going by, every window lit."""
    x = x0
    while x < x1:
        w = 300
        canvas.rect(x, base - 150, w - 14, 130, colour, rx=10)
        canvas.rect(x, base - 160, w - 14, 16, mix(canvas.c(colour), "#000000", 0.3), rx=6)
        for k in range(6):
            canvas.rect(x + 16 + k * 45, base - 126, 30, 40, window, fill_opacity=0.85)
        for wx in (40, w - 54):
            canvas.circle(x + wx, base - 14, 16, mix(canvas.c(colour), "#000000", 0.4))
        canvas.rect(x + w - 14, base - 100, 14, 10, colour)
        x += w


def steamer(canvas, x, y, s, colour, light="glow"):
    """A cargo steamer at its berth: a long hull, the bridge aft and a funnel."""
    canvas.polygon([(x - 260 * s, y - 60 * s), (x + 240 * s, y - 60 * s), (x + 280 * s, y - 90 * s), (x + 250 * s, y), (x - 250 * s, y)], colour)
    canvas.rect(x - 220 * s, y - 130 * s, 120 * s, 70 * s, colour)
    canvas.rect(x - 200 * s, y - 160 * s, 80 * s, 30 * s, colour)
    canvas.rect(x - 80 * s, y - 170 * s, 40 * s, 110 * s, colour)
    for k in range(4):
        canvas.rect(x - 210 * s + k * 26 * s, y - 116 * s, 14 * s, 12 * s, light, fill_opacity=0.8)
    for mx in (60, 180):
        canvas.line(x + mx * s, y - 60 * s, x + mx * s, y - 200 * s, colour, 4 * s)
        canvas.line(x + mx * s, y - 200 * s, x + (mx + 60) * s, y - 80 * s, colour, 2 * s)


def orbital_city(canvas, x, y, w, colour, light="glow", dome="light"):
    """A city on a disc hanging over the clouds: towers under a glass dome, lights along
    the rim and a spindle of engines below."""
    h = w * 0.12
    canvas.polygon([(x - w * 0.14, y + h * 0.6), (x, y + w * 0.26), (x + w * 0.14, y + h * 0.6)], colour)
    halo(canvas, x, y + w * 0.26, w * 0.1, light, 0.7)
    canvas.ellipse(x, y + h * 0.35, w / 2, h * 0.75, mix(canvas.c(colour), "#000000", 0.35))
    rng = canvas.rng
    bx = x - w * 0.36
    while bx < x + w * 0.34:
        bw = rng.uniform(w * 0.025, w * 0.05)
        bh = rng.uniform(w * 0.05, w * 0.2) * (1 - abs(bx - x) / (w * 0.5))
        canvas.rect(bx, y - bh, bw, bh + 2, colour)
        if rng.chance(0.7):
            canvas.rect(bx + bw * 0.3, y - bh * 0.8, bw * 0.4, bh * 0.12, light, fill_opacity=0.8)
        bx += bw + rng.uniform(1, w * 0.012)
    canvas.path(Path().M(x - w * 0.4, y).A(w * 0.4, w * 0.26, 0, 0, 1, x + w * 0.4, y).Z(), fill=dome, fill_opacity=0.12)
    canvas.path(Path().M(x - w * 0.4, y).A(w * 0.4, w * 0.26, 0, 0, 1, x + w * 0.4, y), stroke=dome, stroke_width=3, stroke_opacity=0.6)
    canvas.ellipse(x, y, w / 2, h * 0.5, colour)
    for k in range(14):
        a = math.radians(10 + k * (160 / 13))
        canvas.circle(x - math.cos(a) * w * 0.48, y + math.sin(a) * h * 0.45, w * 0.006, light)
