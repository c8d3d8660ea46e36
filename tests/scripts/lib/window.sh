# Sourced inside the X server. The program's window once it stays the same for a moment: making the
# renderer may have SDL replace the first one.
stable_window() {
  local id last="" same=0
  for _ in $(seq 1 300); do
    id="$(xdotool search --onlyvisible --name '^Vesperdale$' 2>/dev/null | tail -1)"
    if [ -n "$id" ] && [ "$id" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 5 ] && { echo "$id"; return 0; }
    else
      same=0
    fi
    last="$id"
    sleep 0.02
  done
  return 1
}

# Holds a key for a few frames, as a player does.
press() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
}
