"""The player's twelve avatars: "<genre><gender>", genre 1 to 6 as the prequel's answers set
it (1 rides the prairie, 2 flies a space fighter, 3 draws an elven bow, 4 storms a castle,
5 runs a dark corridor, 6 has not chosen yet: the reader with a quill), gender 1 a young
man, 2 a young woman.

Each is a round medallion, 256 x 256: an ink rim, the genre's small scene behind a bust.
The renderer has no clip paths, so everything that reaches the rim (the ground, the
shoulders) is closed along the rim's own arc.
"""

import math

from palettes import HOUSE, INK, PALETTES
from svgkit import Canvas, Path, mix

SIZE = 256
CX, CY, R = 128, 128, 114

SKIN = ["#F1C9A5", "#E3B08A", "#C98D64", "#9A6443", "#F4D7BC", "#D9A077"]


def rim_point(y, side):
    """Where the horizontal line y meets the rim on the left (-1) or right (1)."""
    dy = max(-R, min(R, y - CY))
    return CX + side * math.sqrt(R * R - dy * dy), y


def chord_fill(canvas, y, fill, top_points=None, **attributes):
    """The part of the disc below a line through y (or below the given points, which must
    start and end on the rim), closed along the rim."""
    left = rim_point(y, -1)
    right = rim_point(y, 1)
    points = top_points or [left, right]
    d = Path().poly(points, close=False)
    d.A(R, R, 0, 0, 1, points[0][0], points[0][1]).Z()
    canvas.path(d, fill=fill, **attributes)


def disc(canvas, stops):
    fill = canvas.linear([(i / (len(stops) - 1), c) for i, c in enumerate(stops)], 0, CY - R, 0, CY + R)
    canvas.circle(CX, CY, R, fill)


def shoulders(canvas, colour, width=0.86, top=184, collar=None, trim=None):
    """The bust's shoulders from rim to rim, rising to the neck."""
    left = rim_point(228, -1)
    right = rim_point(228, 1)
    d = Path().M(*left).C(left[0] + 6, top + 4, CX - 56 * width, top - 4, CX - 22, top - 10).L(CX + 22, top - 10).C(
        CX + 56 * width, top - 4, right[0] - 6, top + 4, right[0], right[1])
    d.A(R, R, 0, 0, 1, left[0], left[1]).Z()
    canvas.path(d, fill=colour)
    if collar:
        canvas.path(Path().M(CX - 24, top - 10).L(CX, top + 26).L(CX + 24, top - 10).Z(), fill=collar)
    if trim:
        canvas.path(Path().M(CX - 60, top + 6).Q(CX, top + 40, CX + 60, top + 6), stroke=trim, stroke_width=5)


def neck(canvas, skin):
    canvas.rect(CX - 15, 140, 30, 46, mix(skin, "#000000", 0.12))


def face(canvas, skin, woman, expression="smile", scratch=None):
    canvas.ellipse(CX, 118, 33, 39, skin)
    for side in (-1, 1):
        canvas.ellipse(CX + side * 33, 122, 6, 10, mix(skin, "#000000", 0.08))
    eye_y = 118
    for side in (-1, 1):
        ex = CX + side * 13
        canvas.ellipse(ex, eye_y, 4, 4.6, INK)
        canvas.circle(ex + 1.3, eye_y - 1.5, 1.3, "#FFFFFF")
        brow = Path().M(ex - 7, eye_y - 11 + (1 if woman else 0)).Q(ex, eye_y - 15, ex + 7, eye_y - 11)
        canvas.path(brow, stroke=INK, stroke_width=2.6 if not woman else 2, stroke_linecap="round")
        if woman:
            canvas.path(Path().M(ex + side * 4, eye_y - 3).L(ex + side * 7, eye_y - 6), stroke=INK, stroke_width=1.6, stroke_linecap="round")
            canvas.ellipse(ex + side * 4, eye_y + 12, 6, 3.5, "#E07A6A", fill_opacity=0.35)
    canvas.path(Path().M(CX - 2, 124).Q(CX - 4, 132, CX + 2, 133), stroke=mix(skin, "#000000", 0.3), stroke_width=2, stroke_linecap="round")
    if expression == "smile":
        canvas.path(Path().M(CX - 10, 140).Q(CX, 147, CX + 10, 140), stroke=INK, stroke_width=2.6, stroke_linecap="round")
    elif expression == "grim":
        canvas.path(Path().M(CX - 9, 143).Q(CX, 140, CX + 9, 143), stroke=INK, stroke_width=2.6, stroke_linecap="round")
    else:
        canvas.ellipse(CX, 143, 5, 4, INK)
    if scratch:
        canvas.path(Path().M(CX + 12, 98).L(CX + 24, 126), stroke=scratch, stroke_width=3, stroke_linecap="round")
        canvas.path(Path().M(CX + 18, 98).L(CX + 28, 118), stroke=scratch, stroke_width=2, stroke_linecap="round")


def hair_short(canvas, colour):
    canvas.path(Path().M(CX - 35, 116).C(CX - 40, 74, CX - 10, 70, CX + 6, 74).C(CX + 30, 70, CX + 42, 90, CX + 35, 116).C(
        CX + 30, 96, CX + 18, 92, CX + 4, 90).C(CX - 10, 96, CX - 26, 94, CX - 35, 116).Z(), fill=colour)


def hair_long(canvas, colour, length=190):
    canvas.path(Path().M(CX - 36, 110).C(CX - 46, 70, CX + 46, 70, CX + 36, 110).C(CX + 48, 140, CX + 44, length - 20, CX + 50, length).L(
        CX + 26, length).C(CX + 30, 150, CX + 34, 120, CX + 28, 100).C(CX + 10, 96, CX - 16, 90, CX - 26, 100).C(CX - 34, 120, CX - 30, 150,
        CX - 26, length).L(CX - 50, length).C(CX - 44, length - 20, CX - 48, 140, CX - 36, 110).Z(), fill=colour)


def hair_back(canvas, colour, length=196):
    """Long hair seen behind the head and shoulders."""
    canvas.path(Path().M(CX - 40, 100).C(CX - 52, 140, CX - 50, length - 20, CX - 56, length).L(CX + 56, length).C(
        CX + 50, length - 20, CX + 52, 140, CX + 40, 100).Z(), fill=colour)


def hair_bob(canvas, colour):
    canvas.path(Path().M(CX - 38, 144).C(CX - 50, 70, CX + 50, 70, CX + 38, 144).L(CX + 28, 144).C(CX + 32, 110, CX + 20, 96, CX, 94).C(
        CX - 20, 96, CX - 32, 110, CX - 28, 144).Z(), fill=colour)


def scene_prairie(canvas, pal):
    disc(canvas, ["#E9A35E", "#F3C98A", "#F7E2B5"])
    canvas.circle(CX + 40, 150, 26, pal["glow"])
    for x, w, h in ((40, 60, 40), (150, 80, 52), (196, 30, 24)):
        canvas.polygon([(x, 176), (x + 8, 176 - h), (x + w - 8, 176 - h), (x + w, 176)], pal["accent"])
    chord_fill(canvas, 172, pal["sand_dark"])


def scene_space(canvas, pal):
    disc(canvas, ["#03121A", "#093845", "#107580"])
    rng = canvas.rng
    for _ in range(28):
        x, y = rng.uniform(CX - 90, CX + 90), rng.uniform(CY - 90, CY + 60)
        if (x - CX) ** 2 + (y - CY) ** 2 < (R - 8) ** 2:
            canvas.circle(x, y, rng.uniform(0.8, 2), pal["light"], fill_opacity=rng.uniform(0.4, 1))
    canvas.circle(CX - 62, 70, 22, pal["far"])
    canvas.path(Path().M(CX - 96, 74).A(36, 8, -12, 0, 1, CX - 28, 62), stroke=pal["glow"], stroke_width=3)
    canvas.polygon([(CX + 40, 60), (CX + 86, 46), (CX + 60, 66)], pal["glow"])


def scene_forest(canvas, pal):
    disc(canvas, ["#150C2B", "#331E5E", "#6E469A"])
    canvas.circle(CX + 50, 64, 16, pal["glow"])
    for k in range(8):
        x = CX - 84 + k * 24
        h = 50 + (k * 37 % 30)
        canvas.polygon([(x - 14, 178), (x, 178 - h), (x + 14, 178)], pal["mid"])
    chord_fill(canvas, 176, pal["near"])


def scene_castle(canvas, pal):
    disc(canvas, ["#BC8752", "#DEC392", "#F3E2C0"])
    base = 178
    canvas.rect(CX - 70, base - 36, 140, 36, pal["far"])
    for tx in (-70, -20, 30, 70):
        canvas.rect(CX + tx - 10, base - 66, 20, 66, pal["far"])
        for k in range(2):
            canvas.rect(CX + tx - 10 + k * 13, base - 72, 7, 7, pal["far"])
    canvas.polygon([(CX + 10, base - 90), (CX + 22, base - 112), (CX + 34, base - 90)], pal["accent"])
    chord_fill(canvas, base - 2, pal["mid"])


def scene_corridor(canvas, pal):
    disc(canvas, ["#15181E", "#272C35", "#4A515C"])
    # A corridor running away: walls converging to a lit door.
    vx, vy = CX, 116
    canvas.rect(vx - 16, vy - 22, 32, 44, pal["mist"], fill_opacity=0.5)
    for side in (-1, 1):
        top_far, bottom_far = rim_point(40, side), rim_point(200, side)
        canvas.polygon([(vx + side * 16, vy - 22), (vx + side * 16, vy + 22), bottom_far, top_far], pal["mid"])
        # Door frames along the wall, each running between the wall's top and bottom edges.
        for t in (0.3, 0.6, 0.85):
            x = vx + side * 16 + (top_far[0] - vx - side * 16) * t
            top = vy - 22 + (top_far[1] - vy + 22) * t
            bottom = vy + 22 + (bottom_far[1] - vy - 22) * t * (top_far[0] - vx - side * 16) / (bottom_far[0] - vx - side * 16)
            canvas.line(x, top + 4, x, bottom - 4, pal["near"], 2)
    canvas.circle(vx, vy - 40, 6, pal["glow"])
    canvas.circle(vx, vy - 40, 18, pal["accent"], fill_opacity=0.35)
    chord_fill(canvas, 200, pal["near"])


def scene_study(canvas, pal):
    disc(canvas, [HOUSE["sand"], "#F1DDB8", HOUSE["paper"]])
    # Shelves of books behind the reader.
    colours = [HOUSE["brown"], HOUSE["ochre"], HOUSE["tan"], HOUSE["essence"], "#5A7A5A"]
    for row, y in enumerate((58, 118)):
        x = CX - 86 + row * 10
        k = 0
        while x < CX + 84:
            w = 10 + (k * 7 % 8)
            h = 40 + (k * 11 % 14)
            canvas.rect(x, y + 48 - h, w, h, colours[(k + row) % len(colours)])
            x += w + 2
            k += 1
        left = rim_point(y + 48, -1)
        canvas.rect(left[0] + 4, y + 48, 2 * (CX - left[0]) - 8, 6, HOUSE["brown"])


AVATARS = {
    # genre: scene, clothes colour, extras
    "1": dict(title="rides the prairie", scene=scene_prairie, palette="ADVENTURE"),
    "2": dict(title="flies a space fighter", scene=scene_space, palette="FANTASTIC"),
    "3": dict(title="draws an elven bow", scene=scene_forest, palette="FANTASY"),
    "4": dict(title="storms a castle", scene=scene_castle, palette="HISTORICAL"),
    "5": dict(title="runs a dark corridor", scene=scene_corridor, palette="HORROR"),
    "6": dict(title="has not chosen a genre yet: a reader with a quill", scene=scene_study, palette="OTHER"),
}


def cowboy_hat(canvas, colour, band):
    canvas.path(Path().M(CX - 66, 96).Q(CX, 112, CX + 66, 94).Q(CX + 70, 88, CX + 56, 90).Q(CX, 98, CX - 58, 90).Q(CX - 72, 88, CX - 66, 96).Z(),
                fill=colour)
    canvas.path(Path().M(CX - 36, 94).C(CX - 40, 50, CX - 20, 48, CX, 58).C(CX + 20, 48, CX + 40, 50, CX + 36, 94).Z(), fill=colour)
    canvas.path(Path().M(CX - 36, 88).Q(CX, 96, CX + 36, 88).L(CX + 36, 80).Q(CX, 88, CX - 36, 80).Z(), fill=band)


def space_helmet(canvas, shell, visor, woman):
    canvas.path(Path().M(CX - 46, 150).C(CX - 56, 60, CX + 56, 60, CX + 46, 150).L(CX + 36, 150).C(CX + 40, 90, CX - 40, 90, CX - 36, 150).Z(),
                fill=shell)
    canvas.path(Path().M(CX - 40, 96).Q(CX, 74, CX + 40, 96).L(CX + 36, 84).Q(CX, 62, CX - 36, 84).Z(), fill=visor, fill_opacity=0.9)
    canvas.rect(CX - 50, 128, 12, 24, shell, rx=4)
    canvas.rect(CX + 38, 128, 12, 24, shell, rx=4)
    canvas.circle(CX + 44, 140, 3, visor)
    if woman:
        canvas.path(Path().M(CX - 30, 100).Q(CX - 6, 88, CX + 24, 96).Q(CX + 4, 96, CX - 30, 108).Z(), fill="#3A2418")


def hood(canvas, colour, lining=None):
    canvas.path(Path().M(CX - 58, 200).C(CX - 64, 120, CX - 50, 60, CX, 58).C(CX + 50, 60, CX + 64, 120, CX + 58, 200).L(CX + 40, 200).C(
        CX + 46, 140, CX + 40, 86, CX, 84).C(CX - 40, 86, CX - 46, 140, CX - 40, 200).Z(), fill=colour)
    if lining:
        canvas.path(Path().M(CX - 40, 200).C(CX - 46, 140, CX - 40, 86, CX, 84).C(CX + 40, 86, CX + 46, 140, CX + 40, 200).L(CX + 36, 200).C(
            CX + 40, 140, CX + 36, 92, CX, 90).C(CX - 36, 92, CX - 40, 140, CX - 36, 200).Z(), fill=lining)


def elf_ears(canvas, skin):
    for side in (-1, 1):
        canvas.polygon([(CX + side * 32, 110), (CX + side * 62, 84), (CX + side * 36, 130)], skin)
        canvas.polygon([(CX + side * 36, 112), (CX + side * 54, 94), (CX + side * 38, 124)], mix(skin, "#000000", 0.12))


def knight_helm(canvas, steel, shade):
    """An open kettle helm over a mail coif."""
    canvas.path(Path().M(CX - 42, 190).C(CX - 48, 130, CX - 46, 90, CX, 86).C(CX + 46, 90, CX + 48, 130, CX + 42, 190).L(CX + 30, 190).C(
        CX + 36, 150, CX + 34, 104, CX, 102).C(CX - 34, 104, CX - 36, 150, CX - 30, 190).Z(), fill=shade)
    canvas.path(Path().M(CX - 60, 98).Q(CX, 108, CX + 60, 98).L(CX + 40, 90).C(CX + 40, 50, CX - 40, 50, CX - 40, 90).Z(), fill=steel)
    canvas.rect(CX - 4, 56, 8, 40, shade)


def mail_coif(canvas, steel, shade):
    canvas.path(Path().M(CX - 44, 196).C(CX - 50, 120, CX - 46, 74, CX, 72).C(CX + 46, 74, CX + 50, 120, CX + 44, 196).L(CX + 30, 196).C(
        CX + 36, 150, CX + 36, 96, CX, 92).C(CX - 36, 96, CX - 36, 150, CX - 30, 196).Z(), fill=steel)
    for y in range(84, 190, 10):
        canvas.path(Path().M(CX - 42, y).Q(CX - 38, y + 4, CX - 34, y), stroke=shade, stroke_width=1.5)
        canvas.path(Path().M(CX + 34, y).Q(CX + 38, y + 4, CX + 42, y), stroke=shade, stroke_width=1.5)


def quill_behind(canvas):
    canvas.path(Path().M(CX + 60, 214).C(CX + 70, 150, CX + 90, 100, CX + 96, 60).C(CX + 100, 110, CX + 90, 170, CX + 66, 214).Z(),
                fill=HOUSE["paper"], stroke=INK, stroke_width=3)
    canvas.line(CX + 63, 214, CX + 94, 70, INK, 2)


def avatar(genre, gender):
    avatar = AVATARS[genre]
    pal = PALETTES[avatar["palette"]]
    woman = gender == "2"
    name = genre + gender
    canvas = Canvas("avatar" + name, SIZE, SIZE, pal,
                    "Avatar %s: a young %s who %s. Generated by tools/artgen." % (name, "woman" if woman else "man", avatar["title"]))
    skin = SKIN[(int(genre) * 2 + int(gender)) % len(SKIN)]
    canvas.circle(CX + 3, CY + 6, R + 4, INK, fill_opacity=0.18)
    avatar["scene"](canvas, pal)
    hair = ["#3A2418", "#6A3E22", "#B07A3A", "#1E1A18", "#8A4A2A", "#D8B070"][(int(genre) + int(gender) * 3) % 6]
    if genre == "1":
        if woman:
            hair_back(canvas, hair)
        neck(canvas, skin)
        shoulders(canvas, "#6A4A30", collar=pal["accent"])
        canvas.path(Path().M(CX - 26, 178).L(CX, 200).L(CX + 26, 178).Q(CX, 188, CX - 26, 178).Z(), fill=pal["accent"])
        face(canvas, skin, woman)
        if woman:
            canvas.path(Path().M(CX - 34, 110).Q(CX - 10, 92, CX + 34, 104).L(CX + 34, 92).Q(CX, 84, CX - 34, 96).Z(), fill=hair)
        else:
            hair_short(canvas, hair)
        cowboy_hat(canvas, "#7A4A28", INK)
    elif genre == "2":
        if woman:
            hair_back(canvas, hair, length=200)
        neck(canvas, skin)
        shoulders(canvas, pal["mid"], collar=pal["near"], trim=pal["glow"])
        canvas.rect(CX - 56, 200, 24, 10, pal["accent"], rx=3)
        face(canvas, skin, woman)
        space_helmet(canvas, "#D8E2E6", pal["glow"], woman)
    elif genre == "3":
        if woman:
            hair_back(canvas, "#E8D08A", length=206)
        canvas.path(Path().M(CX + 70, 70).Q(CX + 110, 140, CX + 64, 222), stroke=pal["accent"], stroke_width=6, stroke_linecap="round")
        canvas.line(CX + 70, 70, CX + 64, 222, pal["light"], 1.5)
        neck(canvas, skin)
        shoulders(canvas, "#3E5A3A", collar="#2E4430", trim=pal["accent"])
        face(canvas, skin, woman)
        if woman:
            hair_long(canvas, "#E8D08A", length=196)
        else:
            hair_short(canvas, "#C8A060")
        hood(canvas, "#4A6A44", lining="#2E4430")
        elf_ears(canvas, skin)
    elif genre == "4":
        neck(canvas, skin)
        shoulders(canvas, pal["light"], trim=pal["accent"])
        canvas.rect(CX - 5, 196, 10, 32, pal["accent"])
        canvas.rect(CX - 18, 204, 36, 9, pal["accent"])
        if woman:
            mail_coif(canvas, "#A8A8A0", "#6E6E68")
            face(canvas, skin, woman, expression="grim")
            canvas.path(Path().M(CX - 30, 100).Q(CX, 86, CX + 30, 100).L(CX + 28, 92).Q(CX, 80, CX - 28, 92).Z(), fill=hair)
            canvas.path(Path().M(CX + 40, 150).Q(CX + 58, 180, CX + 50, 214), stroke=hair, stroke_width=10, stroke_linecap="round")
        else:
            mail_coif(canvas, "#A8A8A0", "#6E6E68")
            face(canvas, skin, woman, expression="grim")
            knight_helm(canvas, "#B8B8B0", "#7E7E78")
    elif genre == "5":
        if woman:
            hair_back(canvas, hair, length=170)
        neck(canvas, skin)
        shoulders(canvas, "#4A4E56", collar="#2E3238")
        canvas.path(Path().M(CX - 70, 214).L(CX - 50, 200).L(CX - 40, 214), stroke=pal["blood"], stroke_width=4)
        face(canvas, skin, woman, expression="open", scratch=pal["accent"])
        if woman:
            hair_bob(canvas, hair)
        else:
            hair_short(canvas, hair)
        canvas.circle(CX - 24, 196, 5, pal["accent"])
        canvas.path(Path().M(CX - 24, 200).Q(CX - 22, 208, CX - 25, 214), stroke=pal["accent"], stroke_width=3, stroke_linecap="round")
    else:
        if woman:
            hair_back(canvas, HOUSE["brown"], length=200)
        quill_behind(canvas)
        neck(canvas, skin)
        shoulders(canvas, HOUSE["brown"], collar=HOUSE["paper"], trim=HOUSE["gold"])
        face(canvas, skin, woman)
        if woman:
            hair_long(canvas, HOUSE["brown"], length=190)
        else:
            hair_short(canvas, "#4A2E1A")
    canvas.circle(CX, CY, R, "none", stroke=INK, stroke_width=8)
    canvas.circle(CX, CY, R - 9, "none", stroke=HOUSE["gold"], stroke_width=3, stroke_opacity=0.8)
    return canvas.svg()


def all_avatars():
    """Resource name ("11" .. "62") to SVG text."""
    return {g + s: avatar(g, s) for g in "123456" for s in "12"}
