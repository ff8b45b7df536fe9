"""Writes the tutorial mascot's faces: Kapa, a drop of ink on a paper disc, 240 x 240.

    python3 tools/mascot/mascot_faces.py            # writes into content/
    python3 tools/mascot/mascot_faces.py --check    # exit 1 unless content/ holds them as written

The file numbers are the sprite names the tutorials ask for ("LearningSmileSprites_13" is
the full smile); see SmileProvider in src/extras for which face goes with which number.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.normpath(os.path.join(
    HERE, "..", "..", "content", "images", "Interface", "MainScreen", "LearningSmileSprites"))

INK = "#2B1D12"
PAPER = "#FBF3E4"
GOLD = "#FFC479"
RUST = "#8B4F2F"
SAND = "#E4BB82"
BLUSH = "#E8836B"

# Eyes sit at x 98 and 142, y 140; the mouth around y 176.
LEFT, RIGHT, EYE_Y, MOUTH_Y = 98, 142, 140, 176


def eye_open(x, r=9):
    return ('<circle cx="%d" cy="%d" r="%d" fill="%s"/>'
            '<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x, EYE_Y, r, PAPER, x + 3, EYE_Y - 3, INK))


def eye_big(x):
    return ('<circle cx="%d" cy="%d" r="16" fill="%s"/>'
            '<circle cx="%d" cy="%d" r="8" fill="%s"/>'
            '<circle cx="%d" cy="%d" r="3.5" fill="%s"/>' % (x, EYE_Y, PAPER, x + 2, EYE_Y + 2, INK,
                                                          x - 3, EYE_Y - 3, PAPER))


def eye_arc(x, up=True):
    # A happy closed eye (arched up) or a sleepy one (hanging down).
    dy = -8 if up else 6
    return ('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="5" '
            'stroke-linecap="round"/>' % (x - 10, EYE_Y + 2, x, EYE_Y + 2 + 2 * dy, x + 10, EYE_Y + 2, PAPER))


def eye_half(x):
    # Half shut: the lid is a flat line across the top of the eye.
    return ('<path d="M%d %d A10 10 0 0 0 %d %d Z" fill="%s"/>'
            '<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            % (x - 10, EYE_Y, x + 10, EYE_Y, PAPER, x - 12, EYE_Y, x + 12, EYE_Y, PAPER))


def eye_squint(x, inward):
    # ">" and "<": screwed up.
    d = 1 if inward else -1
    return ('<path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="5" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            % (x - 9 * d, EYE_Y - 8, x + 9 * d, EYE_Y, x - 9 * d, EYE_Y + 8, PAPER))


def brow(x, tilt, lift=0):
    # tilt > 0 lowers the inner end (angry), < 0 raises it (worried).
    inner = 1 if x < 120 else -1
    x1, x2 = x - 12 * inner, x + 12 * inner
    return ('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            % (x1, EYE_Y - 22 - lift, x2, EYE_Y - 22 - lift + tilt, PAPER))


def mouth_arc(width, depth, y=MOUTH_Y):
    return ('<path d="M%d %d Q120 %d %d %d" fill="none" stroke="%s" stroke-width="5" '
            'stroke-linecap="round"/>' % (120 - width, y, y + depth, 120 + width, y, PAPER))


def mouth_open(width, depth, tongue=False):
    parts = ['<path d="M%d %d Q120 %d %d %d Z" fill="%s"/>'
             % (120 - width, MOUTH_Y - 4, MOUTH_Y - 4 + 2 * depth, 120 + width, MOUTH_Y - 4, PAPER)]
    if tongue:
        parts.append('<path d="M%d %d Q120 %d %d %d Z" fill="%s"/>'
                     % (120 - width // 2, MOUTH_Y + depth - 6, MOUTH_Y + depth + 8,
                        120 + width // 2, MOUTH_Y + depth - 6, BLUSH))
    return "".join(parts)


def mouth_teeth():
    return ('<path d="M92 172 Q120 204 148 172 Z" fill="%s"/>'
            '<line x1="92" y1="172" x2="148" y2="172" stroke="%s" stroke-width="3"/>'
            '<line x1="106" y1="172" x2="107" y2="183" stroke="%s" stroke-width="2.5"/>'
            '<line x1="120" y1="172" x2="120" y2="186" stroke="%s" stroke-width="2.5"/>'
            '<line x1="134" y1="172" x2="133" y2="183" stroke="%s" stroke-width="2.5"/>'
            % (PAPER, INK, INK, INK, INK))


def mouth_line(x1=104, x2=136, y=MOUTH_Y, tilt=0):
    return ('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            % (x1, y, x2, y + tilt, PAPER))


def mouth_o(r=9):
    return '<ellipse cx="120" cy="%d" rx="%d" ry="%d" fill="%s"/>' % (MOUTH_Y + 4, r, r + 4, PAPER)


def mouth_wave():
    return ('<path d="M100 178 Q107 170 114 178 T128 178 T142 178" fill="none" stroke="%s" '
            'stroke-width="5" stroke-linecap="round"/>' % PAPER)


def cheeks():
    return ('<ellipse cx="84" cy="162" rx="9" ry="5" fill="%s" fill-opacity="0.7"/>'
            '<ellipse cx="156" cy="162" rx="9" ry="5" fill="%s" fill-opacity="0.7"/>' % (BLUSH, BLUSH))


def sweat():
    return ('<path d="M170 104 Q178 118 170 124 Q162 118 170 104 Z" fill="#BFE3F2" '
            'stroke="%s" stroke-width="2"/>' % INK)


def question():
    return ('<path d="M176 66 Q176 52 188 52 Q200 52 200 63 Q200 71 190 75 L190 82" fill="none" '
            'stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="190" cy="94" r="4" fill="%s"/>' % (RUST, RUST))


def sparkle(x, y):
    return ('<path d="M%d %d L%d %d L%d %d L%d %d Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
            % (x, y - 10, x + 4, y, x, y + 10, x - 4, y, GOLD, INK))


def steam():
    return ('<path d="M60 80 Q52 70 60 60 Q68 50 60 40" fill="none" stroke="%s" stroke-width="4" '
            'stroke-linecap="round"/>'
            '<path d="M182 80 Q174 70 182 60 Q190 50 182 40" fill="none" stroke="%s" stroke-width="4" '
            'stroke-linecap="round"/>' % (RUST, RUST))


FACES = {
    0: ("wide smile", eye_open(LEFT) + eye_open(RIGHT) + mouth_arc(26, 22)),
    1: ("smile", eye_open(LEFT) + eye_open(RIGHT) + mouth_arc(18, 14)),
    2: ("smile with a wink", eye_open(LEFT) + eye_arc(RIGHT) + mouth_arc(18, 14) + sparkle(178, 120)),
    3: ("poker face", eye_open(LEFT, 7) + eye_open(RIGHT, 7) + mouth_line()),
    4: ("shock", eye_big(LEFT) + eye_big(RIGHT) + brow(LEFT, -4, 8) + brow(RIGHT, -4, 8) + mouth_o()),
    5: ("upset", eye_open(LEFT) + eye_open(RIGHT) + brow(LEFT, -6) + brow(RIGHT, -6)
        + mouth_arc(16, -10, MOUTH_Y + 6) + sweat()),
    6: ("don't know", eye_open(LEFT) + eye_open(RIGHT) + brow(LEFT, 0, 6) + brow(RIGHT, 4)
        + mouth_wave() + question()),
    7: ("disgust", eye_squint(LEFT, True) + eye_squint(RIGHT, False)
        + '<path d="M100 182 Q110 170 120 180 Q130 190 140 176" fill="none" stroke="%s" '
          'stroke-width="5" stroke-linecap="round"/>' % PAPER
        + '<path d="M124 184 Q130 198 138 184 Z" fill="#9BC46A"/>'),
    8: ("bored", eye_half(LEFT) + eye_half(RIGHT) + mouth_line(108, 134, MOUTH_Y + 2, 3)),
    12: ("big eyes", eye_big(LEFT) + eye_big(RIGHT) + mouth_arc(10, 8) + cheeks()),
    13: ("full smile", eye_arc(LEFT) + eye_arc(RIGHT) + mouth_open(26, 18, tongue=True) + cheeks()),
    14: ("smile with teeth", eye_open(LEFT) + eye_open(RIGHT) + mouth_teeth() + sparkle(182, 96)),
    15: ("mad", eye_open(LEFT, 8) + eye_open(RIGHT, 8) + brow(LEFT, 8) + brow(RIGHT, 8)
         + mouth_arc(16, -12, MOUTH_Y + 8) + steam()),
}


def face_svg(number):
    what, features = FACES[number]
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- The tutorial mascot, Kapa the ink drop: %s. 240 x 240, made by "
        "tools/mascot/mascot_faces.py. -->" % what,
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="240" height="240" '
        'viewBox="0 0 240 240">',
        # Paper disc with the house's soft shadow and the sand ring.
        '  <circle cx="120" cy="126" r="110" fill="%s" fill-opacity="0.14"/>' % INK,
        '  <circle cx="120" cy="120" r="110" fill="%s" stroke="%s" stroke-width="6"/>' % (PAPER, INK),
        '  <circle cx="120" cy="120" r="98" fill="none" stroke="%s" stroke-width="4"/>' % SAND,
        # The drop: a point at the top, round below, with a gold shine on its shoulder.
        '  <path d="M120 30 C140 62 186 100 186 150 C186 190 156 212 120 212 C84 212 54 190 54 150 '
        'C54 100 100 62 120 30 Z" fill="%s"/>' % INK,
        '  <path d="M86 118 C90 100 102 86 112 74" fill="none" stroke="%s" stroke-width="6" '
        'stroke-linecap="round" stroke-opacity="0.8"/>' % GOLD,
        "  " + features,
        "</svg>",
        "",
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for number in sorted(FACES):
        path = os.path.join(FOLDER, "LearningSmileSprites_%d.svg" % number)
        text = face_svg(number)
        if args.check:
            try:
                with open(path, encoding="utf-8") as source:
                    if source.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(FOLDER, exist_ok=True)
        with open(path, "w", encoding="utf-8") as target:
            target.write(text)
    for path in stale:
        print("not as written: %s" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
