#!/usr/bin/env bash
# The whole program under a virtual X server: started from elsewhere with a
# project named relative to where it starts, it must find its installation,
# show its main window titled with the project (and no demonstration chooser
# over it, as a first start would show one without), simulate the project with
# changing values when its Run menu says so, and end on SIGTERM. Started
# again, F1 must open its help, and Project > Exit with the help window open
# must end it, leaving no process behind. It leaves screenshots of the windows.
#   whole_program_test.sh PROGRAM PROJECT SCREENSHOT_DIRECTORY
# Exit 77: skipped, a tool is missing.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  for tool in xvfb-run xauth xwininfo xdotool import compare timeout; do
    if ! command -v "$tool" >/dev/null; then
      echo "Skipped: $tool is missing (packages xvfb, xauth, x11-utils, xdotool, imagemagick)"
      exit 77
    fi
  done
  # The whole test, X server included, has five minutes, a bound for a busy
  # machine: each step waits for what it needs, within a limit of its own.
  exec timeout -k 5 300 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
program=$1
project=$2
screenshots=$3
# An ending by Exit runs the leak check of a sanitizer build: the leaks of
# system libraries are not the program's.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
project_file=$(basename "$project")
project_name=$(basename "$project" .trvx)
source "$(dirname "$0")/../../../scripts/lib/x_session.sh"

x_session_home
# A first start as a person's: the demonstration chooser is switched on, and
# the project named on the command line must keep it away.
printf '[%%General]\nshowTemplateSelector=true\n' >"$XDG_CONFIG_HOME/ZEB GmbH/Velorin Vesk.conf"
pid=
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$x_home"
}
trap cleanup EXIT

mkdir -p "$screenshots"
output="$screenshots/whole_program_output.txt"
# The project lies in the directory the program starts in, named relative
# to it, while the program works in its own bin directory.
cd "$x_home"
cp "$project" "$project_file"
x_wait_for_server
"$program" "$project_file" >"$output" 2>&1 &
pid=$!

chooser_shown() {
  local windows
  windows=$(xwininfo -root -tree)
  grep -q '"Select Demonstration Project"' <<<"$windows"
}
fail() {
  echo "$1"
  echo "--- the program's output:"
  cat "$output"
  echo "--- the windows:"
  xwininfo -root -tree | grep '"' || true
  exit 1
}

window=$(x_wait_for_window "$pid" 90 "\"$project_name" 'Velorin Vesk') ||
  fail "No window titled with \"$project_name\" and \"Velorin Vesk\" came up."
echo "Main window: $window"
[[ -f "$XDG_RUNTIME_DIR/ZEB_GmbH_Tolvane_Running_Mutex.lock" ]] ||
  fail "The program left no marker in the user's runtime directory."

# The window is up; its first paint follows.
x_wait_for_paint "$window" 30 || fail "The main window showed no picture."
import -window "$window" "$screenshots/${project_name}_main_window.png"

# Simulated, the project's values change on the screen (blinky's value boxes
# flip every half second): once the Run menu has closed, a later picture
# differs from the first.
xdotool windowfocus --sync "$window"
shown=$(x_shown_windows "$pid")
if ! x_start_simulation "$pid"; then
  chooser_shown && fail "The demonstration chooser covers the project named on the command line."
  fail "The Run menu did not open."
fi
x_wait_for_menus_closed "$pid" "$shown" 30 || fail "The Run menu stayed open."
first="$screenshots/${project_name}_running_1.png"
later="$screenshots/${project_name}_running_2.png"
import -window "$window" "$first"
deadline=$((SECONDS + 60))
changed=
while [[ -z "$changed" ]] && ((SECONDS < deadline)); do
  import -window "$window" "$later"
  differing=$(compare -metric AE "$first" "$later" null: 2>&1 || true)
  [[ "$differing" != 0 ]] && changed=yes
done
[[ -n "$changed" ]] || fail "Nothing changed in the window while the project was simulated."
x_terminate_run "$pid" || fail "The Run menu did not open to terminate the run."
chooser_shown && fail "The demonstration chooser came over the project named on the command line."

x_end_program "$pid" || fail "The program did not end on SIGTERM."
pid=
[[ "$x_status" -eq 143 ]] || fail "The program ended with status $x_status instead of SIGTERM's 143."
echo "The program ended on SIGTERM."

# Started again, it ends by Project > Exit while its help window is open.
"$program" "$project_file" >"$output" 2>&1 &
pid=$!
window=$(x_wait_for_window "$pid" 90 "\"$project_name" 'Velorin Vesk') ||
  fail "The second start showed no window titled with \"$project_name\"."
xdotool windowfocus --sync "$window"
xdotool key F1
help=$(x_wait_for_window "$pid" 60 '"Help"') || fail "F1 opened no help window."
import -window "$help" "$screenshots/help_window.png"
xdotool windowfocus --sync "$window"
x_exit_program "$pid" || fail "The Project menu did not open."
x_wait_for_end "$pid" 60 || fail "Exit with the help window open left the program running."
pid=
[[ "$x_status" -eq 0 ]] || fail "The program ended with status $x_status after Exit."
[[ ! -e "$XDG_RUNTIME_DIR/ZEB_GmbH_Tolvane_Running_Mutex.lock" ]] ||
  fail "The program left its marker behind: the next start would be refused."
echo "Exit with the help window open ended the program."
