#!/usr/bin/env bash
# The levels as CI holds them: every template passes the level check, every stored solution still
# wins its level when replayed headless, all of them played in a row through the home and result
# screens end past the last level with the coins the levels paid, and a player who waits on any
# level without a touch does not lose it. Run from a built tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build/tools/levels/level_check
build/tools/levels/level_replay
python3 scripts/play_all_levels.py
build/tools/levels/level_idle --jobs 4
