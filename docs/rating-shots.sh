#!/usr/bin/env bash
# Makes the rating's docs pictures: a loopback inkvale-backend on a fresh SQLite file gets a
# dozen made-up players (their nicks, pictures, passed quests and endings sent as the game
# sends its events), then a new player plays rating-script.txt against it, at 1080 x 1920
# (NAME.png) and at 540 x 960, what the default window shows (NAME-540.png).
#   docs/rating-shots.sh [path/to/inkvale [path/to/inkvale-backend]]
#   (default: build/debug/app/inkvale and build/debug/backend/inkvale-backend)
set -euo pipefail
docs="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$docs/../build/debug/app/inkvale}")"
backend="$(realpath "${2:-$docs/../build/debug/backend/inkvale-backend}")"
work="$(mktemp -d)"
backend_pid=""
trap 'if [ -n "$backend_pid" ]; then kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# A fresh backend with the made-up players: nick, picture (genre and gender), passed quests
# with their scores. Sets `address`.
start_backend() {
  if [ -n "$backend_pid" ]; then kill "$backend_pid"; wait "$backend_pid" 2>/dev/null || true; fi
  rm -f "$work/backend.sqlite3" "$work/backend.out"
  "$backend" --db "$work/backend.sqlite3" --listen 127.0.0.1:0 >"$work/backend.out" 2>"$work/backend.log" &
  backend_pid=$!
  for _ in $(seq 1 200); do
    grep -q "listening on" "$work/backend.out" 2>/dev/null && break
    sleep 0.05
  done
  address=$(grep -o "http://127.0.0.1:[0-9]*/" "$work/backend.out" | head -n 1)

  python3 - "$address" <<'PY'
import json, sys, time, urllib.parse, urllib.request, uuid
base = sys.argv[1]
players = [
    ("Ольга", "32", [("Белый меч", 125), ("Остров без имени", 150), ("Пепел", 300)]),
    ("Капитан Немо", "21", [("Белый меч", 125), ("Остров без имени", 150)]),
    ("Лиса", "52", [("Белый меч", 125), ("Пепел", 110)]),
    ("Морской волк", "11", [("Белый меч", 100), ("Остров без имени", 90)]),
    ("Ведьмак", "31", [("Белый меч", 175)]),
    ("Тень", "51", [("Белый меч", 150)]),
    ("Звёздочка", "22", [("Белый меч", 75)]),
    ("Рыцарь", "41", [("Белый меч", 50)]),
    ("Читатель", "61", [("Белый меч", 25)]),
    ("Новичок", "62", []),
    ("Странник", "12", []),
]
for nick, image, passed in players:
    who = str(uuid.uuid4())
    urllib.request.urlopen(base + "android/api/v1/register/" + who + "?app_version=3.05").read()
    events = [("start_quest_userinfo", {"username": nick, "image_id": image, "gender": image[1]})]
    events += [("quest_passed", {"questName": q, "author": "", "attempts": "1", "score": str(s),
                                 "step_history": "1"}) for q, s in passed]
    body = {"events": [{"eventName": name, "cdate": str(int(time.time() * 1000)),
                        "eventGuid": str(uuid.uuid4()), "appVersion": "3.05",
                        "parameters": parameters} for name, parameters in events]}
    data = urllib.parse.quote(json.dumps(body, ensure_ascii=False), safe="").encode()
    request = urllib.request.Request(base + "android/api/v2/event/" + who + "/batch", data=data,
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    urllib.request.urlopen(request).read()
PY
}

shoot() {  # capture size, suffix
    start_backend
    local run="$work/run-$RANDOM"
    mkdir -p "$run"
    if ! (cd "$run" && "$game" --headless --data-dir "$run/data" --scenario "КАПИТАН КЛАРК" \
        --server "$address" --script "$docs/rating-script.txt" --capture-size "$1" \
        >"$run/log" 2>&1); then
        cat "$run/log" >&2
        exit 1
    fi
    for picture in "$run"/*.png; do
        cp "$picture" "$docs/$(basename "$picture" .png)$2.png"
    done
}

shoot 540x960 -540
shoot 1080x1920 ""
echo "rating-shots: pictures written to $docs"
