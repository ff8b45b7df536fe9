"""Draws pictures through the game's own SVG rasteriser into one PNG, for a quick look.

    python3 tools/artgen/preview.py OUT.png [--width W] NAME_OR_FILE...

Names are background image names (drawn from their descriptions); paths ending in ".svg"
are drawn as they are. Without labels: the contact sheet with the scenario names is made
through the game (contact_sheet.py).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import raster  # noqa: E402
import scenes  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("items", nargs="+")
    parser.add_argument("--width", type=int, default=300)
    parser.add_argument("--columns", type=int, default=4)
    args = parser.parse_args()
    images = []
    for item in args.items:
        if item.endswith(".svg"):
            data = open(item, "rb").read()
        else:
            data = backgrounds.render(item, scenes.SCENES[item]).encode("utf-8")
        images.append(raster.rasterise(data, args.width))
    cols = min(args.columns, len(images))
    rows = (len(images) + cols - 1) // cols
    cw = max(i.width for i in images) + 12
    ch = max(i.height for i in images) + 12
    sheet = raster.Image(cols * cw + 12, rows * ch + 12)
    sheet.fill((200, 190, 170))
    for k, image in enumerate(images):
        sheet.paste(image, 12 + (k % cols) * cw, 12 + (k // cols) * ch, None)
    raster.write_png(sheet, args.out)


if __name__ == "__main__":
    main()
