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
