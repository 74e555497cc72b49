#!/usr/bin/env bash
# Prints, per level, the seconds the self-playing fighter has left when it wins, over a range of
# seeds, and their median: the figure to watch when tuning a level's clock or its enemies. The
# medians should fall from level 1 to the last level.
#   tools/margins.sh [GAME] [FIRST_SEED] [LAST_SEED]
# GAME defaults to build/release/fistfall (build it first), the seeds to 101..110.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game=${1:-build/release/fistfall}
first=${2:-101}
last=${3:-110}
levels=$(ls content/levels/level*.json | wc -l)
for level in $(seq 1 "$levels"); do
  margins=()
  for seed in $(seq "$first" "$last"); do
    line=$("$game" --headless --autoplay --level "$level" --seed "$seed" --prefs :memory: 2>/dev/null | tail -n 1 || true)
    case "$line" in
      *"won, "*) margins+=("$(sed -E 's/.*won, ([0-9]+) s left.*/\1/' <<<"$line")") ;;
      *) margins+=("lost") ;;
    esac
  done
  median=$(printf '%s\n' "${margins[@]}" | grep -v lost | sort -n |
    awk '{v[NR]=$1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}')
  printf 'level %2d  median %5s  %s\n' "$level" "$median" "${margins[*]}"
done
