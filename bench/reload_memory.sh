#!/usr/bin/env bash
# Resident memory of the real game over ten F10 reloads of the title level: read at the title
# and again after each reload has faded in. Goal: no growth (the last reading no higher than the
# first plus 2 MB for the allocator's slack).
set -euo pipefail
. "$(dirname "$0")/program_copy.sh"
build=${1:-build}
game="$build/game"
reloads=${RELOADS:-10}
open_work_folder game_pid
copy_program_folder "$game" "$work"
start_game "$work" reload_memory
sleep 5
readings=("$(rss_kb)")
for _ in $(seq "$reloads"); do
  xdotool key --window "$wid" F10 2>/dev/null || true
  # Fade out (1000 ms), load, fade in (1123 ms), with room for a busy machine.
  sleep 4
  readings+=("$(rss_kb)")
done
first=${readings[0]}
last=${readings[-1]}
echo "reload_memory: resident kB at the title, then after each reload: ${readings[*]}"
echo "reload_memory: growth over $reloads reloads $(( (last - first) / 1024 )) MB (goal: none)"
