#!/usr/bin/env bash
# Sets up, builds a release build and starts the game. Extra arguments go to the game. Without a
# display it says so and lets the game play its first levels by itself, headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fistfall
status=0
build/release/fistfall "$@" || status=$?
if [ "$status" -eq 3 ]; then
  echo "Instead, the game plays its first three levels by itself, headless:"
  for level in 1 2 3; do
    build/release/fistfall --headless --autoplay --level "$level" --prefs :memory: || true
  done
  exit 0
fi
exit "$status"
