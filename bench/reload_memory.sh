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
(cd "$work" && exec ./kelvoran >/dev/null 2>&1) &
game_pid=$!
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
wid=""
for _ in $(seq 2000); do
  wid=$(xdotool search --name '^Kelvoran$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.01
done
[ -n "$wid" ] || { echo "reload_memory: no window"; exit 1; }
sleep 5
readings=("$(rss)")
for _ in $(seq "$reloads"); do
  xdotool key --window "$wid" F10 2>/dev/null || true
  # Fade out (1000 ms), load, fade in (1123 ms), with room for a busy machine.
  sleep 4
  readings+=("$(rss)")
done
first=${readings[0]}
last=${readings[-1]}
echo "reload_memory: resident kB at the title, then after each reload: ${readings[*]}"
echo "reload_memory: growth over $reloads reloads $(( (last - first) / 1024 )) MB (goal: none)"
