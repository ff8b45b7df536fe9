#!/usr/bin/env python3
"""Fills a folder with the stories' music as inkvale-backend serves it (--music-dir): one
clip per scenario of content/catalogue/scenarios.json, named by its music name, the track of
its genre from backend/music/genres/. Plain copies, since the backend packs only regular
files. Usage: python3 tools/musicgen/music_folder.py OUT_DIR"""

import json
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def fill(out: pathlib.Path) -> int:
    genres = ROOT / "backend" / "music" / "genres"
    catalogue = json.loads((ROOT / "content" / "catalogue" / "scenarios.json").read_text("utf-8"))
    out.mkdir(parents=True, exist_ok=True)
    count = 0
    for scenario in catalogue["scenarios"]:
        music = scenario.get("music", "")
        if not music or "/" in music or "\\" in music or music.startswith("."):
            continue
        track = genres / (scenario["genre"].lower() + ".ogg")
        target = out / (music + ".ogg")
        if not target.exists() or target.read_bytes() != track.read_bytes():
            shutil.copyfile(track, target)
        count += 1
    return count


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print(f"music_folder: {fill(pathlib.Path(sys.argv[1]))} tracks in {sys.argv[1]}")
