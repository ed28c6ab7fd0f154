#!/usr/bin/env bash
# Runs a test program under a virtual X server of its own, with a home of its
# own (x_session.sh): for tests that need what only X does, such as its
# clipboard, window manager hints and real pop-up menus.
#   x_test.sh PROGRAM [ARGUMENTS...]
# Exit 77: skipped, xvfb-run is missing.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    echo "Skipped: xvfb-run or xauth is missing (packages xvfb, xauth)"
    exit 77
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
# The leaks of system libraries that a program under X keeps are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../.." && pwd)/app/program/tests/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
source "$(dirname "$0")/x_session.sh"
x_session_home
trap 'rm -rf "$x_home"' EXIT
x_wait_for_server
"$@"
