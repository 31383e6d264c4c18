#!/usr/bin/env bash
# The layer check passes on the tree and fails on each kind of bad include, planted in a
# temporary copy of the game so the tree itself is never touched.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

expect() { # expect pass|fail NAME [FILE LINE-TO-PLANT]
  local want="$1" name="$2" tree="$work/$2"
  mkdir -p "$tree" && cp -r "$repo/game" "$tree/"
  if [ $# -ge 4 ]; then
    mkdir -p "$(dirname "$tree/$3")"
    printf '%s\n' "$4" >> "$tree/$3"
  fi
  local out rc
  out="$(bash "$check" "$tree" 2>&1)"
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then echo "FAIL $name: expected clean, got: $out"; failures=$((failures + 1)); fi
  if [ "$want" = fail ]; then
    if [ $rc -eq 0 ]; then
      echo "FAIL $name: the planted include was not caught"; failures=$((failures + 1))
    elif [[ "$out" != *"$3"* ]]; then
      echo "FAIL $name: the report does not name $3: $out"; failures=$((failures + 1))
    else
      echo "ok   $name: $out"
    fi
  fi
}

expect pass tree-as-it-is
expect fail save-store-includes-a-screen game/frame/GameSaveManager.cpp '#include "game/ui/UIPLayer.hpp"'
expect fail frame-includes-a-house-screen game/frame/Pool.hpp '  #  include "game/house/ChangeStoreUI.hpp"'
expect fail content-includes-behaviour game/content/DogModel.cpp '#include "game/dog/PlayerAniController.hpp"'
expect fail behaviour-includes-a-scene game/dog/PlayerInfo.cpp '#include "game/scenes/TopBar.hpp"'
expect fail folder-with-no-row game/pets/Cat.hpp '#pragma once'
expect pass screen-includes-behaviour game/ui/UIPLayer.cpp '#include "game/dog/PLayerMove.hpp"'

[ $failures -eq 0 ] && echo "layer check: all cases as expected"
exit $((failures > 0))
