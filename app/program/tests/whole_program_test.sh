#!/usr/bin/env bash
# The whole program under a virtual X server: started from elsewhere with a
# project, it must find its installation, show its main window titled with the
# project, and end on SIGTERM. It leaves a screenshot of the screen.
#   whole_program_test.sh PROGRAM PROJECT SCREENSHOT_DIRECTORY
# Exit 77: skipped, a tool is missing.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  for tool in xvfb-run xauth xwininfo import timeout; do
    if ! command -v "$tool" >/dev/null; then
      echo "Skipped: $tool is missing (packages xvfb, xauth, x11-utils, imagemagick)"
      exit 77
    fi
  done
  # The whole test, X server included, has one minute.
  exec timeout -k 5 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
program=$1
project=$2
screenshots=$3
project_name=$(basename "$project" .trvx)

# Settings, caches and markers of the test's own.
home=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
# The program draws on the virtual X server, whatever platform the other tests
# were given.
export QT_QPA_PLATFORM=xcb
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
  XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME/ZEB GmbH" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No demonstration-project chooser in front of the window. (The store writes
# the group "General" as "%General".)
printf '[%%General]\nshowTemplateSelector=false\n' >"$XDG_CONFIG_HOME/ZEB GmbH/Velorin Vesk.conf"

mkdir -p "$screenshots"
output="$screenshots/whole_program_output.txt"
cd "$home"
# On a busy machine the X server may still be coming up: ten seconds for it.
for _ in $(seq 50); do
  xwininfo -root >/dev/null 2>&1 && break
  sleep 0.2
done
"$program" "$project" >"$output" 2>&1 &
pid=$!

fail() {
  echo "$1"
  echo "--- the program's output:"
  cat "$output"
  echo "--- the windows:"
  xwininfo -root -tree | grep '"' || true
  exit 1
}

# Half a minute for the start, which leaves time to report and end.
window=
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)); do
  kill -0 "$pid" 2>/dev/null || fail "The program ended before its main window came up."
  window=$(xwininfo -root -tree | grep -F "\"$project_name" | grep -F 'Velorin Vesk' | head -n 1 || true)
  [[ -n "$window" ]] && break
  sleep 0.2
done
[[ -n "$window" ]] || fail "No window titled with \"$project_name\" and \"Velorin Vesk\" came up."
echo "Main window: $window"
[[ -f "$XDG_RUNTIME_DIR/ZEB_GmbH_Tolvane_Running_Mutex.lock" ]] ||
  fail "The program left no marker in the user's runtime directory."

# The window is up; its first paint follows.
sleep 2
import -window root "$screenshots/${project_name}_main_window.png"

kill -TERM "$pid"
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "The program did not end on SIGTERM."
status=0
wait "$pid" || status=$?
pid=
[[ "$status" -eq 143 ]] || fail "The program ended with status $status instead of SIGTERM's 143."
echo "The program ended on SIGTERM."
