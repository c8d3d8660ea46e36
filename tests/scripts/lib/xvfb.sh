# Sourced by the scripts that run the program in a real X server: the private home of lib/home.sh
# and no dummy drivers. Inside the server, lib/window.sh finds the program's window.
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/home.sh"
# A real display: SDL picks its drivers. The X11, D-Bus and GL libraries keep allocations until
# exit, so leaks are left to the headless tests.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Runs a script inside a new X server of the game's screen size (so the window is 800x600 in full
# screen as in a window) with the given arguments. The time limit is for a run that hangs: under
# ASan on a busy machine a start alone was seen to take a minute. What the limit stops is killed.
in_x_server() { xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 150 bash "$@"; }
