#!/usr/bin/env bash
# Where the start-up's time and memory go, step by step: runs the real game once under gdb in
# its own Xvfb (1024x768, Mesa's software renderer) with a breakpoint at the start of each
# loading step, and prints at each one the time since main and the process's resident memory
# (VmRSS, its anonymous and file-backed parts). A row's
# figures hold at the start of its step, so the cost of a step is the next row minus its own.
# The last row, TLoader::fadeIn, is the end of loading: the title scene starts there.
#
# The debugger slows the loading of shared libraries (it reads their symbols), so the window
# step takes longer than in bench/startup_time.sh; the other steps and every memory figure are
# as without it. Needs gdb and a build with debug information (RelWithDebInfo).
set -euo pipefail
. "$(dirname "$0")/program_copy.sh"
build=${1:-build}
game="$build/game"
open_work_folder xvfb_pid
command -v gdb >/dev/null || { echo "startup_steps: gdb missing"; exit 1; }

copy_program_folder "$game" "$work/kelvoran"

# The steps in the order they run, and each GUI layout loaded within them (indented rows).
cat > "$work/steps.py" <<'PY'
import gdb, os, time

STEPS = [
    "kelvoranMain", "platform::initVideo", "TXMLManager::loadConfiguration", "startGui",
    "TMenu::Init", "TLoader::Init", "TDebugger::Init", "TControl::Init", "TLevel::Init",
    "TWarningDialog::Init", "TDialogBoxManager::Init", "TWinBoxManager::Init", "TUIManager::Init",
    "TLevelEditor::Init", "TTileMapEditor::Init", "TSkinEditor::Init", "TAudioEditor::Init",
    "TParticleEditor::Init", "TEmitterEditor::Init", "TFileRequester::Init", "TCS::Init",
    "TMessageManager::Init", "createDefaultSkins", "createDefaultAudios", "createDefaultParticles",
    "TLevel::Load", "TLoader::fadeIn", "loadManagerLayout",
]
start = [None]
seen = set()

def status():
    pid = gdb.selected_inferior().pid
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssFile"):
                values[key] = int(rest.split()[0]) // 1024
    return values

class Step(gdb.Breakpoint):
    def stop(self):
        name = self.location
        if name == "loadManagerLayout":
            try:
                name = "  layout " + gdb.parse_and_eval("file").format_string().strip('"')
            except gdb.error:
                name = "  layout"
        elif name in seen and name != "TLevel::Load":
            return False
        seen.add(name)
        now = time.monotonic()
        if start[0] is None:
            start[0] = now
        s = status()
        print("STEP %-32s %7.0f ms  rss %4d MB  anon %4d MB  file %4d MB" % (
            name, (now - start[0]) * 1000, s["VmRSS"], s["RssAnon"], s["RssFile"]), flush=True)
        if name == "TLoader::fadeIn":
            # Loading is over; the rest of the run is not measured here.
            os.kill(gdb.selected_inferior().pid, 9)
        return False

for step in STEPS:
    Step(step, internal=True)
PY

fifo="$work/fifo"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp +extension GLX 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$fifo"
(cd "$work/kelvoran" && DISPLAY=":$display" timeout 120 gdb -q -batch -nx \
  -ex "set breakpoint pending on" -ex "set pagination off" -ex "source $work/steps.py" \
  -ex run ./kelvoran 2>&1 || true) | grep '^STEP' | sed 's/^STEP //'
