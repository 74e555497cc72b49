#!/usr/bin/env bash
# Sets up, then builds and runs the whole test suite: a release build and a sanitizer build. The
# suite includes a replay of every fuzz corpus in tests/fuzz (FuzzReplay.*), once per build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/setup.sh
jobs=$(nproc)
prefix=""
[ "${CI:-}" = "true" ] && prefix="ci-"
for kind in release debug; do
  preset="$prefix$kind"
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if [ "$kind" = release ]; then echo "== content check"; "build/$preset/fistfall" --check-content; fi
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
