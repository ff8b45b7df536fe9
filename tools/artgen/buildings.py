"""Buildings, towns and the lines people draw across the land (roads, rails, wires).

Each piece is a silhouette standing on `base` (its ground line), scaled by `s`; lit
windows take the palette's "glow".
"""

import math

from nature import halo
from svgkit import Path, mix


def windows(canvas, x, y, w, h, cols, rows, colour="glow", lit=0.5, size=(0.5, 0.55)):
    """A grid of windows in the box, some lit."""
    rng = canvas.rng
    cw, ch = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            if rng.chance(lit):
                canvas.rect(x + c * cw + cw * (1 - size[0]) / 2, y + r * ch + ch * (1 - size[1]) / 2,
                            cw * size[0], ch * size[1], colour, fill_opacity=rng.uniform(0.6, 1.0))


def crenels(x0, x1, y, tooth, depth):
    """Points of a battlement from x0 to x1 along the top y (left to right)."""
    out = []
    n = max(2, int((x1 - x0) / tooth))
    step = (x1 - x0) / n
    for i in range(n):
        a = x0 + i * step
        if i % 2 == 0:
            out += [(a, y - depth), (a + step, y - depth)]
        else:
            out += [(a, y), (a + step, y)]
    return out


def tower(canvas, x, base, w, h, colour, roof=None, roof_colour=None, window=None):
    """A square tower with a battlement, or a pointed roof when roof="cone"."""
    top = base - h
    if roof == "cone":
        canvas.rect(x - w / 2, top, w, h, colour)
        canvas.polygon([(x - w * 0.62, top), (x, top - w * 1.3), (x + w * 0.62, top)], roof_colour or colour)
    else:
        canvas.polygon([(x - w / 2, base), (x - w / 2, top + w * 0.12), (x - w * 0.56, top + w * 0.12)] +
                       crenels(x - w * 0.56, x + w * 0.56, top, w * 0.16, w * 0.14) +
                       [(x + w * 0.56, top + w * 0.12), (x + w / 2, top + w * 0.12), (x + w / 2, base)], colour)
    if window:
        canvas.path(Path().M(x - w * 0.09, top + h * 0.3).L(x - w * 0.09, top + h * 0.2).A(
            w * 0.09, w * 0.09, 0, 0, 1, x + w * 0.09, top + h * 0.2).L(x + w * 0.09, top + h * 0.3).Z(), fill=window)


def castle(canvas, x, base, s, colour, window="glow", banner=None, hill=None):
    """A fortress on a rise: curtain wall, four towers, a keep and a gate."""
    if hill:
        canvas.path(Path().M(x - 420 * s, base + 120 * s).C(x - 250 * s, base - 10 * s, x + 250 * s, base - 10 * s,
                                                              x + 420 * s, base + 120 * s).Z(), fill=hill)
    wall_top = base - 130 * s
    canvas.polygon([(x - 260 * s, base)] + [(x - 260 * s, wall_top)] +
                   crenels(x - 260 * s, x + 260 * s, wall_top, 22 * s, 18 * s) +
                   [(x + 260 * s, wall_top), (x + 260 * s, base)], colour)
    tower(canvas, x, base - 40 * s, 130 * s, 330 * s, colour, window=window)
    tower(canvas, x - 60 * s, base - 40 * s, 60 * s, 380 * s, colour, roof="cone")
    for tx, th in ((-250, 230), (250, 230), (-140, 190), (140, 190)):
        tower(canvas, x + tx * s, base, 74 * s, th * s, colour, window=window if abs(tx) > 200 else None)
    # The gate.
    canvas.path(Path().M(x - 34 * s, base).L(x - 34 * s, base - 60 * s).A(34 * s, 34 * s, 0, 0, 1, x + 34 * s, base - 60 * s)
                .L(x + 34 * s, base).Z(), fill=mix(canvas.c(colour), "#000000", 0.45))
    if banner:
        pole_x, pole_top = x - 60 * s, base - 40 * s - 380 * s - 78 * s - 70 * s
        canvas.line(pole_x, pole_top + 80 * s, pole_x, pole_top, colour, 4 * s)
        canvas.path(Path().M(pole_x, pole_top).Q(pole_x + 40 * s, pole_top + 6 * s, pole_x + 80 * s, pole_top + 2 * s)
                    .L(pole_x + 64 * s, pole_top + 18 * s).L(pole_x + 80 * s, pole_top + 34 * s)
                    .Q(pole_x + 40 * s, pole_top + 32 * s, pole_x, pole_top + 36 * s).Z(), fill=banner)


def izba(canvas, x, base, s, colour, window="glow", lit=True, roof=None):
    """A log hut: walls, a steep roof with a carved ridge, one small window."""
    w, h = 180 * s, 110 * s
    canvas.rect(x - w / 2, base - h, w, h, colour)
    canvas.polygon([(x - w * 0.62, base - h), (x, base - h - 120 * s), (x + w * 0.62, base - h)], roof or colour)
    canvas.line(x, base - h - 120 * s, x, base - h - 150 * s, roof or colour, 6 * s)
    canvas.circle(x, base - h - 152 * s, 8 * s, roof or colour)
    logs = mix(canvas.c(colour), "#000000", 0.3)
    for i in range(1, 6):
        canvas.line(x - w / 2, base - h + i * h / 6, x + w / 2, base - h + i * h / 6, logs, 2 * s)
    if lit:
        canvas.rect(x - 26 * s, base - h + 30 * s, 52 * s, 40 * s, window)
        canvas.line(x, base - h + 30 * s, x, base - h + 70 * s, colour, 4 * s)
    canvas.rect(x - 40 * s, base - h + 26 * s, 10 * s, 48 * s, logs)
    canvas.rect(x + 30 * s, base - h + 26 * s, 10 * s, 48 * s, logs)


def onion_church(canvas, x, base, s, colour, dome=None, cross=True):
    w = 120 * s
    canvas.rect(x - w / 2, base - 200 * s, w, 200 * s, colour)
    canvas.polygon([(x - w * 0.6, base - 200 * s), (x, base - 250 * s), (x + w * 0.6, base - 200 * s)], colour)
    canvas.rect(x - 24 * s, base - 300 * s, 48 * s, 80 * s, colour)
    d = Path().M(x - 30 * s, base - 300 * s).C(x - 60 * s, base - 330 * s, x - 20 * s, base - 360 * s, x, base - 390 * s).C(
        x + 20 * s, base - 360 * s, x + 60 * s, base - 330 * s, x + 30 * s, base - 300 * s).Z()
    canvas.path(d, fill=dome or colour)
    if cross:
        canvas.line(x, base - 390 * s, x, base - 440 * s, colour, 4 * s)
        canvas.line(x - 14 * s, base - 424 * s, x + 14 * s, base - 424 * s, colour, 4 * s)


def cathedral(canvas, x, base, s, colour, rose="glow"):
    """A Gothic front: two pointed towers, a gable and a rose window."""
    for tx in (-110, 110):
        cx = x + tx * s
        canvas.rect(cx - 50 * s, base - 420 * s, 100 * s, 420 * s, colour)
        canvas.polygon([(cx - 56 * s, base - 420 * s), (cx, base - 600 * s), (cx + 56 * s, base - 420 * s)], colour)
        for px in (-52, 52):
            canvas.polygon([(cx + px * s - 8 * s, base - 420 * s), (cx + px * s, base - 470 * s), (cx + px * s + 8 * s, base - 420 * s)],
                           colour)
        canvas.path(Path().M(cx - 14 * s, base - 300 * s).L(cx - 14 * s, base - 360 * s).Q(cx, base - 390 * s, cx + 14 * s,
                    base - 360 * s).L(cx + 14 * s, base - 300 * s).Z(), fill=rose, fill_opacity=0.7)
    canvas.rect(x - 62 * s, base - 330 * s, 124 * s, 330 * s, colour)
    canvas.polygon([(x - 66 * s, base - 330 * s), (x, base - 420 * s), (x + 66 * s, base - 330 * s)], colour)
    canvas.circle(x, base - 250 * s, 40 * s, rose)
    for a in range(0, 360, 45):
        r = math.radians(a)
        canvas.line(x, base - 250 * s, x + math.cos(r) * 40 * s, base - 250 * s + math.sin(r) * 40 * s, colour, 3 * s)
    canvas.path(Path().M(x - 34 * s, base).L(x - 34 * s, base - 100 * s).Q(x, base - 160 * s, x + 34 * s, base - 100 * s)
                .L(x + 34 * s, base).Z(), fill=mix(canvas.c(colour), "#000000", 0.4))


def gompa(canvas, x, base, s, wall="light", band="accent", roof="near"):
    """A mountain monastery: stepped white walls with a dark red band and gilded roofs."""
    for i, (w, h) in enumerate(((300, 90), (230, 80), (150, 70))):
        y = base - sum(hh for _, hh in ((300, 90), (230, 80), (150, 70))[:i]) * s
        canvas.polygon([(x - w / 2 * s, y), (x - w / 2 * s * 0.94, y - h * s), (x + w / 2 * s * 0.94, y - h * s),
                        (x + w / 2 * s, y)], wall)
        canvas.rect(x - w / 2 * s * 0.94, y - h * s, w * s * 0.94, 14 * s, band)
        for k in range(int(w / 40)):
            canvas.rect(x - w / 2 * s + (k + 0.6) * 40 * s, y - h * s + 30 * s, 12 * s, 22 * s, roof, fill_opacity=0.8)
    top = base - 240 * s
    canvas.polygon([(x - 90 * s, top), (x, top - 40 * s), (x + 90 * s, top)], roof)
    canvas.rect(x - 6 * s, top - 80 * s, 12 * s, 42 * s, roof)
    canvas.circle(x, top - 84 * s, 10 * s, "glow")


def spire(canvas, x, base, s, colour, gilded="glow"):
    """A slender needle spire over a pillared block (a northern capital's skyline)."""
    canvas.rect(x - 70 * s, base - 120 * s, 140 * s, 120 * s, colour)
    canvas.rect(x - 40 * s, base - 190 * s, 80 * s, 70 * s, colour)
    canvas.path(Path().M(x - 40 * s, base - 190 * s).Q(x, base - 250 * s, x + 40 * s, base - 190 * s).Z(), fill=colour)
    canvas.polygon([(x - 9 * s, base - 240 * s), (x, base - 520 * s), (x + 9 * s, base - 240 * s)], gilded)
    canvas.circle(x, base - 260 * s, 10 * s, gilded)


def windmill(canvas, x, base, s, colour, window="glow", sail=None, angle=18):
    canvas.polygon([(x - 60 * s, base), (x - 38 * s, base - 230 * s), (x + 38 * s, base - 230 * s), (x + 60 * s, base)], colour)
    canvas.polygon([(x - 48 * s, base - 230 * s), (x, base - 290 * s), (x + 48 * s, base - 230 * s)], colour)
    canvas.rect(x - 14 * s, base - 160 * s, 28 * s, 34 * s, window)
    hub = (x, base - 240 * s)
    for k in range(4):
        a = math.radians(angle + k * 90)
        ex, ey = hub[0] + math.cos(a) * 200 * s, hub[1] + math.sin(a) * 200 * s
        nx, ny = -math.sin(a) * 26 * s, math.cos(a) * 26 * s
        canvas.line(hub[0], hub[1], ex, ey, colour, 6 * s)
        canvas.polygon([(hub[0] + math.cos(a) * 50 * s, hub[1] + math.sin(a) * 50 * s), (ex, ey), (ex + nx, ey + ny),
                        (hub[0] + math.cos(a) * 50 * s + nx, hub[1] + math.sin(a) * 50 * s + ny)], sail or colour,
                       fill_opacity=0.85)
    canvas.circle(hub[0], hub[1], 10 * s, colour)


def houses(canvas, x0, x1, base, colour, window="glow", height=(70, 130), lit=0.35, roofs=True):
    """A row of gabled town houses."""
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(60, 110)
        h = rng.uniform(*height)
        canvas.rect(x, base - h, w, h, colour)
        if roofs:
            canvas.polygon([(x - 4, base - h), (x + w / 2, base - h - w * rng.uniform(0.35, 0.6)), (x + w + 4, base - h)], colour)
            if rng.chance(0.5):
                canvas.rect(x + w * 0.7, base - h - w * 0.45, 10, w * 0.3, colour)
        windows(canvas, x + 8, base - h + 12, w - 16, h - 30, max(1, int(w / 30)), max(1, int(h / 36)), window, lit)
        x += w + rng.uniform(-6, 4)


def skyline(canvas, x0, x1, base, colour, window="glow", height=(140, 380), lit=0.3, width=(50, 110)):
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(*width)
        h = rng.uniform(*height)
        canvas.rect(x, base - h, w, h + 20, colour)
        if rng.chance(0.3):
            canvas.rect(x + w * 0.3, base - h - 30, w * 0.4, 30, colour)
            if rng.chance(0.5):
                canvas.line(x + w * 0.5, base - h - 30, x + w * 0.5, base - h - 80, colour, 3)
        windows(canvas, x + 6, base - h + 10, w - 12, h - 20, max(1, int(w / 18)), max(1, int(h / 22)), window, lit,
                size=(0.45, 0.4))
        x += w + rng.uniform(2, 14)


def panel_blocks(canvas, x0, x1, base, colour, window="glow", lit=0.25):
    """Long five- and nine-storey blocks of a provincial town."""
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(160, 260)
        floors = rng.choice([5, 5, 9])
        h = floors * 22
        canvas.rect(x, base - h, w, h, colour)
        windows(canvas, x + 8, base - h + 8, w - 16, h - 12, int(w / 22), floors, window, lit, size=(0.5, 0.45))
        x += w + rng.uniform(30, 90)


def high_rise(canvas, x, base, s, colour, star="accent", window="glow"):
    """A stepped tower with a needle and a star on top."""
    for w, h, y0 in ((260, 160, 0), (180, 150, 160), (120, 140, 310), (70, 90, 450)):
        canvas.rect(x - w / 2 * s, base - (y0 + h) * s, w * s, h * s + 2, colour)
        windows(canvas, x - w / 2 * s + 8 * s, base - (y0 + h) * s + 10 * s, w * s - 16 * s, h * s - 20 * s,
                int(w / 26), int(h / 26), window, 0.3, size=(0.4, 0.45))
    for side in (-1, 1):
        canvas.rect(x + side * 200 * s - 50 * s, base - 110 * s, 100 * s, 110 * s, colour)
    canvas.polygon([(x - 14 * s, base - 540 * s), (x, base - 660 * s), (x + 14 * s, base - 540 * s)], colour)
    r = 14 * s
    cy = base - 670 * s
    canvas.polygon([(x + r * math.cos(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45),
                     cy + r * math.sin(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45)) for k in range(10)], star)


def station(canvas, x, base, s, colour, window="glow", clock="light"):
    """A railway station: a long hall, a clock tower, lit arched windows."""
    canvas.rect(x - 260 * s, base - 150 * s, 520 * s, 150 * s, colour)
    canvas.polygon([(x - 270 * s, base - 150 * s), (x - 240 * s, base - 190 * s), (x + 240 * s, base - 190 * s),
                    (x + 270 * s, base - 150 * s)], colour)
    canvas.rect(x - 50 * s, base - 330 * s, 100 * s, 200 * s, colour)
    canvas.polygon([(x - 60 * s, base - 330 * s), (x, base - 400 * s), (x + 60 * s, base - 330 * s)], colour)
    canvas.circle(x, base - 280 * s, 30 * s, clock)
    canvas.line(x, base - 280 * s, x, base - 300 * s, colour, 4 * s)
    canvas.line(x, base - 280 * s, x + 14 * s, base - 274 * s, colour, 4 * s)
    for k in range(-4, 5):
        if k == 0:
            continue
        wx = x + k * 52 * s
        canvas.path(Path().M(wx - 16 * s, base - 30 * s).L(wx - 16 * s, base - 100 * s).A(16 * s, 16 * s, 0, 0, 1, wx + 16 * s,
                    base - 100 * s).L(wx + 16 * s, base - 30 * s).Z(), fill=window, fill_opacity=0.85)


def watchtower(canvas, x, base, s, colour, lamp="glow", beam=None, beam_to=None):
    """A prison camp's tower on stilts with a searchlight."""
    for dx in (-40, 40):
        canvas.line(x + dx * s, base, x + dx * 0.5 * s, base - 260 * s, colour, 8 * s)
    canvas.line(x - 40 * s, base - 80 * s, x + 30 * s, base - 170 * s, colour, 5 * s)
    canvas.line(x + 40 * s, base - 80 * s, x - 30 * s, base - 170 * s, colour, 5 * s)
    canvas.rect(x - 50 * s, base - 330 * s, 100 * s, 70 * s, colour)
    canvas.polygon([(x - 64 * s, base - 330 * s), (x, base - 370 * s), (x + 64 * s, base - 330 * s)], colour)
    canvas.rect(x - 36 * s, base - 318 * s, 72 * s, 24 * s, lamp, fill_opacity=0.9)
    if beam:
        bx, by = beam_to
        beam_cone(canvas, x, base - 306 * s, bx, by, 90, beam)


def beam_cone(canvas, x, y, tx, ty, spread, colour, opacity=0.35):
    """A searchlight or headlight beam from (x, y) widening toward (tx, ty)."""
    dx, dy = tx - x, ty - y
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * spread, dx / length * spread
    fill = canvas.linear([(0, colour, opacity), (1, colour, 0)], x, y, tx, ty)
    canvas.polygon([(x, y), (tx + nx, ty + ny), (tx - nx, ty - ny)], fill)


def fence(canvas, x0, x1, base, h, colour, wire=True, post_step=70):
    d = Path()
    x = x0
    while x <= x1:
        d.M(x, base).L(x, base - h)
        x += post_step
    for k in range(4):
        y = base - h * (0.2 + k * 0.25)
        d.M(x0, y).L(x1, y)
    canvas.path(d, stroke=colour, stroke_width=3)
    if wire:
        # Barbed coils along the top.
        coil = Path()
        x = x0
        while x < x1:
            coil.M(x, base - h).C(x + 6, base - h - 22, x + 20, base - h - 22, x + 18, base - h).C(x + 16, base - h + 8, x + 8,
                                                                                                 base - h + 6, x + 12, base - h - 4)
            x += 18
        canvas.path(coil, stroke=colour, stroke_width=2)


def tents(canvas, shapes, colour, light=None):
    for x, base, w in shapes:
        canvas.polygon([(x - w / 2, base), (x, base - w * 0.7), (x + w / 2, base)], colour)
        canvas.line(x, base - w * 0.7, x, base - w * 0.95, colour, 3)
        canvas.polygon([(x, base - w * 0.95), (x + w * 0.22, base - w * 0.88), (x, base - w * 0.82)], light or colour)
        canvas.polygon([(x - w * 0.08, base), (x, base - w * 0.3), (x + w * 0.08, base)], "#000000", fill_opacity=0.35)


def trebuchet(canvas, x, base, s, colour, throw=None):
    """A siege engine: a frame with a long arm and a counterweight."""
    canvas.polygon([(x - 90 * s, base), (x - 10 * s, base - 160 * s), (x + 10 * s, base - 160 * s), (x + 90 * s, base),
                    (x + 74 * s, base), (x, base - 140 * s), (x - 74 * s, base)], colour)
    canvas.rect(x - 110 * s, base - 16 * s, 220 * s, 16 * s, colour)
    canvas.line(x - 150 * s, base - 260 * s, x + 90 * s, base - 110 * s, colour, 10 * s)
    canvas.rect(x + 70 * s, base - 110 * s, 50 * s, 50 * s, colour)
    canvas.line(x - 150 * s, base - 260 * s, x - 170 * s, base - 200 * s, colour, 3 * s)
    if throw:
        canvas.circle(throw[0], throw[1], 12 * s, colour)


def chimney(canvas, x, base, s, colour, smoke="mist"):
    canvas.polygon([(x - 22 * s, base), (x - 14 * s, base - 300 * s), (x + 14 * s, base - 300 * s), (x + 22 * s, base)], colour)
    canvas.rect(x - 18 * s, base - 300 * s, 36 * s, 14 * s, colour)
    rng = canvas.rng
    for k in range(6):
        canvas.circle(x + k * 28 * s + rng.uniform(-6, 6), base - 330 * s - k * 26 * s, (22 + k * 9) * s, smoke,
                      fill_opacity=0.5 - k * 0.06)


def barracks(canvas, x0, x1, base, colour, marks=None):
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(150, 220)
        canvas.rect(x, base - 60, w, 60, colour)
        canvas.polygon([(x - 6, base - 60), (x + w / 2, base - 92), (x + w + 6, base - 60)], colour)
        if marks:
            for k in range(3):
                mx = x + 20 + k * (w - 40) / 3
                canvas.path(Path().M(mx, base - 36).L(mx + 20, base - 20).M(mx + 20, base - 36).L(mx, base - 20), stroke=marks,
                            stroke_width=3, stroke_linecap="round")
        x += w + rng.uniform(30, 60)


def columns_front(canvas, x, base, s, colour, dome=False):
    """A classical front: steps, a row of columns, a pediment (an institute, a sanatorium)."""
    w = 420 * s
    canvas.rect(x - w / 2 - 20 * s, base - 20 * s, w + 40 * s, 20 * s, colour)
    canvas.rect(x - w / 2, base - 200 * s, w, 24 * s, colour)
    canvas.polygon([(x - w / 2 - 10 * s, base - 200 * s), (x, base - 280 * s), (x + w / 2 + 10 * s, base - 200 * s)], colour)
    canvas.rect(x - w / 2, base - 180 * s, w, 160 * s, mix(canvas.c(colour), "#000000", 0.35))
    for k in range(8):
        cx = x - w / 2 + 20 * s + k * (w - 40 * s) / 7
        canvas.rect(cx - 9 * s, base - 178 * s, 18 * s, 158 * s, colour)
    for side in (-1, 1):
        canvas.rect(x + side * (w / 2 + 110 * s) - 110 * s, base - 160 * s, 220 * s, 160 * s, colour)
    if dome:
        canvas.path(Path().M(x - 70 * s, base - 280 * s).Q(x, base - 380 * s, x + 70 * s, base - 280 * s).Z(), fill=colour)
        canvas.line(x, base - 340 * s, x, base - 390 * s, colour, 4 * s)


def ziggurat(canvas, x, base, s, colour, glow="glow", broken=True):
    for i in range(5):
        w = (420 - i * 70) * s
        h = 56 * s
        y = base - i * h
        left = x - w / 2 + (12 * s if broken and i == 3 else 0)
        canvas.rect(left, y - h, w - (30 * s if broken and i == 2 else 0), h + 1, colour)
        canvas.rect(left + 10 * s, y - h * 0.55, w - 20 * s - (30 * s if broken and i == 2 else 0), 4 * s, glow, fill_opacity=0.55)
    canvas.rect(x - 22 * s, base - 5 * 56 * s - 60 * s, 44 * s, 60 * s, colour)
    canvas.path(Path().M(x - 14 * s, base).L(x - 14 * s, base - 50 * s).A(14 * s, 14 * s, 0, 0, 1, x + 14 * s, base - 50 * s)
                .L(x + 14 * s, base).Z(), fill=glow)


def obelisk(canvas, x, base, s, colour, glow=None):
    canvas.polygon([(x - 20 * s, base), (x - 14 * s, base - 220 * s), (x, base - 250 * s), (x + 14 * s, base - 220 * s),
                    (x + 20 * s, base)], colour)
    if glow:
        for k in range(4):
            canvas.rect(x - 4 * s, base - (60 + k * 40) * s, 8 * s, 18 * s, glow, fill_opacity=0.8)


def dome(canvas, cx, base, rx, ry, colour="glow", opacity=0.14):
    """A transparent dome: a faint fill, a bright rim and a few highlight arcs."""
    d = Path().M(cx - rx, base).A(rx, ry, 0, 0, 1, cx + rx, base).Z()
    canvas.path(d, fill=colour, fill_opacity=opacity)
    canvas.path(Path().M(cx - rx, base).A(rx, ry, 0, 0, 1, cx + rx, base), stroke=colour, stroke_width=4, stroke_opacity=0.8)
    for t in (0.78, 0.55):
        canvas.path(Path().M(cx - rx * t, base).A(rx * t, ry, 0, 0, 1, cx + rx * t, base), stroke=colour, stroke_width=2,
                    stroke_opacity=0.3)
    canvas.path(Path().M(cx - rx * 0.7, base - ry * 0.55).A(rx * 0.85, ry * 0.9, 0, 0, 1, cx - rx * 0.15, base - ry * 0.95),
                stroke="#FFFFFF", stroke_width=10, stroke_opacity=0.35, stroke_linecap="round")


def crane(canvas, x, base, s, colour, facing=1):
    """A harbour crane: a lattice tower with a jib."""
    canvas.polygon([(x - 26 * s, base), (x - 12 * s, base - 260 * s), (x + 12 * s, base - 260 * s), (x + 26 * s, base)], colour)
    canvas.rect(x - 30 * s, base - 290 * s, 60 * s, 36 * s, colour)
    jx = x + facing * 260 * s
    canvas.polygon([(x, base - 296 * s), (jx, base - 250 * s), (jx, base - 240 * s), (x, base - 270 * s)], colour)
    canvas.line(x, base - 330 * s, jx, base - 250 * s, colour, 3 * s)
    canvas.line(x, base - 330 * s, x, base - 290 * s, colour, 4 * s)
    canvas.line(jx - facing * 20 * s, base - 245 * s, jx - facing * 20 * s, base - 150 * s, colour, 2 * s)
    canvas.rect(jx - facing * 20 * s - 8 * s, base - 150 * s, 16 * s, 12 * s, colour)


def warehouse(canvas, x, base, w, h, colour, window="glow"):
    canvas.rect(x, base - h, w, h, colour)
    canvas.polygon([(x - 6, base - h), (x + w * 0.5, base - h - h * 0.35), (x + w + 6, base - h)], colour)
    windows(canvas, x + 10, base - h + 10, w - 20, h * 0.4, int(w / 40), 1, window, 0.6)


def lamp(canvas, x, base, h, colour, light="glow", cone=True):
    canvas.line(x, base, x, base - h, colour, 6)
    canvas.path(Path().M(x, base - h).Q(x + 10, base - h - 24, x + 40, base - h - 20), stroke=colour, stroke_width=5)
    canvas.polygon([(x + 28, base - h - 18), (x + 52, base - h - 18), (x + 46, base - h - 4), (x + 34, base - h - 4)], colour)
    canvas.circle(x + 40, base - h - 2, 7, light)
    halo(canvas, x + 40, base - h, 120, light, 0.45)
    if cone:
        canvas.polygon([(x + 32, base - h), (x + 48, base - h), (x + 130, base), (x - 50, base)],
                       canvas.linear([(0, light, 0.3), (1, light, 0)], 0, base - h, 0, base))


def graves(canvas, shapes, colour):
    for x, base, s, kind in shapes:
        if kind == "cross":
            canvas.rect(x - 5 * s, base - 90 * s, 10 * s, 90 * s, colour)
            canvas.rect(x - 26 * s, base - 70 * s, 52 * s, 9 * s, colour)
        elif kind == "stone":
            canvas.path(Path().M(x - 26 * s, base).L(x - 26 * s, base - 50 * s).A(26 * s, 26 * s, 0, 0, 1, x + 26 * s, base - 50 * s)
                        .L(x + 26 * s, base).Z(), fill=colour)
        else:
            canvas.ellipse(x, base, 50 * s, 14 * s, colour)


def telegraph(canvas, x0, x1, base0, base1, h0, h1, count, colour):
    """Poles from near (x0) to far (x1), wires sagging between them."""
    poles = []
    for i in range(count):
        t = (i / (count - 1)) ** 0.7
        x = x0 + (x1 - x0) * t
        b = base0 + (base1 - base0) * t
        h = h0 + (h1 - h0) * t
        poles.append((x, b, h))
        canvas.line(x, b, x, b - h, colour, max(1.5, h * 0.03))
        canvas.line(x - h * 0.14, b - h * 0.92, x + h * 0.14, b - h * 0.92, colour, max(1.0, h * 0.02))
    d = Path()
    for (xa, ba, ha), (xb, bb, hb) in zip(poles, poles[1:]):
        for side in (-1, 1):
            ya, yb = ba - ha * 0.92, bb - hb * 0.92
            d.M(xa + side * ha * 0.12, ya).Q((xa + xb) / 2, (ya + yb) / 2 + ha * 0.06, xb + side * hb * 0.12, yb)
    canvas.path(d, stroke=colour, stroke_width=1.5)


def road(canvas, vx, vy, bottom_left, bottom_right, colour, mark="light", dashes=True):
    """A road running to the vanishing point (vx, vy)."""
    y = canvas.height + 10
    canvas.polygon([(vx - 3, vy), (vx + 3, vy), (bottom_right, y), (bottom_left, y)], colour)
    if dashes:
        mid = (bottom_left + bottom_right) / 2
        t = 0.04
        while t < 1:
            t2 = t + 0.03 + t * 0.07
            ya, yb = vy + (y - vy) * t, vy + (y - vy) * min(1, t2)
            xa, xb = vx + (mid - vx) * t, vx + (mid - vx) * min(1, t2)
            w = 1 + 12 * t
            canvas.polygon([(xa - w / 2, ya), (xa + w / 2, ya), (xb + w / 2 * 1.1, yb), (xb - w / 2 * 1.1, yb)], mark,
                           fill_opacity=0.8)
            t = t2 + 0.04 + t * 0.1


def rails(canvas, vx, vy, bottom_left, bottom_right, colour, sleeper=None):
    y = canvas.height + 10
    sleeper = sleeper or colour
    t = 0.02
    while t < 1:
        yy = vy + (y - vy) * t
        xl = vx + (bottom_left - vx) * t
        xr = vx + (bottom_right - vx) * t
        canvas.line(xl - (xr - xl) * 0.1, yy, xr + (xr - xl) * 0.1, yy, sleeper, max(1.0, 10 * t))
        t += 0.02 + t * 0.12
    for bx in (bottom_left, bottom_right):
        canvas.line(vx, vy, bx, y, colour, 5)


def wall_with_window(canvas, x, y, w, h, colour, lower=None):
    """A room's wall filling the picture with a window cut in it."""
    d = Path().poly([(-10, -10), (canvas.width + 10, -10), (canvas.width + 10, canvas.height + 10), (-10, canvas.height + 10)])
    d.poly([(x - w / 2, y - h / 2), (x - w / 2, y + h / 2), (x + w / 2, y + h / 2), (x + w / 2, y - h / 2)])
    canvas.path(d, fill=colour, fill_rule="evenodd")
    if lower:
        canvas.rect(-10, y + h / 2 + 26, canvas.width + 20, canvas.height, lower)


def crypt(canvas, colour, dark, arches=3):
    """A vault seen from inside: a back wall of arched openings leading into darkness."""
    canvas.rect(0, 0, canvas.width, canvas.height, colour)
    span = canvas.width / arches
    for k in range(arches):
        cx = span * (k + 0.5)
        w = span * 0.62
        top = 250
        canvas.path(Path().M(cx - w / 2, 760).L(cx - w / 2, top + w / 2).A(w / 2, w / 2, 0, 0, 1, cx + w / 2, top + w / 2).L(cx + w / 2, 760).Z(),
                    fill=dark)
        canvas.path(Path().M(cx - w / 2 - 18, 760).L(cx - w / 2 - 18, top + w / 2).A(w / 2 + 18, w / 2 + 18, 0, 0, 1, cx + w / 2 + 18,
                    top + w / 2).L(cx + w / 2 + 18, 760), stroke=mix(canvas.c(colour), "#FFFFFF", 0.08), stroke_width=10)
    # Vault ribs over the top.
    for k in range(arches + 1):
        x = span * k
        canvas.path(Path().M(x, 240).Q(x, 60, x + span / 2, 0), stroke=mix(canvas.c(colour), "#000000", 0.25), stroke_width=26)
        canvas.path(Path().M(x, 240).Q(x, 60, x - span / 2, 0), stroke=mix(canvas.c(colour), "#000000", 0.25), stroke_width=26)
    canvas.rect(-10, 760, canvas.width + 20, canvas.height, mix(canvas.c(colour), "#000000", 0.3))


def tunnel(canvas, vx, vy, colour, rings=7, light="glow", outer="ground"):
    """An underground railway tunnel running away to a distant light: rings of lining from
    the lit far end (colour) to the dark mouth (outer)."""
    canvas.rect(0, 0, canvas.width, canvas.height, colour)
    halo(canvas, vx, vy, 220, light, 0.8)
    for k in range(1, rings + 1):
        t = (k / rings) ** 1.7
        w = 60 + t * 1100
        h = 60 + t * 1050
        base = vy + h * 0.42
        shade = mix(canvas.c(colour), canvas.c(outer), t ** 0.6)
        d = Path().poly([(-20, -20), (canvas.width + 20, -20), (canvas.width + 20, canvas.height + 20), (-20, canvas.height + 20)])
        cx = vx
        d.M(cx, base).L(cx - w / 2, base).L(cx - w / 2, base - h * 0.5).A(w / 2, h * 0.5, 0, 0, 1, cx + w / 2, base - h * 0.5).L(
            cx + w / 2, base).Z()
        canvas.path(d, fill=shade, fill_rule="evenodd")
        # Lamps along the lining.
        canvas.circle(vx - w * 0.47, base - h * 0.55, 3 + t * 6, light, fill_opacity=0.8)
        canvas.circle(vx + w * 0.47, base - h * 0.55, 3 + t * 6, light, fill_opacity=0.8)


def barrier(canvas, x, base, length, colour, stripe="accent"):
    """A border gate: a striped boom on a post."""
    canvas.rect(x - 12, base - 110, 24, 110, colour)
    canvas.rect(x, base - 104, length, 18, "light")
    for k in range(int(length / 40)):
        if k % 2 == 0:
            canvas.rect(x + k * 40, base - 104, 40, 18, stripe)


def signpost(canvas, x, base, h, colour, board="light", mark=None):
    canvas.rect(x - 6, base - h, 12, h, colour)
    canvas.polygon([(x - 90, base - h), (x + 70, base - h), (x + 100, base - h + 30), (x + 70, base - h + 60), (x - 90, base - h + 60)], board)
    if mark:
        canvas.path(Path().M(x - 20, base - h + 20).Q(x - 20, base - h + 8, x - 4, base - h + 8).Q(x + 12, base - h + 8, x + 12, base - h + 20)
                    .Q(x + 12, base - h + 30, x - 4, base - h + 34).L(x - 4, base - h + 42), stroke=mark, stroke_width=6, stroke_linecap="round")
        canvas.circle(x - 4, base - h + 52, 4, mark)


def drawbridge(canvas, x, base, s, colour, light="glow"):
    """A raised bascule bridge over a river: two leaves up, lamps along the piers."""
    for side in (-1, 1):
        px = x + side * 100 * s
        canvas.rect(px - 30 * s, base - 40 * s, 60 * s, 60 * s, colour)
        # The raised leaf, leaning in over the channel, its tip well apart from the other's.
        canvas.polygon([(x + side * 72 * s, base - 40 * s), (x + side * 94 * s, base - 40 * s), (x + side * 54 * s, base - 250 * s),
                        (x + side * 36 * s, base - 246 * s)], colour)
        canvas.circle(x + side * 46 * s, base - 252 * s, 5 * s, light)
        canvas.rect(x + side * 200 * s - 110 * s, base - 30 * s, 220 * s, 20 * s, colour)
        for k in range(3):
            lx = x + side * (150 + k * 70) * s
            canvas.line(lx, base - 30 * s, lx, base - 70 * s, colour, 3 * s)
            canvas.circle(lx, base - 74 * s, 5 * s, light)
            halo(canvas, lx, base - 74 * s, 30 * s, light, 0.5)


def haystacks(canvas, shapes, colour, shade=None):
    for x, base, w in shapes:
        canvas.path(Path().M(x - w, base).C(x - w, base - w * 1.3, x + w, base - w * 1.3, x + w, base).Z(), fill=colour)
        if shade:
            canvas.path(Path().M(x, base - w * 0.97).C(x + w * 0.7, base - w * 0.9, x + w, base - w * 0.4, x + w, base).L(x + w * 0.3, base).Z(),
                        fill=shade, fill_opacity=0.3)


def tv_tower(canvas, x, base, s, colour, light="glow"):
    canvas.polygon([(x - 30 * s, base), (x - 6 * s, base - 420 * s), (x + 6 * s, base - 420 * s), (x + 30 * s, base)], colour)
    canvas.ellipse(x, base - 330 * s, 30 * s, 14 * s, colour)
    canvas.rect(x - 2 * s, base - 520 * s, 4 * s, 100 * s, colour)
    canvas.circle(x, base - 520 * s, 5 * s, light)


def pillar(canvas, x, base, w, colour):
    """A station's square pillar reaching up out of the picture."""
    canvas.rect(x - w / 2, -20, w, base + 20, colour)
    canvas.rect(x - w / 2 - 14, base - 40, w + 28, 40, colour)


def domes_city(canvas, x0, x1, base, colour, window="glow"):
    """A southern city of domes and slim towers."""
    rng = canvas.rng
    x = x0
    while x < x1:
        w = rng.uniform(70, 140)
        h = rng.uniform(80, 180)
        canvas.rect(x, base - h, w, h + 10, colour)
        kind = rng.randint(0, 2)
        if kind == 0:
            canvas.path(Path().M(x + w * 0.1, base - h).C(x + w * 0.1, base - h - w * 0.7, x + w * 0.9, base - h - w * 0.7, x + w * 0.9,
                        base - h).Z(), fill=colour)
            canvas.line(x + w / 2, base - h - w * 0.5, x + w / 2, base - h - w * 0.75, colour, 3)
        elif kind == 1:
            canvas.rect(x + w * 0.35, base - h - 120, w * 0.3, 120, colour)
            canvas.polygon([(x + w * 0.3, base - h - 120), (x + w * 0.5, base - h - 170), (x + w * 0.7, base - h - 120)], colour)
        windows(canvas, x + 8, base - h + 14, w - 16, h - 24, max(1, int(w / 26)), max(1, int(h / 34)), window, 0.35)
        x += w + rng.uniform(0, 12)


def cloister(canvas, x, base, s, colour, window="glow"):
    """A Romanesque monastery: a long roofed hall with small arched windows and a square bell tower."""
    canvas.rect(x - 260 * s, base - 120 * s, 520 * s, 120 * s, colour)
    canvas.polygon([(x - 272 * s, base - 120 * s), (x - 240 * s, base - 170 * s), (x + 240 * s, base - 170 * s), (x + 272 * s, base - 120 * s)],
                   colour)
    canvas.rect(x + 60 * s, base - 330 * s, 100 * s, 210 * s, colour)
    canvas.polygon([(x + 50 * s, base - 330 * s), (x + 110 * s, base - 390 * s), (x + 170 * s, base - 330 * s)], colour)
    canvas.path(Path().M(x + 92 * s, base - 270 * s).L(x + 92 * s, base - 296 * s).A(18 * s, 18 * s, 0, 0, 1, x + 128 * s, base - 296 * s).L(
        x + 128 * s, base - 270 * s).Z(), fill=mix(canvas.c(colour), "#000000", 0.5))
    rng = canvas.rng
    for k in range(8):
        wx = x - 230 * s + k * 60 * s
        fill = window if rng.chance(0.25) else mix(canvas.c(colour), "#000000", 0.4)
        canvas.path(Path().M(wx, base - 40 * s).L(wx, base - 80 * s).A(10 * s, 10 * s, 0, 0, 1, wx + 20 * s, base - 80 * s).L(wx + 20 * s,
                    base - 40 * s).Z(), fill=fill)
    canvas.line(x - 200 * s, base - 170 * s, x - 200 * s, base - 210 * s, colour, 4 * s)
    canvas.line(x - 214 * s, base - 196 * s, x - 186 * s, base - 196 * s, colour, 4 * s)


def roof(canvas, x, base, w, h, colour, tiles=None):
    """A tiled roof in the foreground, its ridge high in the picture, a chimney at one end."""
    ridge = base - h
    canvas.polygon([(x - w / 2, base + 20), (x - w * 0.3, ridge), (x + w * 0.3, ridge), (x + w / 2, base + 20)], colour)
    canvas.rect(x + w * 0.18, ridge - 90, 50, 100, colour)
    canvas.rect(x + w * 0.18 - 6, ridge - 100, 62, 14, colour)
    if tiles:
        d = Path()
        y = ridge + 30
        while y < base + 20:
            t = (y - ridge) / (base + 20 - ridge)
            x0 = x - w * 0.3 - (w * 0.2) * t
            x1 = x + w * 0.3 + (w * 0.2) * t
            xx = x0
            d.M(x0, y)
            while xx < x1:
                d.Q(xx + 20, y + 16, xx + 40, y)
                xx += 40
            y += 34
        canvas.path(d, stroke=tiles, stroke_width=3, stroke_opacity=0.7)
