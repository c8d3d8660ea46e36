# Run inside the X server (bash play_managed.sh 0|1 ...): with 1 a window manager (openbox) takes the
# screen first; then play.sh runs with the other arguments.
set -euo pipefail
lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$lib/window.sh"
if [ "$1" = 1 ]; then start_window_manager; fi
shift
exec bash "$lib/play.sh" "$@"
