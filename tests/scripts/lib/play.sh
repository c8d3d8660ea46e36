# Run inside the X server (bash play.sh ...): the program started, its window found once it has
# shown a frame, given the focus once the game's resources are loaded, and a player (a Python script)
# run against it with the window's id, the log, this folder and the player's own arguments.
# Arguments: the program, the log, how the run ends, the program's arguments as one word (empty for
# none), the player, the player's arguments. A run ends "quit" (the program is asked to quit once
# the player is done, as at log-out) or "wait" (the player ends the program, which must end by
# itself); a player that fails ends it at once. Stopped by the time limit, nothing of the run is
# left behind to hold the test's output (nor to run on without its X server).
set -euo pipefail
lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$lib/window.sh"
exe="$1" log="$2" ending="$3" arguments="$4" script="$5"
shift 5
# shellcheck disable=SC2086  # the program's arguments are words
"$exe" $arguments &
pid=$!
player=""
trap 'kill -KILL $pid $player 2>/dev/null || true' EXIT
trap 'exit 1' TERM INT
id="$(game_window "$log")"
xdotool windowfocus --sync "$id"
wait_for_line "$log" "GameApp: resources loaded"
python3 "$script" "$id" "$log" "$lib" "$@" &
player=$!
wait "$player"
player=""
if [ "$ending" = quit ]; then
  quit_program "$pid"
else
  wait "$pid"
fi
