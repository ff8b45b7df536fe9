"""Writes the game's generated art: the scenario backgrounds, the player avatars and the
main screen's icons.

    python3 tools/artgen/artgen.py                 # writes into content/
    python3 tools/artgen/artgen.py --out DIR       # writes into DIR, laid out like content/
    python3 tools/artgen/artgen.py --check         # exit 1 unless content/ holds exactly
                                                   # what would be written

Every image name of the catalogue (content/catalogue/scenarios.json) must have a
description in scenes.py, and every description an image name of the catalogue: a story
added to the catalogue without its picture fails here, and so does a picture left over.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import avatars  # noqa: E402
import backgrounds  # noqa: E402
import icons  # noqa: E402
import scenes  # noqa: E402

CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
BACKGROUNDS = "AssetBundles/scenariobackgroundimages"
AVATARS = "images/Interface/RatingScene/PlayerIcons"
ICONS = "images/Interface/MainScreen"
# The folders whose every SVG is ours: a stray one there is reported by --check. The icons'
# folder is shared with hand-drawn art, so only our own files are compared there.
OWNED = (BACKGROUNDS, AVATARS)


class ArtError(Exception):
    pass


def catalogue_images(content):
    path = os.path.join(content, "catalogue", "scenarios.json")
    try:
        with open(path, encoding="utf-8") as source:
            data = json.load(source)
    except (OSError, ValueError) as failure:
        raise ArtError("cannot read the catalogue %s: %s" % (path, failure))
    names = []
    for entry in data.get("scenarios", []):
        image = entry.get("image", "")
        if image and image not in names:
            names.append(image)
    return names


def generated(content):
    """Relative path (under the content folder) to file text, for everything we draw."""
    images = catalogue_images(content)
    missing = [name for name in images if name not in scenes.SCENES]
    unused = [name for name in scenes.SCENES if name not in images]
    if missing:
        raise ArtError("no description in tools/artgen/scenes.py for the catalogue's image(s): " + ", ".join(missing))
    if unused:
        raise ArtError("description(s) in tools/artgen/scenes.py for no image of the catalogue: " + ", ".join(unused))
    files = {}
    for name in images:
        files["%s/%s.svg" % (BACKGROUNDS, name)] = backgrounds.render(name, scenes.SCENES[name])
    for name, text in avatars.all_avatars().items():
        files["%s/%s.svg" % (AVATARS, name)] = text
    for name, text in icons.all_icons().items():
        files["%s/%s.svg" % (ICONS, name)] = text
    return files


def write(files, root):
    for relative, text in sorted(files.items()):
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


def differences(files, root):
    """What differs between the files and the folder, one line each."""
    problems = []
    for relative, text in sorted(files.items()):
        path = os.path.join(root, relative)
        try:
            with open(path, "rb") as source:
                present = source.read()
        except OSError:
            problems.append("%s: missing" % relative)
            continue
        if present != text.encode("utf-8"):
            problems.append("%s: differs from what the generator writes" % relative)
    for folder in OWNED:
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            continue
        for entry in sorted(os.listdir(directory)):
            if entry.endswith(".svg") and "%s/%s" % (folder, entry) not in files:
                problems.append("%s/%s: not made by the generator" % (folder, entry))
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the scenario backgrounds, avatars and main screen icons.")
    parser.add_argument("--content", default=CONTENT, help="the content folder read (catalogue) and checked (default: content/)")
    parser.add_argument("--out", help="write into this folder instead of the content folder")
    parser.add_argument("--check", action="store_true", help="compare with the content folder instead of writing")
    args = parser.parse_args(argv)
    try:
        files = generated(args.content)
    except ArtError as failure:
        print("artgen: %s" % failure, file=sys.stderr)
        return 1
    if args.check:
        problems = differences(files, args.content)
        for line in problems:
            print("artgen: %s" % line, file=sys.stderr)
        if problems:
            print("artgen: %d of %d files out of date; run python3 tools/artgen/artgen.py" % (len(problems), len(files)),
                  file=sys.stderr)
            return 1
        print("artgen: %d files match their descriptions" % len(files))
        return 0
    root = args.out or args.content
    write(files, root)
    print("artgen: wrote %d files under %s" % (len(files), root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
