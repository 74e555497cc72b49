#!/usr/bin/env bash
# Sets up, builds a release build and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fistfall
exec build/release/fistfall "$@"
