#!/usr/bin/env bash
# Fails on an include inside game/ that breaks the one-way layers of docs/architecture.md.
# Usage: scripts/check-layers.sh [ROOT]  (ROOT holds game/; the repository by default)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The layer of a file under game/. Keep in step with the table in docs/architecture.md.
layer_of() {
  case "$1" in
    game/frame/UI*) echo screens ;;
    game/ui/* | game/house/* | game/world/* | game/sky/*) echo screens ;;
    game/frame/*) echo frame ;;
    game/content/*) echo content ;;
    game/ads/*) echo ads ;;
    game/dog/* | game/care/*) echo behaviour ;;
    game/minigames/* | game/runner/*) echo games ;;
    game/scenes/*) echo scenes ;;
    *) echo unknown ;;
  esac
}

# What each layer may include.
allowed_for() {
  case "$1" in
    content) echo "content" ;;
    frame) echo "content frame ads" ;;
    ads) echo "content frame ads" ;;
    behaviour) echo "content frame ads behaviour" ;;
    screens) echo "content frame ads behaviour screens games" ;;
    games) echo "content frame ads behaviour screens games" ;;
    scenes) echo "content frame ads behaviour screens games scenes" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  from=$(layer_of "$file")
  if [ "$from" = unknown ]; then
    echo "$file: its folder has no row in the layer table (docs/architecture.md, scripts/check-layers.sh)"
    status=1
    continue
  fi
  allowed=" $(allowed_for "$from") "
  while IFS=: read -r line target; do
    to=$(layer_of "$target")
    if [[ "$allowed" != *" $to "* ]]; then
      echo "$file:$line: $from may not include $target ($to)"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' "$file" |
    sed -E 's|^([0-9]+):.*"(game/[^"]*)".*|\1:\2|' || true)
done < <(find game -type f \( -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)

if [ $status -eq 0 ]; then echo "layers: clean"; fi
exit $status
