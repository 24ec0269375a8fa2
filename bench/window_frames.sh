#!/usr/bin/env bash
# Plays the player's road from the start through hair design, hair making and ornament making in a
# 720 x 1280 window in real time, with every frame's update and draw times written down, then prints for
# each screen its frame count and the median and 95th percentile of update + draw in milliseconds.
# Without a display it runs under a virtual X server (xvfb-run).
# Usage: bench/window_frames.sh [BUILD_DIR]   (default: build-release, else build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  build="$root/build-release"
  [ -x "$build/desktop/brimlowe" ] || build="$root/build"
fi
program="$(cd "$build" 2>/dev/null && pwd)/desktop/brimlowe"
[ -x "$program" ] || { echo "window_frames: no program in $build/desktop; build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stats="$work/frames.tsv"
run=("$program" --size 720x1280 --data "$work/data" --pref yinsi_agree=bool:true
     --script "$root/tests/scripts/design_ornament.script" --frame-stats "$stats")
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "window_frames: no display and no xvfb-run (Debian package xvfb)" >&2; exit 2; }
  run=(xvfb-run -a -s "-screen 0 1080x1920x24" "${run[@]}")
fi
if ! (cd "$work" && "${run[@]}" >"$work/log.txt" 2>&1); then
  echo "window_frames: the game did not play the script to its end:" >&2
  grep -v "^D " "$work/log.txt" | tail -5 >&2
  exit 1
fi
grep -m1 "RENDER:" "$work/log.txt" || true

echo "screen  frames  median_ms  p95_ms"
tail -n +2 "$stats" | awk -F'\t' '{print $2 "\t" $3 + $4}' | sort -t$'\t' -k1,1n -k2,2g |
  awk -F'\t' '
    function report() {
      if (n == 0) return
      printf "%6s  %6d  %9.2f  %6.2f\n", screen, n, times[int((n + 1) / 2)], times[int(n * 0.95 + 0.999999)]
    }
    $1 != screen { report(); screen = $1; n = 0 }
    { times[++n] = $2 }
    END { report() }'
