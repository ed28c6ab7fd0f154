# Shell functions for running the program under a virtual X server, sourced by
# scripts/screenshots and the whole-program test. Call them inside xvfb-run.

# A home of the session's own: settings, caches and markers start empty and
# leave nothing behind. The demonstration-project chooser stays closed, and
# the program draws on the X server whatever platform the caller was given.
x_session_home() {
  x_home=$(mktemp -d)
  export QT_QPA_PLATFORM=xcb
  export HOME="$x_home" XDG_CONFIG_HOME="$x_home/config" XDG_CACHE_HOME="$x_home/cache" \
    XDG_DATA_HOME="$x_home/data" XDG_STATE_HOME="$x_home/state" XDG_RUNTIME_DIR="$x_home/runtime"
  mkdir -p "$XDG_CONFIG_HOME/ZEB GmbH" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The settings store writes the group "General" as "%General".
  printf '[%%General]\nshowTemplateSelector=false\n' >"$XDG_CONFIG_HOME/ZEB GmbH/Velorin Vesk.conf"
}

# On a busy machine the X server may still be coming up: ten seconds for it.
x_wait_for_server() {
  local attempt
  for attempt in $(seq 50); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "The X server did not come up." >&2
  return 1
}

# Prints the id of the first window whose title contains every text
# given, waiting up to SECONDS for it; fails when none comes up or the
# program (process PID) ends first.
#   x_wait_for_window PID SECONDS TEXT...
x_wait_for_window() {
  local pid=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds)) windows text
  while ((SECONDS < deadline)); do
    kill -0 "$pid" 2>/dev/null || return 1
    windows=$(xwininfo -root -tree | grep '"' || true)
    for text in "$@"; do
      windows=$(grep -F -- "$text" <<<"$windows" || true)
    done
    if [[ -n "$windows" ]]; then
      awk 'NR == 1 { print $1 }' <<<"$windows"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Waits up to SECONDS for the program (a child of this shell) to end; sets
# x_status to its exit status, or fails when it still runs.
#   x_wait_for_end PID SECONDS
x_wait_for_end() {
  local pid=$1 deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  x_status=0
  wait "$pid" || x_status=$?
}

# Ends the program (a child of this shell) with SIGTERM and waits up to ten
# seconds; sets x_status to its exit status, or fails when it still runs.
x_end_program() {
  kill -TERM "$1"
  x_wait_for_end "$1" 10
}

# Keys to the focused window, one after the other, with time for menus to
# open: menu entries by their keyboard accelerators.
x_keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.5
  done
}
# Project > Exit, and Help > Contents.
x_exit_program() { x_keys alt+p x; }
x_open_help_contents() { x_keys alt+h c; }
# The Run menu's commands.
x_start_simulation() { x_keys alt+r s s; }
x_terminate_run() { x_keys alt+r t; }
x_code_generation_mode() { x_keys alt+r c; }
x_simulation_mode() { x_keys alt+r m; }
