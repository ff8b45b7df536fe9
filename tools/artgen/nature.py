"""Skies, lights, land, water, weather and plants: the layers a scene is built on.

Every function draws into a Canvas (svgkit); colours are palette keys or "#RRGGBB";
coordinates are the picture's own (880 x 1100 for a background).
"""

import math

from svgkit import Path, circle_points, mix

LEFT, RIGHT = -40, 920


def _bottom(canvas):
    return canvas.height + 10


def sky(canvas, kind="night", stops=None):
    colours = stops or canvas.pal["sky_" + kind]
    n = len(colours) - 1
    fill = canvas.linear([(i / n, c) for i, c in enumerate(colours)], 0, 0, 0, canvas.height * 0.68)
    canvas.rect(0, 0, canvas.width, canvas.height, fill)


def halo(canvas, x, y, r, colour="glow", opacity=0.55):
    fill = canvas.radial([(0, colour, opacity), (0.35, colour, opacity * 0.45), (1, colour, 0)], x, y, r)
    canvas.circle(x, y, r, fill)


def sun(canvas, x, y, r, colour="glow", halo_scale=3.2, opacity=0.5):
    halo(canvas, x, y, r * halo_scale, colour, opacity)
    canvas.circle(x, y, r, colour)


def moon(canvas, x, y, r, colour="light", phase="full", halo_scale=3.0):
    halo(canvas, x, y, r * halo_scale, colour, 0.35)
    if phase == "full":
        canvas.circle(x, y, r, colour)
        for dx, dy, rr in ((-0.3, -0.2, 0.22), (0.25, 0.15, 0.16), (-0.05, 0.4, 0.12)):
            canvas.circle(x + dx * r, y + dy * r, rr * r, "#000000", fill_opacity=0.07)
    else:
        # A crescent: the outer arc and an inner arc of a wider ellipse.
        d = Path().M(x, y - r).A(r, r, 0, 1, 0, x, y + r).A(r * 0.55, r, 0, 1, 1, x, y - r).Z()
        canvas.path(d, fill=colour)


def eclipse(canvas, x, y, r, ring="accent", disc="#000000"):
    """A sun that is not there: a dark disc with a thin burning rim."""
    halo(canvas, x, y, r * 3, ring, 0.35)
    canvas.circle(x, y, r * 1.08, ring)
    canvas.circle(x + r * 0.06, y + r * 0.04, r, disc)


def stars(canvas, count, top=0, bottom=600, colour="light", big=0.08):
    rng = canvas.rng
    for _ in range(count):
        x = rng.uniform(8, canvas.width - 8)
        y = rng.uniform(top, bottom)
        r = rng.uniform(0.9, 2.2)
        opacity = rng.uniform(0.35, 0.95) * (1 - 0.5 * (y - top) / max(1, bottom - top))
        if rng.chance(big):
            d = Path().poly([(x, y - r * 4), (x + r, y - r), (x + r * 4, y), (x + r, y + r),
                             (x, y + r * 4), (x - r, y + r), (x - r * 4, y), (x - r, y - r)])
            canvas.path(d, fill=colour, fill_opacity=min(1.0, opacity + 0.2))
        else:
            canvas.circle(x, y, r, colour, fill_opacity=opacity)


def cloud(canvas, x, y, w, colour, opacity=1.0):
    """A flat-bottomed cloud of overlapping puffs, w wide with its base at y."""
    rng = canvas.rng
    h = w * 0.32
    p = Path().M(x - w / 2, y)
    bumps = rng.randint(3, 5)
    xs = [x - w / 2 + w * (i + 1) / (bumps + 1) for i in range(bumps)]
    last = (x - w / 2, y)
    for i, bx in enumerate(xs):
        top = y - h * (0.55 + 0.45 * math.sin(math.pi * (i + 1) / (bumps + 1))) * rng.uniform(0.8, 1.1)
        p.C(last[0], top, bx, top, bx + w / (bumps + 1) * 0.5, y - h * 0.3 * rng.uniform(0.6, 1.0))
        last = (bx + w / (bumps + 1) * 0.5, y - h * 0.3)
    p.C(x + w / 2 - w * 0.05, y - h * 0.5, x + w / 2 + w * 0.04, y - h * 0.1, x + w / 2, y).Z()
    canvas.path(p, fill=colour, fill_opacity=opacity)


def clouds(canvas, count, top, bottom, colour="mist", opacity=0.25, width=(160, 320)):
    rng = canvas.rng
    for _ in range(count):
        cloud(canvas, rng.uniform(0, canvas.width), rng.uniform(top, bottom), rng.uniform(*width),
              colour, opacity * rng.uniform(0.7, 1.2))


def streaks(canvas, count, top, bottom, colour="mist", opacity=0.3):
    """Long thin bands of cloud across a dusk sky."""
    rng = canvas.rng
    for _ in range(count):
        y = rng.uniform(top, bottom)
        x = rng.uniform(-100, canvas.width - 100)
        w = rng.uniform(220, 520)
        h = rng.uniform(6, 16)
        d = Path().M(x, y).C(x + w * 0.3, y - h, x + w * 0.7, y - h, x + w, y).C(
            x + w * 0.7, y + h * 0.4, x + w * 0.3, y + h * 0.4, x, y).Z()
        canvas.path(d, fill=colour, fill_opacity=opacity)


def aurora(canvas, top=120, colours=("glow", "accent"), opacity=0.35):
    rng = canvas.rng
    for i, colour in enumerate(colours):
        base = top + 60 * i
        points = [(x, base + 40 * math.sin(x / 140 + rng.uniform(0, 6))) for x in range(-40, 961, 80)]
        d = Path().smooth(points)
        for x, y in reversed(points):
            d.L(x, y + 150)
        d.Z()
        fill = canvas.linear([(0, colour, 0), (0.3, colour, opacity), (1, colour, 0)], 0, base - 40, 0, base + 190)
        canvas.path(d, fill=fill)


# --- land ------------------------------------------------------------------------------

def ridge_points(canvas, base, amp, rough=0.55, step=20, left=LEFT, right=RIGHT):
    """A jagged skyline by midpoint displacement, from left to right around `base`."""
    rng = canvas.rng
    n = 1
    while (right - left) / n > step:
        n *= 2
    ys = [0.0] * (n + 1)
    ys[0] = rng.uniform(-amp, amp) * 0.5
    ys[n] = rng.uniform(-amp, amp) * 0.5
    size, scale = n, amp
    while size > 1:
        half = size // 2
        for i in range(half, n, size):
            ys[i] = (ys[i - half] + ys[i + half]) / 2 + rng.uniform(-scale, scale)
        size = half
        scale *= rough
    return [(left + (right - left) * i / n, base + ys[i]) for i in range(n + 1)]


def land(canvas, points, colour, smooth=False, opacity=None, bottom=None):
    bottom = bottom or _bottom(canvas)
    d = Path()
    if smooth:
        d.smooth(points)
    else:
        d.poly(points, close=False)
    d.L(points[-1][0], bottom).L(points[0][0], bottom).Z()
    canvas.path(d, fill=colour, fill_opacity=opacity)


def range_(canvas, base, amp, colour, rough=0.55, step=20):
    """A mountain or forest-edge skyline filled down to the bottom."""
    land(canvas, ridge_points(canvas, base, amp, rough, step), colour)


def hills(canvas, base, amp, colour, waves=3, phase=0.0, opacity=None):
    rng = canvas.rng
    shift = rng.uniform(0, math.tau) + phase
    points = [(x, base - amp * (0.5 + 0.5 * math.sin(x / canvas.width * math.pi * waves + shift))
               - amp * 0.25 * math.sin(x / 90 + shift * 2)) for x in range(LEFT, RIGHT + 1, 40)]
    land(canvas, points, colour, smooth=True, opacity=opacity)


def flat(canvas, y, colour, opacity=None):
    canvas.rect(-10, y, canvas.width + 20, canvas.height - y + 10, colour, fill_opacity=opacity)


def peaks(canvas, shapes, colour, snow=None, shade=None):
    """Mountains: shapes are (x, top y, half width); snow caps the upper fifth."""
    rng = canvas.rng
    for x, top, half in shapes:
        base = top + half * 1.5
        left = [(x - half * t, top + (base - top) * t + rng.uniform(-8, 8) * t) for t in (0.25, 0.5, 0.75, 1.0)]
        right = [(x + half * t, top + (base - top) * t + rng.uniform(-8, 8) * t) for t in (0.3, 0.55, 0.8, 1.0)]
        outline = list(reversed(left)) + [(x, top)] + right + [(x + half * 1.4, canvas.height + 10),
                                                               (x - half * 1.4, canvas.height + 10)]
        canvas.polygon(outline, colour)
        if shade:
            canvas.polygon([(x, top)] + right + [(x + half * 1.4, canvas.height + 10),
                                                 (x + half * 0.1, canvas.height + 10)], shade, fill_opacity=0.45)
        if snow:
            cap = (base - top) * 0.3
            k = cap / (base - top)
            canvas.polygon([(x, top), (x + half * k, top + cap), (x + half * k * 0.5, top + cap * 0.8),
                            (x + half * k * 0.1, top + cap * 1.05), (x - half * k * 0.4, top + cap * 0.75),
                            (x - half * k, top + cap)], snow)


def dunes(canvas, base, colour, light=None, count=3, amp=50):
    rng = canvas.rng
    for i in range(count):
        y = base + i * amp * 1.1
        cx = rng.uniform(100, 780)
        w = rng.uniform(500, 800)
        top = y - amp * rng.uniform(0.8, 1.3)
        d = Path().M(cx - w, y + 40).C(cx - w * 0.5, y + 10, cx - w * 0.2, top, cx, top).C(
            cx + w * 0.3, top, cx + w * 0.5, y + 20, cx + w, y + 50).L(cx + w, canvas.height + 10).L(
            cx - w, canvas.height + 10).Z()
        shade = mix(canvas.c(colour), "#000000", 0.12 * i)
        canvas.path(d, fill=shade)
        if light:
            crest = Path().M(cx, top).C(cx + w * 0.3, top, cx + w * 0.5, y + 20, cx + w, y + 50).L(
                cx + w, y + 70).C(cx + w * 0.4, y + 40, cx + w * 0.2, top + 30, cx, top).Z()
            canvas.path(crest, fill=light, fill_opacity=0.35)


def sea(canvas, horizon, colour="sea", light="sea_light", waves=14, opacity=1.0):
    canvas.rect(-10, horizon, canvas.width + 20, canvas.height - horizon + 10,
                canvas.linear([(0, light), (0.35, colour)], 0, horizon, 0, canvas.height), fill_opacity=opacity)
    rng = canvas.rng
    for i in range(waves):
        y = horizon + 8 + (i ** 1.6) * 5
        x = rng.uniform(-60, canvas.width - 60)
        w = 40 + i * 14 + rng.uniform(0, 60)
        canvas.path(Path().M(x, y).Q(x + w / 2, y - 3 - i * 0.4, x + w, y), stroke="light",
                    stroke_width=1.5 + i * 0.25, stroke_opacity=0.35, stroke_linecap="round")


def glitter(canvas, x, top, bottom, colour="glow", width=60):
    """The path of a low sun or moon on water: dashes widening toward the viewer."""
    rng = canvas.rng
    y = top
    i = 0
    while y < bottom:
        w = width * (0.3 + (y - top) / max(1, bottom - top)) * rng.uniform(0.4, 1.0)
        off = rng.uniform(-0.3, 0.3) * w
        canvas.rect(x - w / 2 + off, y, w, 2 + i * 0.35, colour, fill_opacity=0.55)
        y += 7 + i * 1.8
        i += 1


def mirror(canvas, y, height, colour, opacity=0.25):
    """A calm strip of water reflecting the sky's glow."""
    canvas.rect(-10, y, canvas.width + 20, height,
                canvas.linear([(0, colour, opacity), (1, colour, 0)], 0, y, 0, y + height))


def fog(canvas, y, height, colour="mist", opacity=0.45):
    fill = canvas.linear([(0, colour, 0), (0.5, colour, opacity), (1, colour, 0)], 0, y, 0, y + height)
    canvas.rect(-10, y, canvas.width + 20, height, fill)


def rain(canvas, count=140, colour="mist", opacity=0.35, slant=0.25, top=0, bottom=900):
    rng = canvas.rng
    d = Path()
    for _ in range(count):
        x = rng.uniform(-80, canvas.width + 40)
        y = rng.uniform(top, bottom)
        length = rng.uniform(30, 70)
        d.M(x, y).L(x + length * slant, y + length)
    canvas.path(d, stroke=colour, stroke_width=2, stroke_opacity=opacity, stroke_linecap="round")


def snowfall(canvas, count=160, colour="snow", opacity=0.8, top=0, bottom=960):
    rng = canvas.rng
    for _ in range(count):
        canvas.circle(rng.uniform(0, canvas.width), rng.uniform(top, bottom), rng.uniform(1.5, 4.5), colour,
                      fill_opacity=rng.uniform(0.4, opacity))


def embers(canvas, count, x, y, spread, colour="glow", rise=300):
    rng = canvas.rng
    for _ in range(count):
        canvas.circle(x + rng.uniform(-spread, spread), y - rng.uniform(0, rise), rng.uniform(1.5, 3.5),
                      colour, fill_opacity=rng.uniform(0.4, 0.9))


def eyes(canvas, pairs, top, bottom, colour="glow", size=5):
    """Pairs of glowing eyes in a dark wood."""
    rng = canvas.rng
    for _ in range(pairs):
        x = rng.uniform(40, canvas.width - 40)
        y = rng.uniform(top, bottom)
        s = size * rng.uniform(0.7, 1.3)
        for dx in (-s * 1.6, s * 1.6):
            canvas.ellipse(x + dx, y, s, s * 0.55, colour)


# --- plants ----------------------------------------------------------------------------

def pine(canvas, x, base, h, colour, tiers=4):
    w = h * 0.42
    d = Path().M(x, base - h)
    for i in range(tiers):
        t = (i + 1) / tiers
        y = base - h + h * 0.9 * t
        d.L(x + w * t * 0.95, y).L(x + w * t * 0.45, y - h * 0.05)
    d.L(x + w * 0.08, base - h * 0.08).L(x + w * 0.08, base).L(x - w * 0.08, base).L(x - w * 0.08, base - h * 0.08)
    for i in reversed(range(tiers)):
        t = (i + 1) / tiers
        y = base - h + h * 0.9 * t
        d.L(x - w * t * 0.45, y - h * 0.05).L(x - w * t * 0.95, y)
    d.Z()
    canvas.path(d, fill=colour)


def pines(canvas, count, base, heights, colour, left=-20, right=900, jitter=10):
    rng = canvas.rng
    for i in range(count):
        x = left + (right - left) * (i + rng.uniform(0.1, 0.9)) / count
        pine(canvas, x, base + rng.uniform(-jitter, jitter), rng.uniform(*heights), colour)


def forest_edge(canvas, base, height, colour, density=26):
    """A wall of fir tops: a saw-toothed skyline filled to the bottom."""
    rng = canvas.rng
    points = [(-40, base)]
    x = -40
    while x < canvas.width + 40:
        w = canvas.width / density * rng.uniform(0.7, 1.3)
        h = height * rng.uniform(0.55, 1.0)
        points += [(x + w * 0.5, base - h), (x + w, base - h * rng.uniform(0.1, 0.35))]
        x += w
    points.append((canvas.width + 40, base))
    land(canvas, points, colour)


def bare_tree(canvas, x, base, h, colour, lean=0.0, width=None):
    """A leafless tree of forking strokes."""
    rng = canvas.rng
    d = Path()

    def branch(x0, y0, angle, length, thick, depth):
        x1 = x0 + math.sin(angle) * length
        y1 = y0 - math.cos(angle) * length
        d.M(x0, y0).L(x1, y1)
        segments.append((thick, str(Path().M(x0, y0).L(x1, y1))))
        if depth > 0:
            for da in (-rng.uniform(0.3, 0.6), rng.uniform(0.25, 0.55)):
                branch(x1, y1, angle + da, length * rng.uniform(0.6, 0.78), thick * 0.62, depth - 1)

    segments = []
    branch(x, base, lean, h * 0.38, width or h * 0.05, 5)
    for thick, seg in segments:
        canvas.path(seg, stroke=colour, stroke_width=max(1.0, thick), stroke_linecap="round")


def birch(canvas, x, base, h, bark="light", mark="near", leaves=None):
    w = h * 0.035
    canvas.path(Path().M(x - w, base).C(x - w, base - h * 0.5, x - w * 0.4, base - h * 0.8, x - w * 0.2, base - h)
                .L(x + w * 0.2, base - h).C(x + w * 0.5, base - h * 0.8, x + w, base - h * 0.5, x + w, base).Z(), fill=bark)
    rng = canvas.rng
    for i in range(int(h / 40)):
        y = base - h * 0.08 - i * 36 * rng.uniform(0.8, 1.2)
        canvas.rect(x - w * rng.uniform(0.2, 1.0), y, w * rng.uniform(0.6, 1.2), 4, mark)
    if leaves:
        for _ in range(7):
            canvas.ellipse(x + rng.uniform(-h * 0.2, h * 0.2), base - h * rng.uniform(0.65, 1.0),
                           h * rng.uniform(0.06, 0.12), h * rng.uniform(0.04, 0.08), leaves, fill_opacity=0.9)


def round_tree(canvas, x, base, h, colour, trunk=None, blossom=None):
    rng = canvas.rng
    canvas.rect(x - h * 0.04, base - h * 0.45, h * 0.08, h * 0.45, trunk or colour)
    for _ in range(6):
        canvas.circle(x + rng.uniform(-h * 0.22, h * 0.22), base - h * rng.uniform(0.55, 0.85), h * rng.uniform(0.16, 0.24),
                      colour)
    if blossom:
        for _ in range(16):
            canvas.circle(x + rng.uniform(-h * 0.3, h * 0.3), base - h * rng.uniform(0.45, 0.95), h * 0.02, blossom)


def palm(canvas, x, base, h, colour, lean=0.25):
    top_x = x + h * lean
    top_y = base - h
    canvas.path(Path().M(x - h * 0.03, base).Q(x + h * lean * 0.1, base - h * 0.6, top_x - h * 0.012, top_y)
                .L(top_x + h * 0.012, top_y).Q(x + h * lean * 0.2, base - h * 0.6, x + h * 0.03, base).Z(), fill=colour)
    for angle in (-160, -125, -90, -55, -20, 10, 200):
        a = math.radians(angle)
        ex = top_x + math.cos(a) * h * 0.42
        ey = top_y + math.sin(a) * h * 0.28 + h * 0.12
        mx = top_x + math.cos(a) * h * 0.22
        my = top_y + math.sin(a) * h * 0.22 - h * 0.04
        canvas.path(Path().M(top_x, top_y).Q(mx, my - h * 0.05, ex, ey).Q(mx, my + h * 0.05, top_x, top_y).Z(), fill=colour)


def reeds(canvas, count, base, height, colour, left=0, right=880):
    rng = canvas.rng
    d = Path()
    for _ in range(count):
        x = rng.uniform(left, right)
        h = height * rng.uniform(0.5, 1.0)
        bend = rng.uniform(-0.25, 0.25) * h
        d.M(x, base).Q(x + bend * 0.3, base - h * 0.6, x + bend, base - h)
    canvas.path(d, stroke=colour, stroke_width=3, stroke_linecap="round")
    for _ in range(count // 5):
        x = rng.uniform(left, right)
        h = height * rng.uniform(0.7, 1.0)
        canvas.rect(x - 3, base - h, 6, h * 0.16, colour)
        canvas.line(x, base - h * 0.84, x, base, colour, 2)


def grass(canvas, count, base, height, colour, left=-10, right=890, spread=30):
    rng = canvas.rng
    d = Path()
    for _ in range(count):
        x = rng.uniform(left, right)
        y = base + rng.uniform(0, spread)
        h = height * rng.uniform(0.4, 1.0)
        d.M(x - 3, y).L(x + rng.uniform(-8, 8), y - h).L(x + 3, y).Z()
    canvas.path(d, fill=colour)


def cane_field(canvas, base, height, colour, light=None):
    rng = canvas.rng
    for i in range(46):
        x = -10 + i * 20 + rng.uniform(-6, 6)
        h = height * rng.uniform(0.7, 1.0)
        canvas.rect(x, base - h, 5, h, colour)
        for _ in range(2):
            y = base - h * rng.uniform(0.6, 1.0)
            canvas.path(Path().M(x + 2, y).Q(x + 22, y - 16, x + 38 * rng.choice([-1, 1]), y + 10), stroke=light or colour,
                        stroke_width=3, stroke_linecap="round")


def flowers(canvas, count, top, bottom, colours, left=0, right=880, size=5):
    rng = canvas.rng
    for _ in range(count):
        canvas.circle(rng.uniform(left, right), rng.uniform(top, bottom), size * rng.uniform(0.6, 1.3),
                      rng.choice(colours), fill_opacity=0.9)


def arc_points(cx, cy, r, start, end, steps=24):
    return circle_points(cx, cy, r, start, end, steps)


def cactus(canvas, x, base, h, colour):
    w = h * 0.14
    canvas.rect(x - w / 2, base - h, w, h, colour, rx=w / 2)
    for side, y0, arm in ((-1, 0.55, 0.3), (1, 0.4, 0.35)):
        ax = x + side * w * 1.6
        canvas.rect(min(x, ax) - (w / 2 if side < 0 else 0), base - h * y0, abs(ax - x) + w / 2, w * 0.8, colour, rx=w * 0.4)
        canvas.rect(ax - w * 0.4, base - h * (y0 + arm), w * 0.8, h * arm + w * 0.8, colour, rx=w * 0.4)


def iceberg(canvas, x, waterline, w, colour="snow", shade="far"):
    canvas.polygon([(x - w / 2, waterline), (x - w * 0.3, waterline - w * 0.3), (x - w * 0.1, waterline - w * 0.26),
                    (x + w * 0.05, waterline - w * 0.5), (x + w * 0.3, waterline - w * 0.22), (x + w / 2, waterline)], colour)
    canvas.polygon([(x + w * 0.05, waterline - w * 0.5), (x + w * 0.3, waterline - w * 0.22), (x + w / 2, waterline),
                    (x + w * 0.1, waterline)], shade, fill_opacity=0.5)


def footprints(canvas, points, colour, size=8, opacity=0.7):
    for k, (x, y) in enumerate(points):
        side = -1 if k % 2 else 1
        canvas.ellipse(x + side * size, y, size * 0.5, size * 0.9, colour, fill_opacity=opacity)


def lightning(canvas, x, top, bottom, colour="light", width=5):
    rng = canvas.rng
    points = [(x, top)]
    y = top
    while y < bottom:
        y += rng.uniform(30, 60)
        x += rng.uniform(-40, 40)
        points.append((x, min(y, bottom)))
    d = Path().poly(points, close=False)
    halo(canvas, points[0][0], (top + bottom) / 2, (bottom - top) * 0.7, colour, 0.25)
    canvas.path(d, stroke=colour, stroke_width=width, stroke_linejoin="round")


def floating_rock(canvas, x, y, w, colour, top_colour=None):
    """An island of rock hanging in the sky, its underside tapering to a point."""
    rng = canvas.rng
    points = [(x - w / 2, y)]
    for k in range(1, 8):
        t = k / 8
        points.append((x - w / 2 + w * t, y + math.sin(math.pi * t) * w * 0.55 * rng.uniform(0.7, 1.1)))
    points.append((x + w / 2, y))
    canvas.polygon(points, colour)
    canvas.rect(x - w / 2 - 6, y - 10, w + 12, 14, top_colour or colour, rx=7)


def signal(canvas, x, y, colour="glow", rings=4, spread=60, opacity=0.6):
    """Rings of a signal spreading from a point."""
    for k in range(rings):
        r = spread * (k + 1)
        canvas.path(Path().M(x - r, y).A(r, r * 0.9, 0, 0, 1, x + r, y), stroke=colour, stroke_width=4,
                    stroke_opacity=opacity * (1 - k / rings), stroke_linecap="round")


def cracks(canvas, top, bottom, colour, opacity=0.45):
    """The polygon cracks of a dry salt or mud flat, smaller toward the horizon."""
    rng = canvas.rng
    d = Path()
    y = top
    while y < bottom:
        t = (y - top) / max(1, bottom - top)
        cell = 40 + 160 * t
        x = rng.uniform(-cell, 0)
        while x < canvas.width + cell:
            d.M(x, y).L(x + cell * rng.uniform(0.4, 0.6), y + cell * 0.12 * rng.uniform(-1, 1)).L(x + cell, y)
            d.M(x + cell * 0.5, y).L(x + cell * rng.uniform(0.4, 0.6), y + cell * 0.25)
            x += cell
        y += cell * 0.25
    canvas.path(d, stroke=colour, stroke_width=2, stroke_opacity=opacity, stroke_linejoin="round")


def planks(canvas, top, bottom, colour, opacity=0.5):
    """Floor boards seen from above the quay: lines closing in toward the horizon."""
    d = Path()
    y = top
    gap = 10.0
    while y < bottom:
        d.M(-10, y).L(canvas.width + 10, y)
        y += gap
        gap *= 1.35
    canvas.path(d, stroke=colour, stroke_width=2, stroke_opacity=opacity)


def halfdome_shade(canvas, cx, base, rx, ry, colour, opacity):
    """The darkness under a dome: the half-ellipse filled, for the town inside it."""
    canvas.path(Path().M(cx - rx, base).A(rx, ry, 0, 0, 1, cx + rx, base).Z(), fill=colour, fill_opacity=opacity)


def mesas(canvas, base, colour, shade=None):
    """Flat-topped buttes of the desert, in two rows."""
    rng = canvas.rng
    for row, (y, tone) in enumerate(((base - 10, 0.35), (base, 0.0))):
        x = -60 + rng.uniform(0, 80)
        while x < canvas.width + 60:
            w = rng.uniform(120, 260)
            h = rng.uniform(80, 200) * (0.7 if row == 0 else 1)
            top = y - h
            colour_ = mix(canvas.c(colour), canvas.c("far"), tone)
            canvas.polygon([(x, y), (x + w * 0.12, top + h * 0.35), (x + w * 0.16, top), (x + w * 0.84, top),
                            (x + w * 0.88, top + h * 0.3), (x + w, y)], colour_)
            if shade:
                canvas.polygon([(x + w * 0.6, top), (x + w * 0.84, top), (x + w * 0.88, top + h * 0.3), (x + w, y), (x + w * 0.55, y)],
                               shade, fill_opacity=0.35)
            x += w + rng.uniform(40, 160)
