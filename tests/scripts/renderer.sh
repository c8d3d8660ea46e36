#!/usr/bin/env bash
# The renderer the program chooses in a real X server, whose OpenGL is Mesa drawing in software
# (llvmpipe): SDL's own software renderer, not SDL's first choice, OpenGL; SDL_RENDER_DRIVER still
# has the last word. This script reads only the log's driver line, which is written once the device
# is made and names the renderer SDL made for it: that the line tells the renderer SDL made, and
# not only the one chosen, is held by Adapter.TheRendererIsSdlsSoftwareOneWhereOpenGlDrawsInSoftware,
# the test of record for it.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

cat > "$tmp/inside.sh" <<'INSIDE'
set -euo pipefail
source "$2/tests/scripts/lib/window.sh"
"$1" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true' EXIT
wait_for_line "$3" "GameApp: first frame shown"
quit_program "$pid"
INSIDE

# The driver line of a start of the program with SDL_RENDER_DRIVER as given ("" for none).
driver_line() {
  rm -rf "$XDG_DATA_HOME"
  SDL_RENDER_DRIVER="$1" in_x_server "$tmp/inside.sh" "$exe" "$2" "$log" || fail "SDL_RENDER_DRIVER=$1: exit status $?"
  grep -q "qp2d Engine stopped" "$log" || fail "SDL_RENDER_DRIVER=$1: no stop line"
  grep -m1 "Driver: " "$log" | sed 's/.*Driver: *//'
}

chosen="$(driver_line "" "$2")"
case "$chosen" in
  "SDL2 software renderer (OpenGL here is "*", drawn in software), version "*) ;;
  *"no OpenGL here"*) fail "the X server has no OpenGL to choose against (Mesa's libgl1-mesa-dri, tools/setup.sh installs it): $chosen" ;;
  *) fail "not SDL's software renderer where OpenGL is drawn in software: $chosen" ;;
esac
asked="$(driver_line opengl "$2")"
case "$asked" in
  "SDL2 opengl renderer (as SDL_RENDER_DRIVER asks), version "*) ;;
  *) fail "SDL_RENDER_DRIVER=opengl is not obeyed: $asked" ;;
esac
echo "ok: $chosen; $asked"
