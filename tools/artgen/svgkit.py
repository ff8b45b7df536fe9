"""The drawing surface the generator writes into: an SVG document, colours and a seeded
random source.

Everything written keeps to what the game's SVG rasteriser draws: paths and the basic
shapes, flat fills and strokes, linear and radial gradients (with stop opacity), group
transforms and opacity. No text, clip paths, masks, filters or <use>.

Numbers are written with at most one decimal and the random source is our own, so the
same description always gives the same bytes on every machine and Python version.
"""

import math
import zlib


def num(value):
    """A coordinate as written: at most one decimal, no trailing zero, no negative zero."""
    rounded = round(value * 10) / 10
    if rounded == 0:
        return "0"
    if rounded == int(rounded):
        return str(int(rounded))
    return "%.1f" % rounded


def frac(value, digits=2):
    """An opacity or gradient offset: at most `digits` decimals."""
    text = ("%%.%df" % digits) % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


# --- colours ---------------------------------------------------------------------------

def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02X%02X%02X" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def luminance(colour):
    """Relative luminance as contrast ratios count it."""
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb(colour)
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


# --- random source ---------------------------------------------------------------------

class Rng:
    """xorshift32 seeded from a name: fixed output for a given name, on every platform."""

    def __init__(self, name):
        self.state = (zlib.crc32(name.encode("utf-8")) or 0x9E3779B9) & 0xFFFFFFFF

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state

    def random(self):
        return self.next() / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + int(self.random() * (b - a + 1))

    def choice(self, items):
        return items[int(self.random() * len(items))]

    def chance(self, p):
        return self.random() < p


# --- paths -----------------------------------------------------------------------------

class Path:
    """Path data built command by command (absolute coordinates)."""

    def __init__(self):
        self.parts = []

    def M(self, x, y):
        self.parts.append("M%s %s" % (num(x), num(y)))
        return self

    def L(self, x, y):
        self.parts.append("L%s %s" % (num(x), num(y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.parts.append("C%s %s %s %s %s %s" % tuple(num(v) for v in (x1, y1, x2, y2, x, y)))
        return self

    def Q(self, x1, y1, x, y):
        self.parts.append("Q%s %s %s %s" % tuple(num(v) for v in (x1, y1, x, y)))
        return self

    def A(self, rx, ry, rotation, large, sweep, x, y):
        self.parts.append("A%s %s %s %d %d %s %s" % (num(rx), num(ry), num(rotation), large, sweep, num(x), num(y)))
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def poly(self, points, close=True):
        for i, (x, y) in enumerate(points):
            if i == 0:
                self.M(x, y)
            else:
                self.L(x, y)
        if close:
            self.Z()
        return self

    def smooth(self, points, close=False, tension=1.0):
        """A Catmull-Rom curve through the points, as cubic Beziers."""
        if not points:
            return self
        self.M(*points[0]) if not self.parts or self.parts[-1] == "Z" else self.L(*points[0])
        n = len(points)
        for i in range(n - 1):
            p0 = points[i - 1] if i > 0 else points[i]
            p1 = points[i]
            p2 = points[i + 1]
            p3 = points[i + 2] if i + 2 < n else p2
            k = tension / 6
            self.C(p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k,
                   p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k, p2[0], p2[1])
        if close:
            self.Z()
        return self

    def __str__(self):
        return " ".join(self.parts)


def circle_points(cx, cy, r, start, end, steps):
    """Points along a circle from angle start to end (degrees, 0 = right, clockwise on screen)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# --- the document ----------------------------------------------------------------------

def _attrs(attributes):
    out = []
    for key, value in attributes.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = frac(value) if "opacity" in key else num(value)
        out.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), value))
    return (" " + " ".join(out)) if out else ""


class Canvas:
    """One SVG picture: its shapes in drawing order, its gradients, its palette and its
    random source (seeded by the picture's name)."""

    def __init__(self, name, width, height, palette, comment):
        self.name = name
        self.width = width
        self.height = height
        self.pal = palette
        self.rng = Rng(name)
        self.comment = comment
        self.defs = []
        self.body = []
        self.depth = 1
        self.gradients = 0

    def c(self, colour):
        """A palette key or a "#RRGGBB" colour, as "#RRGGBB"."""
        if colour is None or colour == "none" or colour.startswith("#") or colour.startswith("url("):
            return colour
        return self.pal[colour]

    def _emit(self, text):
        self.body.append("  " * self.depth + text)

    def shape(self, tag, **attributes):
        for key in ("fill", "stroke"):
            if key in attributes:
                attributes[key] = self.c(attributes[key])
        self._emit("<%s%s/>" % (tag, _attrs(attributes)))

    def path(self, d, fill="none", **attributes):
        self.shape("path", d=str(d), fill=fill, **attributes)

    def rect(self, x, y, w, h, fill, **attributes):
        self.shape("rect", x=num(x), y=num(y), width=num(w), height=num(h), fill=fill, **attributes)

    def circle(self, cx, cy, r, fill, **attributes):
        self.shape("circle", cx=num(cx), cy=num(cy), r=num(r), fill=fill, **attributes)

    def ellipse(self, cx, cy, rx, ry, fill, **attributes):
        self.shape("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), fill=fill, **attributes)

    def polygon(self, points, fill, **attributes):
        self.shape("polygon", points=pts(points), fill=fill, **attributes)

    def line(self, x1, y1, x2, y2, stroke, width, **attributes):
        self.shape("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), stroke=stroke,
                   stroke_width=num(width), **attributes)

    def open_group(self, transform=None, opacity=None, **attributes):
        if opacity is not None:
            attributes["opacity"] = frac(opacity)
        self._emit("<g%s>" % _attrs(dict(transform=transform, **attributes)))
        self.depth += 1

    def close_group(self):
        self.depth -= 1
        self._emit("</g>")

    def group(self, transform=None, opacity=None, **attributes):
        canvas = self

        class _Group:
            def __enter__(self):
                canvas.open_group(transform, opacity, **attributes)
                return canvas

            def __exit__(self, *exc):
                canvas.close_group()
                return False

        return _Group()

    def _gradient(self, tag, geometry, stops):
        self.gradients += 1
        gid = "g%d" % self.gradients
        lines = ['<%s id="%s" gradientUnits="userSpaceOnUse"%s>' % (tag, gid, _attrs(geometry))]
        for offset, colour, *rest in stops:
            opacity = rest[0] if rest else 1
            extra = "" if opacity == 1 else ' stop-opacity="%s"' % frac(opacity)
            lines.append('  <stop offset="%s" stop-color="%s"%s/>' % (frac(offset, 3), self.c(colour), extra))
        lines.append("</%s>" % tag)
        self.defs.extend(lines)
        return "url(#%s)" % gid

    def linear(self, stops, x1, y1, x2, y2):
        """A gradient along the line (user space); stops are (offset, colour[, opacity])."""
        return self._gradient("linearGradient", dict(x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2)), stops)

    def radial(self, stops, cx, cy, r):
        return self._gradient("radialGradient", dict(cx=num(cx), cy=num(cy), r=num(r)), stops)

    def svg(self):
        head = ['<?xml version="1.0" encoding="UTF-8"?>',
                # A comment may not hold a double hyphen.
                "<!-- %s -->" % self.comment.replace("--", "-"),
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % (self.width, self.height, self.width, self.height)]
        defs = []
        if self.defs:
            defs = ["  <defs>"] + ["    " + line for line in self.defs] + ["  </defs>"]
        return "\n".join(head + defs + self.body + ["</svg>", ""])
