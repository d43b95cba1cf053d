#!/usr/bin/env bash
# The levels as CI holds them: every template passes the level check, and every stored solution
# still wins its level when replayed headless. Run from a built tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build/tools/levels/level_check
build/tools/levels/level_replay
