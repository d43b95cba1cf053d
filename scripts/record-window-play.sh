#!/bin/bash
# Plays the first two levels in a real window under Xvfb with a scripted mouse (xdotool), with a
# pause, the launch ad closed on its x, the interstitial closed on its CLOSE caption and the window
# minimised; records the play, then replays the recording headless and compares the two traces'
# throws, strikes, level outcomes and full-screen ads. It prints the CPU use of the game in each
# phase and the frame rates the recording holds.
#
#   bash scripts/record-window-play.sh [output folder, default window-play]
#
# Needs Xvfb, xdotool and twm (the window manager that makes minimising possible), and a built
# build/game. The timings assume the seed-5 run and a machine with cores to spare: both levels are
# won by one throw each when the window keeps its 60 frames a second; a play slowed down goes
# elsewhere (and its replay still matches it).
set -u
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-window-play}")
GAME=$(realpath build/game)
mkdir -p "$OUT" && rm -rf "$OUT/data" "$OUT"/*.jsonl "$OUT/cpu.txt"
Xvfb :57 -screen 0 1920x1080x24 >/dev/null 2>&1 & XPID=$!
sleep 1
export DISPLAY=:57
printf 'RandomPlacement\nNoTitle\n' > "$OUT/twmrc"
twm -f "$OUT/twmrc" >/dev/null 2>&1 & TPID=$!
sleep 0.5
"$GAME" --size 540x960 --seed 5 --data-dir "$OUT/data" --record "$OUT/recording.jsonl" \
  --trace "$OUT/window.trace.jsonl" --seconds 41 > "$OUT/window.log" 2>&1 & GPID=$!
T0=$(date +%s.%N)
at() { while (( $(echo "$(date +%s.%N) - $T0 < $1" | bc) )); do sleep 0.02; done; }
cpu() { awk '{print $14+$15}' "/proc/$GPID/stat"; }
measure() {  # what, from, to (seconds since the start)
  at "$2"; local a s b e; a=$(cpu); s=$(date +%s.%N); at "$3"; b=$(cpu); e=$(date +%s.%N)
  echo "$1: $(echo "($b-$a)/($e-$s)" | bc -l | cut -c1-5) % of one core" >> "$OUT/cpu.txt"
}
at 1.5
WID=$(xdotool search --sync --classname FlingBlade | head -1)
# Window points are half the reference pixels at 540x960, y down.
click() { xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.05; xdotool click 1; }
fling() {  # from, through, to
  xdotool mousemove --window "$WID" "$1" "$2"; xdotool mousedown 1; sleep 0.07
  xdotool mousemove --window "$WID" "$3" "$4"; sleep 0.07
  xdotool mousemove --window "$WID" "$5" "$6"; sleep 0.07; xdotool mouseup 1
}
at 4.5; click 497 43                                     # the launch ad's x
at 7.5; click 270 460                                    # start level 1
at 8.5; xdotool windowfocus "$WID"; sleep 0.1; xdotool key Escape   # pause
measure "paused under the pause panel" 9.0 12.0
at 12.2; click 270 385                                   # RESUME
at 13.0; fling 200 510 300 495 425 480
measure "in play (level 1)" 13.3 16.0
at 19.5; click 270 550                                   # NEXT
at 20.3; click 270 460                                   # start level 2
at 20.75; fling 200 510 350 485 500 460
measure "in play (level 2)" 21.0 23.5
at 31.0; click 270 576                                   # the interstitial's CLOSE caption
at 32.5; xdotool windowminimize "$WID"
measure "minimised" 33.0 37.0
at 37.5; xdotool windowmap "$WID"
wait $GPID
kill $TPID $XPID 2>/dev/null
"$GAME" --headless --input "$OUT/recording.jsonl" --trace "$OUT/replay.trace.jsonl" \
  > "$OUT/replay.log" 2>&1
echo "replay exit status $?" >> "$OUT/cpu.txt"
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
def story(path):
    lines = []
    for line in open(path):
        j = json.loads(line)
        ad = j["kind"] == "ad_callback" and j.get("callback") in ("presented", "closed", "displayed", "hidden")
        if j["kind"] in ("throw", "strike", "stage", "player_killed") or ad:
            lines.append(json.dumps(j, sort_keys=True))
    return lines
window, replay = story(out + "/window.trace.jsonl"), story(out + "/replay.trace.jsonl")
print("story lines: window", len(window), "replay", len(replay), "identical", window == replay)
seconds, frames = 0.0, []
for line in open(out + "/recording.jsonl"):
    j = json.loads(line)
    if "dt" in j:
        seconds += j["dt"]
        frames.append(seconds)
for what, a, b in (("paused", 9, 12), ("in play (level 1)", 13.3, 16), ("in play (level 2)", 21, 23.5), ("minimised", 33, 37)):
    print(f"{what}: {sum(a <= t < b for t in frames) / (b - a):.1f} frames a second")
PY
cat "$OUT/cpu.txt"; grep -h "Replay" "$OUT/replay.log"
