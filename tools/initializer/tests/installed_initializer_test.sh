#!/usr/bin/env bash
# The initializer as the installation starts it, under a virtual X server: the
# real program in its bin directory must read the configuration there and
# show its window, with a button for each initial image of the configuration.
# It leaves a screenshot of the window.
#   installed_initializer_test.sh PROGRAM SCREENSHOT_DIRECTORY
# Exit 77: skipped, a tool is missing.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  for tool in xvfb-run xauth xwininfo import identify timeout; do
    if ! command -v "$tool" >/dev/null; then
      echo "Skipped: $tool is missing (packages xvfb, xauth, x11-utils, imagemagick)"
      exit 77
    fi
  done
  # Two minutes for the whole test, a bound for a busy machine.
  exec timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
program=$1
screenshots=$2
source "$(dirname "$0")/../../../scripts/lib/x_session.sh"

x_session_home
pid=
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$x_home"
}
trap cleanup EXIT

mkdir -p "$screenshots"
output="$screenshots/installed_initializer_output.txt"
# Started from elsewhere, as from a desktop's menu: the program finds its
# configuration beside itself.
cd "$x_home"
x_wait_for_server
LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" >"$output" 2>&1 &
pid=$!

fail() {
  echo "$1"
  echo "--- the program's output:"
  cat "$output"
  exit 1
}

window=$(x_wait_for_window "$pid" 60 "Trenvik Vesk initializer") ||
  fail "No window titled \"Trenvik Vesk initializer\" came up."
x_wait_for_paint "$window" 30 || fail "The window showed no picture."
import -window "$window" "$screenshots/installed_initializer.png"
# The window is built, its configuration read, before it is shown.
if grep -q "Configuration not read" "$output"; then
  fail "The installed initializer did not read its configuration."
fi
bin=$(dirname "$program")
images=$(grep -o '<initialapp>[^<]*</initialapp>' "$bin/config.xml" | sed 's/<[^>]*>//g') ||
  fail "The installation's configuration names no initial image."
for image in $images; do
  [[ -s "$bin/initialapp/$image" ]] || fail "The configuration names $image, which the installation lacks."
done
kill -TERM "$pid"
x_wait_for_end "$pid" 60 || fail "The program did not end on SIGTERM."
pid=
