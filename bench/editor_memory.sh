#!/usr/bin/env bash
# Resident memory of the real game at the title, after the level editor's first opening (F8) and
# after closing and opening it again: the editor's panels are built when first needed, and a
# second opening must cost nothing more. Goal: below 140 MB after the first F8.
set -euo pipefail
. "$(dirname "$0")/program_copy.sh"
build=${1:-build}
game="$build/game"
open_work_folder game_pid
copy_program_folder "$game" "$work"
(cd "$work" && exec ./kelvoran >/dev/null 2>&1) &
game_pid=$!
rss() { awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$game_pid/status"; }
wid=""
for _ in $(seq 2000); do
  wid=$(xdotool search --name '^Kelvoran$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.01
done
[ -n "$wid" ] || { echo "editor_memory: no window"; exit 1; }
sleep 5
title=$(rss)
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 8
first=$(rss)
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 2
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 8
second=$(rss)
echo "editor_memory: resident MB at the title $title, after the first F8 $first (+$((first - title))), after closing and opening again $second"
echo "editor_memory: goal below 140 MB after the first F8: $([ "$first" -lt 140 ] && echo met || echo MISSED)"
