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

# Ends the program (a child of this shell) with SIGTERM and waits up to a
# minute, a bound for a busy machine; sets x_status to its exit status, or
# fails when it still runs.
x_end_program() {
  kill -TERM "$1"
  x_wait_for_end "$1" 60
}

# The ids of the program's shown windows, its open menus among them, one
# per line, leaving out its splash screen, which goes away on its own.
#   x_shown_window_ids PID
x_shown_window_ids() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_SPLASH' || echo "$window"
  done
}

# Their number.
#   x_shown_windows PID
x_shown_windows() {
  x_shown_window_ids "$1" | grep -c . || true
}

# Whether the program shows a window whose id is not among IDS (one per line).
#   x_shows_new_window PID IDS
x_shows_new_window() {
  local window
  for window in $(x_shown_window_ids "$1"); do
    grep -qx "$window" <<<"$2" || return 0
  done
  return 1
}

# Keys to the focused window of the program (process PID), one after the
# other: menu entries by their keyboard accelerators. Before the next key it
# waits for the menu the key before opened (up to half a minute, a bound for
# a busy machine), so that no key reaches a menu not yet shown. The menu is a
# window not shown before the key, so that another window closing meanwhile
# cannot hide it, as it could a count of windows.
#   x_keys PID KEY...
x_keys() {
  local pid=$1 key shown deadline
  shift
  while (($# > 0)); do
    key=$1
    shift
    shown=$(x_shown_window_ids "$pid")
    xdotool key "$key"
    (($# > 0)) || break
    deadline=$((SECONDS + 30))
    until x_shows_new_window "$pid" "$shown"; do
      if ((SECONDS >= deadline)); then
        echo "No menu opened on the key $key." >&2
        return 1
      fi
      sleep 0.1
    done
  done
}

# Waits up to SECONDS until only the program's windows that were shown
# before its menus opened are left: COUNT windows.
#   x_wait_for_menus_closed PID COUNT SECONDS
x_wait_for_menus_closed() {
  local deadline=$((SECONDS + $3))
  while (($(x_shown_windows "$1") > $2)); do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Waits up to SECONDS until the window WINDOW shows a picture, not one colour
# alone.
#   x_wait_for_paint WINDOW SECONDS
x_wait_for_paint() {
  local deadline=$((SECONDS + $2))
  while (($(import -window "$1" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0) < 2)); do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# Project > Exit, and Help > Contents, of the program PID.
x_exit_program() { x_keys "$1" alt+p x; }
x_open_help_contents() { x_keys "$1" alt+h c; }
# The Run menu's commands.
x_start_simulation() { x_keys "$1" alt+r s s; }
x_terminate_run() { x_keys "$1" alt+r t; }
x_code_generation_mode() { x_keys "$1" alt+r c; }
x_simulation_mode() { x_keys "$1" alt+r m; }
