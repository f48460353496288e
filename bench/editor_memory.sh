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
start_game "$work" editor_memory
sleep 5
title=$(rss_kb)
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 8
first=$(rss_kb)
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 2
xdotool key --window "$wid" F8 2>/dev/null || true
sleep 8
second=$(rss_kb)
mb() { echo $(( $1 / 1024 )); }
echo "editor_memory: resident MB at the title $(mb "$title"), after the first F8 $(mb "$first")" \
  "(+$(mb $((first - title)))), after closing and opening again $(mb "$second")"
echo "editor_memory: goal below 140 MB after the first F8: $([ "$first" -lt $((140 * 1024)) ] && echo met || echo MISSED)"
