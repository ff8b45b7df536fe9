"""Draws every scenario background with its scenario's name through the game itself, the
way the main screen will draw them, into one PNG (docs/scenario-backgrounds.png).

    python3 tools/artgen/contact_sheet.py [--inkvale build/debug/app/inkvale] [OUT.png]

It builds a throw-away content folder in a temporary directory: the real content linked in,
plus one scene, "ArtSheet", that lays the pictures out in a grid with the names under
them, and an automation script that takes its screenshot (inkvale --headless).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

COLUMNS = 7
CELL_W, IMAGE_W, IMAGE_H, LABEL_H = 150, 136, 170, 40
TOP = 150


def scenario_names():
    with open(os.path.join(CONTENT, "catalogue", "scenarios.json"), encoding="utf-8") as source:
        data = json.load(source)
    names = {}
    for entry in data["scenarios"]:
        if entry.get("image") and entry["image"] not in names:
            names[entry["image"]] = entry["name"]
    return names


def scene_xml(images):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<scene name="ArtSheet">',
             '  <element name="Canvas">',
             '    <canvas referenceResolution="1080,1920"/>',
             '    <element name="Paper"><rect stretch="true"/><image sprite="Images/ui/paper_background"/></element>',
             '    <element name="Title">',
             '      <rect anchor="0.5,1" pivot="0.5,1" size="1000,70" position="0,-30"/>',
             '      <text font="sans" size="52" color="#2B1D12" align="center" bold="true">Фоны историй</text>',
             '    </element>',
             '    <element name="Note">',
             '      <rect anchor="0.5,1" pivot="0.5,1" size="1000,40" position="0,-96"/>',
             '      <text font="sans" size="26" color="#8B4F2F" align="center">%d картин, tools/artgen</text>' % len(images),
             '    </element>']
    left = (1080 - COLUMNS * CELL_W) / 2
    for k, (image, name) in enumerate(images):
        col, row = k % COLUMNS, k // COLUMNS
        x = left + col * CELL_W + (CELL_W - IMAGE_W) / 2
        y = TOP + row * (IMAGE_H + LABEL_H)
        lines += ['    <element name=%s>' % quoteattr("Pic_" + image),
                  '      <rect anchor="0,1" pivot="0,1" size="%d,%d" position="%d,%d"/>' % (IMAGE_W, IMAGE_H, x, -y),
                  '      <image sprite=%s/>' % quoteattr("Images/artsheet/" + image),
                  '    </element>',
                  '    <element name=%s>' % quoteattr("Name_" + image),
                  '      <rect anchor="0,1" pivot="0,1" size="%d,%d" position="%d,%d"/>' % (CELL_W - 6, LABEL_H - 6, x - (CELL_W - IMAGE_W) / 2 + 3,
                                                                                      -(y + IMAGE_H + 3)),
                  '      <text font="sans" size="17" bestFitMax="17" color="#2B1D12" align="upperCenter" bold="true">%s</text>' % escape(name),
                  '    </element>']
    lines += ['  </element>', '</scene>', '']
    return "\n".join(lines)


def link_content(folder):
    """A content folder that is the real one plus the sheet's scene and a way to the pictures
    as sprites ("Images/artsheet/<image>")."""
    for entry in os.listdir(CONTENT):
        if entry not in ("scenes", "images"):
            os.symlink(os.path.join(CONTENT, entry), os.path.join(folder, entry))
    for sub in ("scenes", "images"):
        os.mkdir(os.path.join(folder, sub))
        for entry in os.listdir(os.path.join(CONTENT, sub)):
            os.symlink(os.path.join(CONTENT, sub, entry), os.path.join(folder, sub, entry))
    os.symlink(os.path.join(CONTENT, "AssetBundles", "scenariobackgroundimages"), os.path.join(folder, "images", "artsheet"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", nargs="?", default=os.path.join(ROOT, "docs", "scenario-backgrounds.png"))
    parser.add_argument("--inkvale", default=os.path.join(ROOT, "build", "debug", "app", "inkvale"))
    parser.add_argument("--capture-size", default="1080x1920")
    args = parser.parse_args()
    names = scenario_names()
    images = list(names.items())
    with tempfile.TemporaryDirectory(prefix="artsheet-") as tmp:
        content = os.path.join(tmp, "content")
        os.mkdir(content)
        link_content(content)
        with open(os.path.join(content, "scenes", "ArtSheet.xml"), "w", encoding="utf-8") as out:
            out.write(scene_xml(images))
        script = os.path.join(tmp, "sheet.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write("wait 0.5\nscreenshot %s\n" % os.path.abspath(args.out))
        command = [args.inkvale, "--headless", "--content", content, "--data-dir", os.path.join(tmp, "data"), "--scene", "ArtSheet",
                   "--script", script, "--capture-size", args.capture_size]
        # The game's own log is of no interest here unless it fails.
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            print(result.stdout, file=sys.stderr)
        if result.returncode != 0:
            print("contact_sheet: %s exited with %d" % (" ".join(command), result.returncode), file=sys.stderr)
            return 1
    print("contact_sheet: wrote %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
