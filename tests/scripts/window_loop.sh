#!/usr/bin/env bash
# The program's loop in a real X server: it runs with its window until asked to quit, then ends
# cleanly with status 0. A second start while it runs brings the first window back (here: from unmapped)
# and ends without a window or a log of its own.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

# Inside the X server; each step writes what it saw to the report.
cat > "$tmp/inside.sh" <<'INSIDE'
exe="$1"
report="$2"
source "$3/tests/scripts/lib/window.sh"
"$exe" &
pid=$!
log="$4"
id="$(game_window "$log")"
xdotool windowunmap --sync "$id"
"$exe"
echo "second: $?" >> "$report"
echo "windows: $(xdotool search --name '^Vesperdale$' | wc -l)" >> "$report"
for _ in $(seq 1 2500); do
  xwininfo -id "$id" | grep -q "IsViewable" && break
  sleep 0.02
done
xwininfo -id "$id" | grep "Map State" >> "$report"
kill -0 "$pid" 2>/dev/null && echo "running before the quit" >> "$report"
status=0
quit_program "$pid" || status=$?
echo "first: $status" >> "$report"
INSIDE
in_x_server "$tmp/inside.sh" "$exe" "$tmp/report.txt" "$2" "$log" || fail "status $?"

report="$(cat "$tmp/report.txt")"
grep -q "^second: 0$" <<<"$report" || fail "second start: $report"
grep -q "^windows: 1$" <<<"$report" || fail "the second start made a window: $report"
grep -q "IsViewable" <<<"$report" || fail "the first window was not brought back: $report"
grep -q "^running before the quit$" <<<"$report" || fail "the program ended before it was asked to: $report"
grep -q "^first: 0$" <<<"$report" || fail "quit: $report"
[ "$(grep -c "qp2d Engine v1.4 started" "$log")" = 1 ] || fail "not exactly one banner"
grep -q "qp2d Engine stopped" "$log" || fail "no stop line"
echo "ok"
