#!/usr/bin/env bash
# Sets up, builds a release build and starts the game. Extra arguments go to the game. Without a
# display it says so and plays the headless demo instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fistfall
status=0
build/release/fistfall "$@" || status=$?
if [ "$status" -eq 3 ]; then
  echo "Playing the headless demo (tools/headless-demo.txt) instead:"
  exec build/release/fistfall --headless --drive --prefs :memory: < tools/headless-demo.txt
fi
exit "$status"
