#!/usr/bin/env bash
# Plays the built game headless and kills it with SIGKILL in the middle of play: what the
# run saved before must be all that the next run finds.
#
# Usage: kill-during-play.sh WORK_DIR SCRIPT... -- INKVALE [ARGS...]
#
# The SCRIPTs are played one after the other in one run of `INKVALE ARGS --script`, from
# WORK_DIR (made afresh). The run is stopped where they end: two `screenshot` commands follow
# them, each to a named pipe. The first tells this driver that the run got there (its open
# waits for this driver's read); the second is never read, so the run waits in its open for
# ever and cannot go on to save anything. Then the run is killed with SIGKILL, so no quit
# save is written. Fails when the run ends by itself, or does not get there in 120 seconds.
set -u

work=$1
shift
scripts=()
while [[ $# -gt 0 && $1 != -- ]]; do
    scripts+=("$1")
    shift
done
if [[ $# -lt 2 || ${#scripts[@]} -eq 0 ]]; then
    echo "usage: kill-during-play.sh WORK_DIR SCRIPT... -- INKVALE [ARGS...]" >&2
    exit 2
fi
shift

rm -rf "$work"
mkdir -p "$work" || exit 2
cat "${scripts[@]}" >"$work/script.txt" || exit 2
cd "$work" || exit 2
printf 'screenshot reached.png\nscreenshot held.png\n' >>script.txt
mkfifo reached.png held.png || exit 2

fail() {
    echo "kill-during-play: $1" >&2
    # The script's own failure ("script.txt:LINE: COMMAND: message"), then the run's end.
    grep '^script.txt:' game.out >&2
    echo "--- the game's output (last 60 lines) ---" >&2
    tail -n 60 game.out >&2
    exit 1
}

(
    "$@" --script script.txt >game.out 2>&1 &
    echo $! >game.pid
    wait $!
    echo $? >game.rc
    # A run that ended by itself never opens the pipe: opening it here (read and write, so
    # this never waits) lets the driver's read below end.
    : <>reached.png
) &
runner=$!

timeout 120 cat reached.png >/dev/null
read=$?
if [[ -e game.rc ]]; then
    wait "$runner"
    fail "the run ended by itself with exit code $(cat game.rc) before it was killed"
fi
if [[ $read -ne 0 ]]; then
    kill -KILL "$(cat game.pid)" 2>/dev/null
    wait "$runner"
    fail "the run did not reach the end of its script in 120 seconds"
fi
kill -KILL "$(cat game.pid)"
wait "$runner"
code=$(cat game.rc)
# 128 + SIGKILL's 9: the shell's status of a process killed by the signal.
if [[ $code -ne 137 ]]; then
    fail "the run's exit code is $code, not that of SIGKILL (137)"
fi
echo "kill-during-play: killed the run at the end of its script"
