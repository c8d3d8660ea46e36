#!/usr/bin/env bash
# Builds the game (optimised, no sanitizers) and runs it on the shipped data.
# Usage: tools/play.sh [game arguments...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQP2D_TESTS=OFF -DQP2D_BENCH=OFF >/dev/null
cmake --build "$build" --target Vesperdale
exec "$build/game/Vesperdale" "$@"
