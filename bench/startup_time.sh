#!/usr/bin/env bash
# Start-up time of the real game: from exec to the first frame of the frame loop, median of five
# runs, each on its own Xvfb (started by the caller, scripts/with-xvfb) in a temporary copy of the
# program folder with the silent sound driver. The first loop frame is seen from outside: F11 is
# sent as soon as the window exists (again until answered), and the first frame that sees it
# writes "kelvoran000.png".
# Goal: under 1500 ms.
set -euo pipefail
build=${1:-build}
game="$build/game"
runs=5
times=()
for i in $(seq $runs); do
  dir=$(mktemp -d)
  cp "$game/kelvoran" "$dir/"
  cp -r "$game/data" "$game/maps" "$dir/"
  rm -f "$dir/data/config.xml" "$dir/data/Tirsk.log" "$dir/data/error.png"
  cat > "$dir/data/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <resolution width="1024" height="768" fullscreen="0" vsync="1"/>
  <audio masterVolume="1.0" musicPlay="1" switchAudioDriver="2"/>
</Setup>
XML
  start=$(date +%s%N)
  (cd "$dir" && exec ./kelvoran >/dev/null 2>&1) &
  pid=$!
  wid=""
  for _ in $(seq 1000); do
    wid=$(xdotool search --name '^Kelvoran$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.005
  done
  if [ -n "$wid" ]; then
    # A press that arrives before the window takes input is lost: press again until a frame
    # has answered.
    for _ in $(seq 500); do
      xdotool key --window "$wid" F11 2>/dev/null || true
      [ -s "$dir/kelvoran000.png" ] && break
      sleep 0.01
    done
  fi
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -s "$dir/kelvoran000.png" ]; then
    times+=($(( (end - start) / 1000000 )))
  else
    echo "run $i: no frame seen" >&2
  fi
  rm -rf "$dir"
done
[ ${#times[@]} -gt 0 ] || { echo "startup_time: no run reached its first frame"; exit 1; }
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( ${#sorted[@]} / 2 ))]}
echo "startup_time: runs ${times[*]} ms; median ${median} ms (goal < 1500 ms)"
