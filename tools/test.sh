#!/usr/bin/env bash
# Sets up, checks the formatting, then builds and runs the whole test suite: a release build and a
# sanitizer build. The suite includes a replay of every fuzz corpus in tests/fuzz (FuzzReplay.*),
# once per build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/setup.sh
echo "== format check"
# The house style is .clang-format's; format a change with clang-format -i before committing it.
find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror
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
