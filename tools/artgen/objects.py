"""Things a story turns on, drawn larger than life in a scene's foreground or sky: books,
letters, cards, keys, swords, banners, chests, fires, lamps, eggs and the like.
"""

import math

from nature import halo
from svgkit import Path, mix


def open_book(canvas, x, y, w, paper="light", cover="near", lines=None, glow=None):
    """A book lying open, seen from the front and a little above; y is its spine's foot."""
    h = w * 0.34
    if glow:
        halo(canvas, x, y - h, w * 0.9, glow, 0.5)
    canvas.path(Path().M(x - w * 0.52, y + 8).L(x - w * 0.5, y - h * 0.9).L(x, y - h * 0.7).L(x + w * 0.5, y - h * 0.9).L(
        x + w * 0.52, y + 8).Q(x, y - 14, x - w * 0.52, y + 8).Z(), fill=cover)
    for side in (-1, 1):
        d = Path().M(x, y - 6).Q(x + side * w * 0.22, y - h * 0.05 - 14, x + side * w * 0.48, y - 4).L(x + side * w * 0.47, y - h).Q(
            x + side * w * 0.22, y - h - 22, x, y - h * 0.86).Z()
        canvas.path(d, fill=paper)
        if lines:
            for k in range(6):
                t = 0.2 + k * 0.11
                yy = y - h + h * t
                canvas.path(Path().M(x + side * w * 0.06, yy + 10 - h * 0.02).Q(x + side * w * 0.22, yy - 8, x + side * w * 0.42, yy + 4),
                            stroke=lines, stroke_width=3, stroke_opacity=0.5)
    canvas.line(x, y - h * 0.86, x, y - 6, mix(canvas.c(paper), "#000000", 0.25), 2)


def page_door(canvas, x, y, w, h, frame="near", light="glow"):
    """An arched doorway of light standing in a page."""
    halo(canvas, x, y - h * 0.5, h * 0.9, light, 0.4)
    d = Path().M(x - w / 2, y).L(x - w / 2, y - h + w / 2).A(w / 2, w / 2, 0, 0, 1, x + w / 2, y - h + w / 2).L(x + w / 2, y).Z()
    canvas.path(d, fill=light)
    canvas.path(d, stroke=frame, stroke_width=6)


def loose_pages(canvas, count, top, bottom, colour="light", size=40):
    rng = canvas.rng
    for _ in range(count):
        x = rng.uniform(40, canvas.width - 40)
        y = rng.uniform(top, bottom)
        a = rng.uniform(-40, 40)
        w = size * rng.uniform(0.7, 1.2)
        canvas.rect(x - w / 2, y - w * 0.65, w, w * 1.3, colour, fill_opacity=0.85,
                    transform="rotate(%d %d %d)" % (a, x, y))


def quill(canvas, x, y, length, colour="light", angle=-35, nib=None):
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.path(Path().M(x, y).C(x + length * 0.2, y - length * 0.12, x + length * 0.7, y - length * 0.16, x + length, y - length * 0.02)
                    .C(x + length * 0.7, y + length * 0.04, x + length * 0.25, y + length * 0.04, x, y).Z(), fill=colour)
        canvas.line(x - length * 0.1, y + 2, x + length * 0.95, y - length * 0.02, nib or mix(canvas.c(colour), "#000000", 0.4), 3)


def wax_seal(canvas, x, y, r, colour="accent", mark=None):
    rng = canvas.rng
    points = []
    for k in range(16):
        a = math.radians(k * 22.5)
        rr = r * (1 + rng.uniform(-0.08, 0.1))
        points.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    canvas.polygon(points, colour)
    canvas.circle(x, y, r * 0.7, mix(canvas.c(colour), "#000000", 0.2))
    if mark:
        canvas.polygon([(x, y - r * 0.45), (x + r * 0.4, y + r * 0.3), (x - r * 0.4, y + r * 0.3)], mark, fill_opacity=0.8)


def card(canvas, x, y, w, angle, face="light", ink="near", suit="spade", red=None):
    """A playing card centred at (x, y) turned by angle; suit "spade", "heart" or "joker"."""
    h = w * 1.45
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.rect(x - w / 2 + 6, y - h / 2 + 8, w, h, "#000000", rx=w * 0.08, fill_opacity=0.25)
        canvas.rect(x - w / 2, y - h / 2, w, h, face, rx=w * 0.08, stroke=ink, stroke_width=3)
        canvas.rect(x - w / 2 + w * 0.08, y - h / 2 + w * 0.08, w * 0.84, h - w * 0.16, "none", rx=w * 0.05, stroke=ink,
                    stroke_width=1.5, stroke_opacity=0.4)
        if suit == "spade":
            spade(canvas, x, y, w * 0.32, ink)
        elif suit == "heart":
            heart(canvas, x, y, w * 0.3, red or "accent")
        elif suit == "joker":
            # A jester's face with a smile drawn over it by hand.
            canvas.circle(x, y - h * 0.05, w * 0.26, mix(canvas.c(face), canvas.c(ink), 0.08), stroke=ink, stroke_width=2)
            for side in (-1, 1):
                canvas.path(Path().M(x, y - h * 0.2).Q(x + side * w * 0.3, y - h * 0.42, x + side * w * 0.36, y - h * 0.2),
                            stroke=ink, stroke_width=w * 0.05, fill="none")
                canvas.circle(x + side * w * 0.36, y - h * 0.2, w * 0.04, red or "accent")
                canvas.circle(x + side * w * 0.1, y - h * 0.08, w * 0.03, ink)
            canvas.path(Path().M(x - w * 0.2, y + h * 0.0).Q(x, y + h * 0.16, x + w * 0.22, y - h * 0.02), stroke=red or "accent",
                        stroke_width=w * 0.045, stroke_linecap="round")
        for cx, cy in ((x - w * 0.34, y - h * 0.4), (x + w * 0.34, y + h * 0.4)):
            if suit == "heart":
                heart(canvas, cx, cy, w * 0.08, red or "accent")
            elif suit == "joker":
                canvas.polygon([(cx - w * 0.06, cy + w * 0.05), (cx, cy - w * 0.07), (cx + w * 0.06, cy + w * 0.05)], red or "accent")
            else:
                spade(canvas, cx, cy, w * 0.08, ink)


def spade(canvas, x, y, r, colour):
    d = Path().M(x, y - r).C(x + r * 0.3, y - r * 0.5, x + r, y - r * 0.2, x + r, y + r * 0.25).C(x + r, y + r * 0.7, x + r * 0.3,
        y + r * 0.75, x + r * 0.08, y + r * 0.4).L(x + r * 0.3, y + r).L(x - r * 0.3, y + r).L(x - r * 0.08, y + r * 0.4).C(
        x - r * 0.3, y + r * 0.75, x - r, y + r * 0.7, x - r, y + r * 0.25).C(x - r, y - r * 0.2, x - r * 0.3, y - r * 0.5, x, y - r).Z()
    canvas.path(d, fill=colour)


def heart(canvas, x, y, r, colour, **attributes):
    d = Path().M(x, y + r).C(x - r * 1.3, y + r * 0.1, x - r * 1.1, y - r, x, y - r * 0.45).C(x + r * 1.1, y - r, x + r * 1.3,
        y + r * 0.1, x, y + r).Z()
    canvas.path(d, fill=colour, **attributes)


def web(canvas, x, y, r, colour="light", opacity=0.55, start=90, end=180):
    """A spider's web in a corner: spokes and a sagging spiral."""
    spokes = 7
    angles = [math.radians(start + (end - start) * k / (spokes - 1)) for k in range(spokes)]
    d = Path()
    for a in angles:
        d.M(x, y).L(x + math.cos(a) * r, y + math.sin(a) * r)
    ring = r * 0.12
    while ring < r:
        for k in range(spokes - 1):
            a1, a2 = angles[k], angles[k + 1]
            p1 = (x + math.cos(a1) * ring, y + math.sin(a1) * ring)
            p2 = (x + math.cos(a2) * ring, y + math.sin(a2) * ring)
            mid = (a1 + a2) / 2
            sag = ring * 0.86
            d.M(*p1).Q(x + math.cos(mid) * sag, y + math.sin(mid) * sag, *p2)
        ring *= 1.28
    canvas.path(d, stroke=colour, stroke_width=2, stroke_opacity=opacity)


def gem(canvas, x, y, r, colour="accent", light="light"):
    """A cut jewel with a glint."""
    halo(canvas, x, y, r * 3, colour, 0.5)
    canvas.polygon([(x - r, y - r * 0.35), (x - r * 0.5, y - r * 0.8), (x + r * 0.5, y - r * 0.8), (x + r, y - r * 0.35), (x, y + r)], colour)
    canvas.polygon([(x - r * 0.5, y - r * 0.8), (x, y - r * 0.35), (x + r * 0.5, y - r * 0.8)], light, fill_opacity=0.45)
    canvas.polygon([(x - r, y - r * 0.35), (x, y - r * 0.35), (x, y + r)], "#000000", fill_opacity=0.18)
    canvas.circle(x - r * 0.35, y - r * 0.5, r * 0.1, light)


def hourglass(canvas, x, y, h, frame="near", glass="light", sand="glow"):
    w = h * 0.5
    canvas.rect(x - w * 0.62, y - h / 2 - h * 0.06, w * 1.24, h * 0.06, frame)
    canvas.rect(x - w * 0.62, y + h / 2, w * 1.24, h * 0.06, frame)
    bulb = Path().M(x - w / 2, y - h / 2).C(x - w / 2, y - h * 0.1, x - w * 0.06, y - h * 0.06, x - w * 0.06, y).C(
        x - w * 0.06, y + h * 0.06, x - w / 2, y + h * 0.1, x - w / 2, y + h / 2).L(x + w / 2, y + h / 2).C(
        x + w / 2, y + h * 0.1, x + w * 0.06, y + h * 0.06, x + w * 0.06, y).C(x + w * 0.06, y - h * 0.06, x + w / 2, y - h * 0.1,
                                                                               x + w / 2, y - h / 2).Z()
    canvas.path(bulb, fill=glass, fill_opacity=0.35, stroke=glass, stroke_width=3)
    canvas.path(Path().M(x - w * 0.3, y - h * 0.25).Q(x, y - h * 0.15, x + w * 0.3, y - h * 0.25).L(x + w * 0.08, y - h * 0.04).L(
        x - w * 0.08, y - h * 0.04).Z(), fill=sand)
    canvas.polygon([(x - w * 0.44, y + h / 2), (x, y + h * 0.22), (x + w * 0.44, y + h / 2)], sand)
    canvas.line(x, y, x, y + h * 0.24, sand, 2)
    for side in (-1, 1):
        canvas.rect(x + side * w * 0.56 - w * 0.04, y - h / 2, w * 0.08, h, frame)


def chest(canvas, x, base, w, wood="wood", band="accent", open_=False, glow=None, lock=None):
    """A chest with iron bands round it and a lock plate; open, its lid thrown back over a glow."""
    h = w * 0.5
    iron = mix(canvas.c(wood), "#000000", 0.55)
    if open_ and glow:
        halo(canvas, x, base - h, w * 1.2, glow, 0.6)
    if open_:
        canvas.path(Path().M(x - w / 2, base - h).L(x - w / 2 - w * 0.06, base - h - h * 0.55).Q(x, base - h - h * 0.8, x + w / 2 + w * 0.06,
                    base - h - h * 0.55).L(x + w / 2, base - h).Z(), fill=mix(canvas.c(wood), "#000000", 0.3), stroke=iron, stroke_width=4)
        if glow:
            canvas.rect(x - w * 0.46, base - h - 6, w * 0.92, 12, glow)
    canvas.rect(x - w / 2, base - h, w, h, wood, stroke=iron, stroke_width=4)
    for t in (0.22, 0.78):
        canvas.rect(x - w / 2, base - h + h * t - h * 0.05, w, h * 0.1, band)
    for side in (-1, 1):
        canvas.rect(x + side * w / 2 - (w * 0.09 if side > 0 else 0), base - h, w * 0.09, h, iron, fill_opacity=0.6)
    if not open_:
        canvas.path(Path().M(x - w / 2, base - h).C(x - w / 2, base - h - h * 0.7, x + w / 2, base - h - h * 0.7, x + w / 2, base - h).Z(),
                    fill=wood, stroke=iron, stroke_width=4)
        canvas.path(Path().M(x - w / 2 + w * 0.02, base - h - h * 0.2).C(x - w * 0.3, base - h - h * 0.58, x + w * 0.3, base - h - h * 0.58,
                    x + w / 2 - w * 0.02, base - h - h * 0.2), stroke=band, stroke_width=h * 0.1)
        canvas.rect(x - w * 0.09, base - h - h * 0.12, w * 0.18, h * 0.4, lock or band, rx=w * 0.02, stroke=iron, stroke_width=3)
        canvas.circle(x, base - h + h * 0.05, w * 0.02, iron)


def notebooks(canvas, x, base, w, colours):
    rng = canvas.rng
    y = base
    for colour in colours:
        bw = w * rng.uniform(0.8, 1.0)
        bh = w * 0.12
        off = rng.uniform(-0.08, 0.08) * w
        canvas.rect(x - bw / 2 + off, y - bh, bw, bh, colour, rx=3)
        canvas.rect(x - bw / 2 + off + 4, y - bh + 3, bw - 8, 3, "light", fill_opacity=0.5)
        y -= bh + 2


def sword(canvas, x, y, length, blade="light", hilt="accent", angle=0, glow=None):
    """A sword point down, centred on its grip at (x, y)."""
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        if glow:
            halo(canvas, x, y + length * 0.35, length * 0.6, glow, 0.55)
        canvas.polygon([(x - length * 0.025, y + length * 0.1), (x + length * 0.025, y + length * 0.1), (x + length * 0.02, y + length * 0.82),
                        (x, y + length * 0.9), (x - length * 0.02, y + length * 0.82)], blade)
        canvas.rect(x - length * 0.14, y + length * 0.07, length * 0.28, length * 0.035, hilt, rx=length * 0.015)
        canvas.rect(x - length * 0.018, y - length * 0.1, length * 0.036, length * 0.17, mix(canvas.c(hilt), "#000000", 0.35))
        canvas.circle(x, y - length * 0.11, length * 0.03, hilt)


def banner(canvas, x, base, h, pole="near", cloth="light", mark=None, mark_colour="accent", wave=1):
    """A standard on a lance: a long swallow-tailed cloth with an emblem."""
    canvas.line(x, base, x, base - h, pole, 8)
    canvas.polygon([(x - 8, base - h), (x, base - h - 30), (x + 8, base - h)], pole)
    top = base - h + 10
    w = h * 0.42
    d = Path().M(x, top).C(x + w * 0.3, top - 20 * wave, x + w * 0.6, top + 20 * wave, x + w, top + 4).L(x + w * 0.8, top + h * 0.16).L(
        x + w, top + h * 0.3).C(x + w * 0.6, top + h * 0.32 + 20 * wave, x + w * 0.3, top + h * 0.26 - 20 * wave, x, top + h * 0.3).Z()
    canvas.path(d, fill=cloth)
    cx, cy = x + w * 0.4, top + h * 0.15
    if mark == "lily":
        fleur(canvas, cx, cy, h * 0.09, mark_colour)
    elif mark == "cross":
        canvas.rect(cx - h * 0.012, cy - h * 0.08, h * 0.024, h * 0.16, mark_colour)
        canvas.rect(cx - h * 0.06, cy - h * 0.02, h * 0.12, h * 0.024, mark_colour)
    elif mark == "wolf":
        from figures import wolf_head
        wolf_head(canvas, cx, cy, h * 0.0016, mark_colour)


def fleur(canvas, x, y, r, colour):
    """A lily of the French crown."""
    canvas.path(Path().M(x, y - r).C(x + r * 0.35, y - r * 0.5, x + r * 0.3, y, x, y + r * 0.3).C(x - r * 0.3, y, x - r * 0.35, y - r * 0.5,
                x, y - r).Z(), fill=colour)
    for side in (-1, 1):
        canvas.path(Path().M(x + side * r * 0.12, y + r * 0.1).C(x + side * r * 0.9, y - r * 0.6, x + side * r * 1.1, y + r * 0.3, x + side * r * 0.5,
                    y + r * 0.35).Q(x + side * r * 0.7, y + r * 0.05, x + side * r * 0.12, y + r * 0.3).Z(), fill=colour)
    canvas.rect(x - r * 0.5, y + r * 0.28, r, r * 0.16, colour)
    canvas.polygon([(x - r * 0.15, y + r * 0.44), (x, y + r * 0.9), (x + r * 0.15, y + r * 0.44)], colour)


def shield(canvas, x, y, w, field="light", cross="accent", rim="near"):
    h = w * 1.2
    d = Path().M(x - w / 2, y - h / 2).L(x + w / 2, y - h / 2).L(x + w / 2, y).Q(x + w / 2, y + h * 0.35, x, y + h / 2).Q(
        x - w / 2, y + h * 0.35, x - w / 2, y).Z()
    canvas.path(d, fill=field, stroke=rim, stroke_width=w * 0.05)
    canvas.rect(x - w * 0.08, y - h * 0.44, w * 0.16, h * 0.86, cross)
    canvas.rect(x - w * 0.4, y - h * 0.18, w * 0.8, w * 0.16, cross)


def balloon(canvas, x, y, s, colour, cable=None):
    """A barrage balloon: a long plump envelope with small fins at its tail, riding on its
    cable high over the city."""
    if cable:
        canvas.line(x + 10 * s, y + 22 * s, x + 30 * s, canvas.height, cable, 1.5, stroke_opacity=0.7)
    canvas.path(Path().M(x + 80 * s, y).C(x + 80 * s, y - 30 * s, x - 40 * s, y - 30 * s, x - 60 * s, y - 8 * s).L(x - 60 * s, y + 8 * s).C(
        x - 40 * s, y + 30 * s, x + 80 * s, y + 30 * s, x + 80 * s, y).Z(), fill=colour)
    for dy in (-1, 1):
        canvas.polygon([(x - 44 * s, y + dy * 12 * s), (x - 74 * s, y + dy * 28 * s), (x - 70 * s, y + dy * 6 * s)], colour)
    canvas.path(Path().M(x - 20 * s, y - 18 * s).Q(x + 30 * s, y - 28 * s, x + 66 * s, y - 12 * s), stroke="light", stroke_width=3 * s,
                stroke_opacity=0.35, stroke_linecap="round")


def box_puppy(canvas, x, base, w, box="sand", dark="near", puppy="accent"):
    """A cardboard box with a puppy's head and paws over its edge."""
    h = w * 0.6
    canvas.polygon([(x - w / 2, base - h), (x + w / 2, base - h), (x + w / 2 + 6, base), (x - w / 2 - 6, base)], box)
    canvas.polygon([(x - w / 2, base - h), (x - w * 0.72, base - h - w * 0.22), (x - w * 0.3, base - h - w * 0.05)],
                   mix(canvas.c(box), "#000000", 0.15))
    canvas.polygon([(x + w / 2, base - h), (x + w * 0.68, base - h - w * 0.2), (x + w * 0.34, base - h - w * 0.04)],
                   mix(canvas.c(box), "#000000", 0.2))
    canvas.line(x - w * 0.3, base - h * 0.55, x + w * 0.3, base - h * 0.55, dark, 3, stroke_opacity=0.3)
    hx, hy = x - w * 0.04, base - h - w * 0.16
    canvas.ellipse(hx, hy, w * 0.17, w * 0.15, puppy)
    canvas.ellipse(hx, hy + w * 0.08, w * 0.09, w * 0.07, mix(canvas.c(puppy), "#FFFFFF", 0.35))
    for side in (-1, 1):
        canvas.ellipse(hx + side * w * 0.17, hy + w * 0.02, w * 0.06, w * 0.13, mix(canvas.c(puppy), "#000000", 0.25),
                       transform="rotate(%d %d %d)" % (side * 20, hx + side * w * 0.17, hy))
        canvas.circle(hx + side * w * 0.06, hy - w * 0.02, w * 0.022, dark)
        canvas.ellipse(hx + side * w * 0.12, base - h + 2, w * 0.06, w * 0.035, puppy)
    canvas.ellipse(hx, hy + w * 0.05, w * 0.03, w * 0.022, dark)


def window_frame(canvas, x, y, w, h, frame="light", curtain="accent", glass=None):
    """A room's window seen from inside: sash bars and drawn-back curtains."""
    if glass:
        canvas.rect(x - w / 2, y - h / 2, w, h, glass)
    canvas.rect(x - w / 2, y - h / 2, w, h, "none", stroke=frame, stroke_width=18)
    canvas.line(x, y - h / 2, x, y + h / 2, frame, 12)
    canvas.line(x - w / 2, y - h * 0.1, x + w / 2, y - h * 0.1, frame, 12)
    canvas.rect(x - w / 2 - 40, y + h / 2, w + 80, 26, frame)
    for side in (-1, 1):
        edge = x + side * (w / 2 + 60)
        inner = x + side * (w / 2 - 30)
        canvas.path(Path().M(edge, y - h / 2 - 60).L(inner, y - h / 2 - 60).C(inner + side * 10, y, x + side * (w / 2 + 10), y + h * 0.1,
                    x + side * (w / 2 - 10), y + h / 2 + 10).L(edge, y + h / 2 + 10).Z(), fill=curtain)
    canvas.rect(x - w / 2 - 80, y - h / 2 - 70, w + 160, 14, frame)


def vase(canvas, x, base, h, glass="light", stems="olive", blooms=("accent", "glow")):
    for k in range(7):
        a = math.radians(-90 + (k - 3) * 14)
        ex, ey = x + math.cos(a) * h * 1.1, base - h * 0.8 + math.sin(a) * h * 1.0
        canvas.path(Path().M(x, base - h * 0.7).Q(x + (ex - x) * 0.3, ey + h * 0.3, ex, ey), stroke=stems, stroke_width=3)
        colour = blooms[k % len(blooms)]
        for j in range(5):
            b = math.radians(j * 72 + k * 10)
            canvas.circle(ex + math.cos(b) * h * 0.07, ey + math.sin(b) * h * 0.07, h * 0.06, colour)
        canvas.circle(ex, ey, h * 0.04, mix(canvas.c(colour), "#000000", 0.3))
    canvas.path(Path().M(x - h * 0.18, base - h * 0.7).C(x - h * 0.3, base - h * 0.4, x - h * 0.3, base, x - h * 0.15, base).L(x + h * 0.15, base)
                .C(x + h * 0.3, base, x + h * 0.3, base - h * 0.4, x + h * 0.18, base - h * 0.7).Z(), fill=glass, fill_opacity=0.85)


def envelope(canvas, x, y, w, angle, paper="light", ink="near", seal=None):
    h = w * 0.62
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.rect(x - w / 2 + 4, y - h / 2 + 6, w, h, "#000000", fill_opacity=0.2)
        canvas.rect(x - w / 2, y - h / 2, w, h, paper)
        canvas.path(Path().M(x - w / 2, y - h / 2).L(x, y + h * 0.08).L(x + w / 2, y - h / 2), stroke=ink, stroke_width=2, stroke_opacity=0.5)
        if seal:
            canvas.circle(x, y + h * 0.08, w * 0.07, seal)


def photo(canvas, x, y, w, angle, frame="light", picture="far", content=None):
    """An instant photograph: a white frame, a wider strip below."""
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.rect(x - w / 2 + 6, y - w * 0.6 + 8, w, w * 1.2, "#000000", fill_opacity=0.3)
        canvas.rect(x - w / 2, y - w * 0.6, w, w * 1.2, frame)
        canvas.rect(x - w * 0.42, y - w * 0.52, w * 0.84, w * 0.84, picture)
        if content:
            content(canvas, x, y - w * 0.1, w * 0.84)


def map_sheet(canvas, x, y, w, angle, paper="light", ink="near", mark="accent", coast=True):
    """A treasure or sea chart: a curled sheet, a coastline, a dotted route and a cross."""
    h = w * 0.7
    rng = canvas.rng
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.rect(x - w / 2 + 6, y - h / 2 + 8, w, h, "#000000", fill_opacity=0.25)
        canvas.path(Path().M(x - w / 2, y - h / 2).Q(x, y - h / 2 - 14, x + w / 2, y - h / 2).L(x + w / 2, y + h / 2).Q(x, y + h / 2 - 14,
                    x - w / 2, y + h / 2).Z(), fill=paper)
        if coast:
            points = [(x - w * 0.3 + w * 0.6 * k / 8, y - h * 0.1 + rng.uniform(-h * 0.15, h * 0.15)) for k in range(9)]
            canvas.path(Path().smooth(points), stroke=ink, stroke_width=3, stroke_opacity=0.7)
        route = Path().M(x - w * 0.36, y + h * 0.3).C(x - w * 0.1, y + h * 0.1, x, y + h * 0.35, x + w * 0.25, y - h * 0.18)
        canvas.path(route, stroke=mark, stroke_width=4, stroke_dasharray="8 8", stroke_linecap="round")
        cx, cy = x + w * 0.27, y - h * 0.22
        canvas.path(Path().M(cx - 14, cy - 14).L(cx + 14, cy + 14).M(cx + 14, cy - 14).L(cx - 14, cy + 14), stroke=mark, stroke_width=6,
                    stroke_linecap="round")
        compass(canvas, x - w * 0.32, y - h * 0.26, w * 0.08, ink)


def compass(canvas, x, y, r, colour, accent=None):
    canvas.circle(x, y, r, "none", stroke=colour, stroke_width=max(1.5, r * 0.08))
    canvas.polygon([(x, y - r * 1.3), (x + r * 0.2, y), (x, y + r * 1.3), (x - r * 0.2, y)], colour)
    canvas.polygon([(x - r * 1.3, y), (x, y - r * 0.2), (x + r * 1.3, y), (x, y + r * 0.2)], colour, fill_opacity=0.7)
    if accent:
        canvas.polygon([(x, y - r * 1.3), (x + r * 0.2, y), (x - r * 0.2, y)], accent)


def key(canvas, x, y, length, colour, angle=-20):
    with canvas.group(transform="rotate(%d %d %d)" % (angle, x, y)):
        canvas.circle(x, y, length * 0.16, "none", stroke=colour, stroke_width=length * 0.06)
        canvas.rect(x + length * 0.14, y - length * 0.03, length * 0.8, length * 0.06, colour)
        canvas.rect(x + length * 0.74, y, length * 0.06, length * 0.16, colour)
        canvas.rect(x + length * 0.86, y, length * 0.06, length * 0.12, colour)


def bonfire(canvas, x, base, s, wood="near", flame="glow", core="light", sparks=True):
    halo(canvas, x, base - 60 * s, 320 * s, flame, 0.55)
    for a in (-20, 20, 0):
        canvas.rect(x - 70 * s, base - 10 * s, 140 * s, 14 * s, wood, transform="rotate(%d %d %d)" % (a, x, base))
    d = Path().M(x - 60 * s, base).C(x - 80 * s, base - 70 * s, x - 20 * s, base - 100 * s, x - 30 * s, base - 170 * s).C(
        x + 10 * s, base - 120 * s, x + 20 * s, base - 150 * s, x + 10 * s, base - 220 * s).C(x + 60 * s, base - 150 * s, x + 90 * s,
                                                                                            base - 80 * s, x + 60 * s, base).Z()
    canvas.path(d, fill=flame)
    canvas.path(Path().M(x - 30 * s, base).C(x - 40 * s, base - 40 * s, x - 5 * s, base - 60 * s, x, base - 110 * s).C(x + 20 * s, base - 70 * s,
                x + 40 * s, base - 40 * s, x + 30 * s, base).Z(), fill=core)
    if sparks:
        from nature import embers
        embers(canvas, 16, x, base - 200 * s, 80 * s, flame, 260 * s)


def idol(canvas, x, base, h, colour, eyes=None):
    """A carved wooden post with a stern face and a hat of boughs."""
    w = h * 0.16
    canvas.rect(x - w / 2, base - h, w, h, colour)
    canvas.polygon([(x - w * 0.9, base - h), (x, base - h - w * 1.1), (x + w * 0.9, base - h)], colour)
    for k in range(3):
        y = base - h + h * (0.15 + k * 0.22)
        canvas.rect(x - w * 0.62, y, w * 1.24, h * 0.04, colour)
    if eyes:
        for side in (-1, 1):
            canvas.rect(x + side * w * 0.22 - w * 0.1, base - h + h * 0.09, w * 0.2, h * 0.03, eyes)
        canvas.rect(x - w * 0.2, base - h + h * 0.19, w * 0.4, h * 0.02, eyes)


def egg(canvas, x, y, h, shell="light", glow="glow", cracked=True):
    halo(canvas, x, y, h * 1.6, glow, 0.6)
    d = Path().M(x, y - h / 2).C(x + h * 0.42, y - h / 2, x + h * 0.4, y + h / 2, x, y + h / 2).C(x - h * 0.4, y + h / 2, x - h * 0.42,
                                                                                                 y - h / 2, x, y - h / 2).Z()
    canvas.path(d, fill=shell)
    canvas.path(Path().M(x - h * 0.2, y - h * 0.25).C(x - h * 0.3, y - h * 0.1, x - h * 0.22, y + h * 0.1, x - h * 0.12, y + h * 0.2), stroke="#FFFFFF",
                stroke_width=h * 0.05, stroke_opacity=0.6, stroke_linecap="round")
    if cracked:
        canvas.path(Path().poly([(x - h * 0.36, y - h * 0.05), (x - h * 0.2, y - h * 0.14), (x - h * 0.08, y), (x + h * 0.06, y - h * 0.16),
                                 (x + h * 0.18, y - h * 0.02), (x + h * 0.36, y - h * 0.1)], close=False), stroke=glow, stroke_width=h * 0.04,
                    stroke_linejoin="round")


def nest(canvas, x, y, w, colour):
    rng = canvas.rng
    d = Path()
    for _ in range(26):
        a = rng.uniform(-0.5, 0.5)
        y0 = y + rng.uniform(-w * 0.08, w * 0.12)
        d.M(x - w / 2 + rng.uniform(0, w * 0.2), y0).Q(x, y0 + w * 0.18 + a * 20, x + w / 2 - rng.uniform(0, w * 0.2), y0 + a * 30)
    canvas.ellipse(x, y + w * 0.1, w * 0.5, w * 0.16, colour)
    canvas.path(d, stroke=mix(canvas.c(colour), "#FFFFFF", 0.2), stroke_width=4, stroke_linecap="round")


def candle(canvas, x, base, h, wax="light", flame="glow"):
    halo(canvas, x, base - h - h * 0.15, h * 2.2, flame, 0.55)
    canvas.rect(x - h * 0.12, base - h, h * 0.24, h, wax)
    canvas.path(Path().M(x, base - h - h * 0.36).C(x + h * 0.12, base - h - h * 0.18, x + h * 0.08, base - h - h * 0.02, x, base - h - h * 0.02).C(
        x - h * 0.08, base - h - h * 0.02, x - h * 0.12, base - h - h * 0.18, x, base - h - h * 0.36).Z(), fill=flame)


def flask(canvas, x, base, h, glass="light", liquid="accent", glow=None):
    if glow:
        halo(canvas, x, base - h * 0.35, h * 1.2, glow, 0.5)
    canvas.path(Path().M(x - h * 0.08, base - h).L(x - h * 0.08, base - h * 0.6).L(x - h * 0.35, base - h * 0.08).Q(x - h * 0.38, base, x - h * 0.28,
                base).L(x + h * 0.28, base).Q(x + h * 0.38, base, x + h * 0.35, base - h * 0.08).L(x + h * 0.08, base - h * 0.6).L(x + h * 0.08,
                base - h).Z(), fill=glass, fill_opacity=0.5, stroke=glass, stroke_width=3)
    canvas.path(Path().M(x - h * 0.24, base - h * 0.25).L(x + h * 0.24, base - h * 0.25).L(x + h * 0.33, base - h * 0.08).Q(x + h * 0.35, base - 4,
                x + h * 0.26, base - 4).L(x - h * 0.26, base - 4).Q(x - h * 0.35, base - 4, x - h * 0.33, base - h * 0.08).Z(), fill=liquid)
    canvas.rect(x - h * 0.1, base - h - h * 0.08, h * 0.2, h * 0.09, glass)


def parcel(canvas, x, base, w, box="sand", tape="near", glow=None):
    h = w * 0.7
    if glow:
        halo(canvas, x, base - h, w * 1.3, glow, 0.6)
    canvas.polygon([(x - w / 2, base - h * 0.75), (x, base - h * 0.5), (x, base + h * 0.05), (x - w / 2, base - h * 0.2)], box)
    canvas.polygon([(x + w / 2, base - h * 0.75), (x, base - h * 0.5), (x, base + h * 0.05), (x + w / 2, base - h * 0.2)],
                   mix(canvas.c(box), "#000000", 0.2))
    canvas.polygon([(x - w / 2, base - h * 0.75), (x, base - h), (x + w / 2, base - h * 0.75), (x, base - h * 0.5)],
                   mix(canvas.c(box), "#FFFFFF", 0.15))
    canvas.line(x - w * 0.25, base - h * 0.875, x + w * 0.25, base - h * 0.625, tape, w * 0.06)
    if glow:
        canvas.path(Path().M(x - w / 2, base - h * 0.75).L(x, base - h * 0.5).L(x + w / 2, base - h * 0.75), stroke=glow, stroke_width=w * 0.025)


def poster(canvas, x, y, w, paper="light", ink="near", portrait="mid"):
    """A wanted notice: a face, a bar of text, a stamp."""
    h = w * 1.35
    canvas.rect(x - w / 2 + 5, y - h / 2 + 7, w, h, "#000000", fill_opacity=0.3)
    canvas.rect(x - w / 2, y - h / 2, w, h, paper)
    canvas.rect(x - w * 0.36, y - h * 0.42, w * 0.72, h * 0.08, ink)
    canvas.rect(x - w * 0.3, y - h * 0.3, w * 0.6, h * 0.46, portrait)
    canvas.circle(x, y - h * 0.14, w * 0.13, ink)
    canvas.path(Path().M(x - w * 0.25, y + h * 0.16).Q(x, y - h * 0.06, x + w * 0.25, y + h * 0.16).Z(), fill=ink)
    for k in range(3):
        canvas.rect(x - w * 0.34, y + h * (0.22 + k * 0.07), w * (0.68 - k * 0.14), h * 0.03, ink, fill_opacity=0.6)


def laptop(canvas, x, base, w, body="near", screen="glow"):
    halo(canvas, x, base - w * 0.35, w * 0.9, screen, 0.4)
    canvas.polygon([(x - w / 2, base - w * 0.62), (x + w / 2, base - w * 0.62), (x + w * 0.46, base - w * 0.04), (x - w * 0.46, base - w * 0.04)], body)
    canvas.polygon([(x - w * 0.44, base - w * 0.57), (x + w * 0.44, base - w * 0.57), (x + w * 0.41, base - w * 0.09), (x - w * 0.41, base - w * 0.09)],
                   screen, fill_opacity=0.85)
    for k in range(5):
        canvas.rect(x - w * 0.36 + (k % 2) * w * 0.06, base - w * (0.5 - k * 0.08), w * (0.4 - k * 0.04), w * 0.025, body, fill_opacity=0.5)
    canvas.polygon([(x - w * 0.56, base), (x + w * 0.56, base), (x + w * 0.5, base - w * 0.05), (x - w * 0.5, base - w * 0.05)], body)


def magic_hand(canvas, x, y, s, skin="near", glow="glow"):
    """An open hand raised, sparks of a new gift streaming from its palm."""
    halo(canvas, x, y - 40 * s, 200 * s, glow, 0.6)
    canvas.path(Path().M(x - 40 * s, y + 120 * s).L(x - 36 * s, y).C(x - 60 * s, y - 20 * s, x - 70 * s, y - 40 * s, x - 66 * s, y - 50 * s).C(
        x - 56 * s, y - 56 * s, x - 40 * s, y - 40 * s, x - 30 * s, y - 30 * s).L(x - 34 * s, y - 100 * s).Q(x - 26 * s, y - 112 * s, x - 18 * s, y - 100 * s).L(
        x - 14 * s, y - 50 * s).L(x - 12 * s, y - 120 * s).Q(x - 2 * s, y - 132 * s, x + 8 * s, y - 120 * s).L(x + 8 * s, y - 52 * s).L(
        x + 14 * s, y - 112 * s).Q(x + 24 * s, y - 122 * s, x + 32 * s, y - 110 * s).L(x + 28 * s, y - 46 * s).L(x + 38 * s, y - 90 * s).Q(
        x + 48 * s, y - 98 * s, x + 54 * s, y - 86 * s).L(x + 42 * s, y - 10 * s).Q(x + 36 * s, y + 30 * s, x + 36 * s, y + 120 * s).Z(), fill=skin)
    rng = canvas.rng
    for _ in range(26):
        a = rng.uniform(-150, -30)
        r = rng.uniform(60, 220) * s
        canvas.circle(x + math.cos(math.radians(a)) * r, y - 60 * s + math.sin(math.radians(a)) * r, rng.uniform(2, 6) * s, glow,
                      fill_opacity=rng.uniform(0.5, 1))


def star_badge(canvas, x, y, r, metal="glow", rim="near"):
    """A marshal's star: six points tipped with balls."""
    points = []
    for k in range(12):
        a = math.radians(-90 + k * 30)
        rr = r if k % 2 == 0 else r * 0.55
        points.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    canvas.polygon(points, metal, stroke=rim, stroke_width=r * 0.05, stroke_linejoin="round")
    for k in range(6):
        a = math.radians(-90 + k * 60)
        canvas.circle(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.1, metal, stroke=rim, stroke_width=r * 0.04)
    canvas.circle(x, y, r * 0.3, "none", stroke=rim, stroke_width=r * 0.05)


def ledger(canvas, x, y, w, paper="light", ink="near", seal="accent"):
    """The book of debts: columns of figures, an open page and a black seal."""
    open_book(canvas, x, y, w, paper, "near")
    rng = canvas.rng
    h = w * 0.34
    for side in (-1, 1):
        for k in range(7):
            yy = y - h * 0.86 + k * h * 0.11 + 6
            x0 = x + side * w * 0.07
            x1 = x + side * w * rng.uniform(0.3, 0.42)
            canvas.path(Path().M(x0, yy + side * -2).L(x1, yy + 2), stroke=ink, stroke_width=3, stroke_opacity=0.55,
                        stroke_dasharray="%d %d" % (rng.randint(6, 14), rng.randint(3, 6)))
    wax_seal(canvas, x + w * 0.28, y - h * 0.25, w * 0.06, seal)


def skull(canvas, x, y, r, colour, eyes="#000000"):
    canvas.circle(x, y, r, colour)
    canvas.rect(x - r * 0.55, y + r * 0.5, r * 1.1, r * 0.6, colour, rx=r * 0.15)
    for side in (-1, 1):
        canvas.ellipse(x + side * r * 0.38, y + r * 0.1, r * 0.24, r * 0.28, eyes, fill_opacity=0.8)
    canvas.polygon([(x, y + r * 0.35), (x - r * 0.1, y + r * 0.55), (x + r * 0.1, y + r * 0.55)], eyes, fill_opacity=0.8)


def reticle(canvas, x, y, r, colour="accent", opacity=0.9):
    canvas.circle(x, y, r, "none", stroke=colour, stroke_width=3, stroke_opacity=opacity)
    canvas.circle(x, y, r * 0.55, "none", stroke=colour, stroke_width=2, stroke_opacity=opacity * 0.7, stroke_dasharray="10 8")
    d = Path()
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        d.M(x + dx * r * 0.7, y + dy * r * 0.7).L(x + dx * r * 1.25, y + dy * r * 1.25)
    canvas.path(d, stroke=colour, stroke_width=3, stroke_opacity=opacity)


def lantern_string(canvas, x0, y0, x1, y1, sag, colour="glow", wire="near", count=9):
    canvas.path(Path().M(x0, y0).Q((x0 + x1) / 2, (y0 + y1) / 2 + sag * 2, x1, y1), stroke=wire, stroke_width=2)
    for k in range(1, count + 1):
        t = k / (count + 1)
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        halo(canvas, x, y + 8, 26, colour, 0.5)
        canvas.ellipse(x, y + 8, 7, 9, colour)
