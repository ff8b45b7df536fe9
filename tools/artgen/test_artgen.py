"""The generator's own checks (ctest runs them as artgen_tests):

    python3 -m unittest discover -s tools/artgen -p "test_*.py"
"""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artgen  # noqa: E402

# What the game's SVG rasteriser draws; anything else it skips without a word.
DRAWN_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "linearGradient",
              "radialGradient", "stop"}


def catalogue(folder, images):
    os.makedirs(os.path.join(folder, "catalogue"), exist_ok=True)
    entries = [dict(name="S%d" % k, image=image) for k, image in enumerate(images)]
    with open(os.path.join(folder, "catalogue", "scenarios.json"), "w", encoding="utf-8") as out:
        json.dump(dict(scenarios=entries), out)


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = artgen.generated(artgen.CONTENT)

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="artgen-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_the_catalogue_and_the_descriptions_must_name_the_same_pictures(self):
        cases = [
            ("a story without a picture", artgen.catalogue_images(artgen.CONTENT) + ["novaya_istoriya"],
             "no description in tools/artgen/scenes.py for the catalogue's image(s): novaya_istoriya"),
            ("a picture without a story", artgen.catalogue_images(artgen.CONTENT)[1:],
             "description(s) in tools/artgen/scenes.py for no image of the catalogue: "
             + artgen.catalogue_images(artgen.CONTENT)[0]),
        ]
        for name, images, message in cases:
            with self.subTest(name):
                catalogue(self.tmp, images)
                with self.assertRaises(artgen.ArtError) as raised:
                    artgen.generated(self.tmp)
                self.assertEqual(str(raised.exception), message)

    def test_an_unreadable_catalogue_names_its_file(self):
        with self.assertRaises(artgen.ArtError) as raised:
            artgen.generated(self.tmp)
        self.assertIn(os.path.join(self.tmp, "catalogue", "scenarios.json"), str(raised.exception))

    def test_the_check_finds_every_kind_of_drift(self):
        catalogue(self.tmp, artgen.catalogue_images(artgen.CONTENT))
        artgen.write(self.files, self.tmp)
        self.assertEqual(artgen.differences(self.files, self.tmp), [])
        edited = "%s/capitan_clark.svg" % artgen.BACKGROUNDS
        with open(os.path.join(self.tmp, edited), "a", encoding="utf-8") as out:
            out.write("<!-- touched -->\n")
        removed = "%s/62.svg" % artgen.AVATARS
        os.remove(os.path.join(self.tmp, removed))
        stray = "%s/old_picture.svg" % artgen.BACKGROUNDS
        with open(os.path.join(self.tmp, stray), "w", encoding="utf-8") as out:
            out.write("<svg/>")
        # A hand-drawn icon beside ours is not the generator's business.
        with open(os.path.join(self.tmp, artgen.ICONS, "scenario_placeholder.svg"), "w", encoding="utf-8") as out:
            out.write("<svg/>")
        self.assertEqual(artgen.differences(self.files, self.tmp), [
            "%s: differs from what the generator writes" % edited,
            "%s: missing" % removed,
            "%s: not made by the generator" % stray,
        ])
        self.assertEqual(artgen.main(["--check", "--content", self.tmp]), 1)

    def test_the_same_descriptions_give_the_same_bytes(self):
        self.assertEqual(artgen.generated(artgen.CONTENT), self.files)

    def test_every_file_keeps_to_what_the_renderer_draws(self):
        for relative, text in self.files.items():
            with self.subTest(relative):
                tags = set(re.findall(r"<([A-Za-z][A-Za-z0-9]*)", text))
                self.assertEqual(tags - DRAWN_TAGS, set())
                for comment in re.findall(r"<!--(.*?)-->", text, flags=re.S):
                    self.assertNotIn("--", comment, "a comment may not hold a double hyphen")
                self.assertNotIn("nan", re.sub(r"<!--.*?-->", "", text, flags=re.S).lower())
                gradients = set(re.findall(r'id="(g\d+)"', text))
                self.assertEqual(set(re.findall(r"url\(#(g\d+)\)", text)) - gradients, set(),
                                 "a fill names a gradient that is not defined")


if __name__ == "__main__":
    unittest.main()
