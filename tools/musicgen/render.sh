#!/usr/bin/env bash
# Renders every score of scores/ into its place: the menu theme, the default track and the
# sounds under content/sound/, the genre tracks the music bundle serves under
# backend/music/genres/. Usage: bash tools/musicgen/render.sh [MUSICGEN]
# (default build/debug/tools/musicgen/musicgen; build it first).
set -euo pipefail
cd "$(dirname "$0")/../.."
gen="${1:-build/debug/tools/musicgen/musicgen}"
scores=tools/musicgen/scores
render() { mkdir -p "$(dirname "$2")"; "$gen" "$scores/$1.score" "$2"; }
render menu_bckgr_loop content/sound/Menu/menu_bckgr_loop.ogg
render start_quest_music content/sound/Quests/start_quest_music.ogg
render page_slip content/sound/Quests/page_slip.ogg
render award_sound content/sound/Award/award_sound.ogg
for genre in horror adventure fantasy historical drama fantastic other; do
  render "$genre" "backend/music/genres/$genre.ogg"
done
