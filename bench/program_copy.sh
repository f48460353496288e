# Sourced by the benchmark scripts: a copy of the program folder for one measuring run, with the
# silent sound driver and a 1024 x 768 window in a fresh configuration file.
# Usage: copy_program_folder <build/game> <destination folder>
copy_program_folder() {
  mkdir -p "$2"
  cp "$1/kelvoran" "$2/"
  cp -r "$1/data" "$1/maps" "$2/"
  rm -f "$2/data/config.xml" "$2/data/Tirsk.log" "$2/data/savegame.xml"
  cat > "$2/data/config.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Setup>
  <resolution width="1024" height="768" fullscreen="0" vsync="1"/>
  <audio masterVolume="1.0" musicPlay="1" switchAudioDriver="2"/>
</Setup>
XML
}

# A scratch folder in $work, removed when the script exits; the process whose id the variable
# named by $1 holds at that moment (empty for none) is stopped first.
# Usage: open_work_folder <name of the pid variable>
open_work_folder() {
  work=$(mktemp -d)
  work_pid_variable=$1
  printf -v "$1" '%s' ""
  trap close_work_folder EXIT
}
close_work_folder() {
  local pid=${!work_pid_variable:-}
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}

# Starts the game of folder $1 and waits for its window: sets game_pid (name that variable in
# open_work_folder so that the game stops with the script) and wid; $2 names the script in the
# message when no window comes.
# Usage: start_game <folder> <script name>
start_game() {
  (cd "$1" && exec ./kelvoran >/dev/null 2>&1) &
  game_pid=$!
  wid=""
  for _ in $(seq 2000); do
    wid=$(xdotool search --name '^Kelvoran$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.01
  done
  [ -n "$wid" ] || { echo "$2: no window"; exit 1; }
}

# Resident memory of the started game, kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
