#!/usr/bin/env bash
# Start-up of the real game beside two peer games, seen from outside the same way for each:
# every round starts its own Xvfb (1024x768, Mesa's software renderer) and runs the games one
# after the other in it (interleaved, so that a busy machine weighs on all alike); the watcher
# (bench/startup_watch) grabs the window every few ms and reports the window, the first drawn
# frame, the start of the title scene (loading over), the end of its fade, resident memory at
# the title, idle processor use on it and the exit status after SIGTERM. Medians of the rounds.
#
# Kelvoran runs twice a round: on every core and restricted to two (taskset -c 0,1). The peers
# (SuperTux 0.6.3 and Neverputt 1.6, Debian packages) run when installed; BENCH_INSTALL_PEERS=1
# installs them with apt first. Goals: title scene under 500 ms (under 900 ms on two cores) and
# before both peers' menus; resident memory at the title below both peers' and below 118 MB.
set -euo pipefail
. "$(dirname "$0")/program_copy.sh"
build=${1:-build}
game="$build/game"
watch="$build/bench/startup_watch"
rounds=${ROUNDS:-7}
seconds=${WATCH_SECONDS:-10}

if [ "${BENCH_INSTALL_PEERS:-0}" = 1 ]; then
  command -v /usr/games/supertux2 >/dev/null && command -v /usr/games/neverputt >/dev/null ||
    apt-get install -y --no-install-recommends supertux neverputt >/dev/null
fi
[ -x "$watch" ] || { echo "startup_time: $watch missing (build the startup_watch target)"; exit 1; }

open_work_folder xvfb_pid

# The game's folder, copied once, with the silent sound driver.
copy_program_folder "$game" "$work/kelvoran"

# The peers: windowed at 1024x768, sound off, their settings in a home of their own.
mkdir -p "$work/home/.neverball"
printf 'fullscreen 0\nwidth 1024\nheight 768\nsound_volume 0\nmusic_volume 0\n' > "$work/home/.neverball/neverballrc"
peers=()
[ -x /usr/games/supertux2 ] && peers+=(supertux)
[ -x /usr/games/neverputt ] && peers+=(neverputt)
games=(kelvoran kelvoran2 "${peers[@]}")

run_one() { # name -> one watcher line
  case $1 in
    kelvoran) "$watch" "$seconds" "$work/kelvoran" ./kelvoran ;;
    kelvoran2) "$watch" "$seconds" "$work/kelvoran" taskset -c 0,1 ./kelvoran ;;
    supertux) HOME="$work/home" SDL_AUDIODRIVER=dummy "$watch" "$seconds" "$work/home" /usr/games/supertux2 \
                --window --geometry 1024x768 --disable-sound --disable-music ;;
    neverputt) HOME="$work/home" SDL_AUDIODRIVER=dummy "$watch" "$seconds" "$work/home" /usr/games/neverputt ;;
  esac
}

for round in $(seq "$rounds"); do
  fifo="$work/fifo"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp +extension GLX 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 display <"$fifo"
  for g in "${games[@]}"; do
    line=$(DISPLAY=":$display" run_one "$g")
    echo "$g $line" >> "$work/results"
    echo "round $round $g $line" >&2
  done
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done

median() { # game key
  awk -v g="$1" -v k="$2" '$1 == g { for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == k) print kv[2] } }' \
    "$work/results" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}

printf '%-10s %8s %8s %8s %8s %9s %9s %6s %5s\n' game window first title fade rss_MB anon_MB idle exit
for g in "${games[@]}"; do
  printf '%-10s %8s %8s %8s %8s %9s %9s %6s %5s\n' "$g" "$(median "$g" window)" "$(median "$g" first)" \
    "$(median "$g" title)" "$(median "$g" fade)" "$(awk -v v="$(median "$g" rss_kb)" 'BEGIN{printf "%.0f", v/1024}')" \
    "$(awk -v v="$(median "$g" anon_kb)" 'BEGIN{printf "%.0f", v/1024}')" "$(median "$g" idle_cores)" "$(median "$g" exit)"
done
for p in "${peers[@]}"; do
  awk -v a="$(median kelvoran title)" -v b="$(median "$p" title)" -v c="$(median kelvoran rss_kb)" \
      -v d="$(median "$p" rss_kb)" -v p="$p" \
      'BEGIN { printf "kelvoran / %s: title %.2f, resident memory %.2f\n", p, a / b, c / d }'
done
