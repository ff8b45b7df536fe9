"""The main screen's interface icons, in the house style: flat shapes with an ink outline on
a paper disc with a soft shadow (120 x 120, like the information button), gold where a
button stands out. Glyphs are paths: the renderer draws no text.
"""

import math

from palettes import HOUSE, INK, PAPER
from svgkit import Canvas, Path

GOLD, SAND, TAN, BROWN, OCHRE = HOUSE["gold"], HOUSE["sand"], HOUSE["tan"], HOUSE["brown"], HOUSE["ochre"]


def _canvas(name, comment, size=120):
    return Canvas("icon-" + name, size, size, {}, comment)


def _disc(canvas, fill=PAPER, ring=SAND):
    canvas.circle(60, 65, 50, INK, fill_opacity=0.14)
    canvas.circle(60, 60, 50, fill, stroke=INK, stroke_width=6)
    if ring:
        canvas.circle(60, 60, 40, "none", stroke=ring, stroke_width=4)


def settings():
    c = _canvas("settings", "Settings: a brass gear on a paper disc, 120 x 120.")
    _disc(c)
    teeth = 8
    points = []
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 34 if (k % 4) in (1, 2) else 26
        points.append((60 + math.cos(a) * r, 60 + math.sin(a) * r))
    c.polygon(points, GOLD, stroke=INK, stroke_width=4, stroke_linejoin="round")
    c.circle(60, 60, 12, PAPER, stroke=INK, stroke_width=4)
    c.path(Path().M(44, 46).A(22, 22, 0, 0, 1, 62, 38), stroke=PAPER, stroke_width=3, stroke_opacity=0.7, stroke_linecap="round")
    return c.svg()


def help_():
    c = _canvas("help", "Help: an ink question mark on a paper disc, 120 x 120.")
    _disc(c)
    c.path(Path().M(44, 46).C(44, 34, 52, 28, 61, 28).C(71, 28, 78, 35, 78, 44).C(78, 54, 70, 57, 65, 61).C(62, 63, 61, 66, 61, 72),
           stroke=INK, stroke_width=11, stroke_linecap="round", stroke_linejoin="round")
    c.circle(61, 88, 7, INK)
    return c.svg()


def love_letter():
    c = _canvas("love_letter", "The thank-you letter: a sealed envelope with a red heart seal on a paper disc, 120 x 120.")
    _disc(c)
    c.rect(28, 38, 64, 46, PAPER, rx=4, stroke=INK, stroke_width=4)
    c.path(Path().M(30, 41).L(60, 64).L(90, 41), stroke=INK, stroke_width=4, stroke_linejoin="round")
    c.path(Path().M(30, 82).L(50, 63).M(90, 82).L(70, 63), stroke=TAN, stroke_width=3, stroke_linecap="round")
    c.path(Path().M(60, 80).C(44, 70, 46, 56, 54, 56).C(57, 56, 59, 58, 60, 61).C(61, 58, 63, 56, 66, 56).C(74, 56, 76, 70, 60, 80).Z(),
           fill="#B3362B", stroke=INK, stroke_width=3, stroke_linejoin="round")
    return c.svg()


def scenario_picker():
    c = _canvas("scenario_picker", "The scenario picker: four small story covers in a grid on a paper disc, 120 x 120.")
    _disc(c)
    colours = [BROWN, OCHRE, HOUSE["essence"], "#3E6B8F"]
    for k, colour in enumerate(colours):
        x = 33 + (k % 2) * 29
        y = 33 + (k // 2) * 29
        c.rect(x, y, 25, 25, colour, rx=5, stroke=INK, stroke_width=3.5)
        c.rect(x + 5, y + 6, 15, 4, PAPER, rx=1, fill_opacity=0.8)
    return c.svg()


def arrow(direction):
    side = "left" if direction < 0 else "right"
    c = _canvas("arrow_" + side, "Switch scenario, to the %s: a gold chevron on a paper disc, 120 x 120." % (
        "previous one" if direction < 0 else "next one"))
    _disc(c)
    tip = 60 + direction * 20
    back = 60 - direction * 14
    c.path(Path().M(back, 30).L(tip, 60).L(back, 90), stroke=INK, stroke_width=20, stroke_linecap="round", stroke_linejoin="round")
    c.path(Path().M(back, 30).L(tip, 60).L(back, 90), stroke=GOLD, stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    return c.svg()


def scenario_lock():
    c = _canvas("scenario_lock", "A scenario not open to the player, in the picker: a padlock on a dark disc that reads over any picture, 160 x 160.",
                size=160)
    c.circle(80, 86, 64, INK, fill_opacity=0.25)
    c.circle(80, 80, 64, INK, fill_opacity=0.72, stroke=SAND, stroke_width=5)
    c.path(Path().M(58, 76).L(58, 60).C(58, 45, 68, 36, 80, 36).C(92, 36, 102, 45, 102, 60).L(102, 76), stroke=INK, stroke_width=16,
           stroke_linecap="round")
    c.path(Path().M(58, 76).L(58, 60).C(58, 45, 68, 36, 80, 36).C(92, 36, 102, 45, 102, 60).L(102, 76), stroke=SAND, stroke_width=7,
           stroke_linecap="round")
    c.rect(44, 72, 72, 56, OCHRE, rx=10, stroke=INK, stroke_width=5)
    c.path(Path().M(52, 82).L(108, 82), stroke=GOLD, stroke_width=4, stroke_linecap="round")
    c.path(Path().M(80, 92).C(86, 92, 90, 96, 90, 101).C(90, 105, 88, 107, 85, 109).L(88, 120).L(72, 120).L(75, 109).C(72, 107, 70, 105, 70, 101)
           .C(70, 96, 74, 92, 80, 92).Z(), fill=INK)
    return c.svg()


def score():
    c = _canvas("score", "The total score: a gold star inside a laurel wreath, flat with an ink outline, 120 x 120.")
    for side in (-1, 1):
        c.path(Path().M(60 + side * 6, 104).C(60 + side * 44, 96, 60 + side * 50, 60, 60 + side * 36, 22), stroke=INK, stroke_width=5,
               stroke_linecap="round")
        for k in range(5):
            t = 0.15 + k * 0.18
            y = 100 - t * 76
            x = 60 + side * (12 + 34 * math.sin(t * math.pi * 0.9))
            c.ellipse(x, y, 7, 13, "#6B7B4B", stroke=INK, stroke_width=3,
                      transform="rotate(%d %s %s)" % (side * (30 + k * 12), round(x, 1), round(y, 1)))
    points = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 30 if k % 2 == 0 else 13
        points.append((60 + math.cos(a) * r, 60 + math.sin(a) * r))
    c.polygon(points, GOLD, stroke=INK, stroke_width=4.5, stroke_linejoin="round")
    c.path(Path().M(52, 46).L(58, 40), stroke=PAPER, stroke_width=3, stroke_linecap="round", stroke_opacity=0.8)
    return c.svg()


ICONS = {
    "settings": (settings, "the settings button (\"Settings\"): opens and closes the settings panel"),
    "help": (help_, "the help buttons: each shows its hint (the total score, the scenario's score, the locked scenario)"),
    "love_letter": (love_letter, "the social button: opens the thank-you letter with its three links"),
    "scenario_picker": (scenario_picker, "the picker button (\"ButtonScenarioPicker\"): opens the scenario picker"),
    "arrow_left": (lambda: arrow(-1), "the left arrow: switches to the previous scenario"),
    "arrow_right": (lambda: arrow(1), "the right arrow: switches to the next scenario"),
    "scenario_lock": (scenario_lock, "the picker element's \"ImageLock\": over a scenario that is not open to the player"),
    "score": (score, "the total score counter (\"ScoreText\") and the button that opens the rating"),
}


def all_icons():
    """File name (without ".svg") to SVG text."""
    return {name: make() for name, (make, _) in ICONS.items()}
