#!/usr/bin/env bash
# Plays two roads in a 720 x 1280 window in real time, with every frame's update and draw times written
# down: the classic salon from the first start through hair design, hair making, ornament making, both
# dress-ups and the show, then customer 3's hair care and her four new hairstyles. It prints for each screen
# its frame count and the median and 95th percentile of update + draw in milliseconds.
# Without a display it runs under a virtual X server (xvfb-run) large enough for the window to open at the
# game's own size rather than shrink to fit.
# Usage: bench/window_frames.sh [BUILD_DIR]   (default: build-bench, made at full optimisation by
# scripts/bench.sh, else build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  build="$root/build-bench"
  [ -x "$build/desktop/brimlowe" ] || build="$root/build"
fi
program="$(cd "$build" 2>/dev/null && pwd)/desktop/brimlowe"
[ -x "$program" ] || { echo "window_frames: no program in $build/desktop; build first" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "window_frames: no display and no xvfb-run (Debian package xvfb)" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each road: its script and the options it is played with (as in its road-script test).
roads=(
  "classic_salon|"
  "customer3|--pref yinsi_agree=bool:true --pref has_pingfen=bool:true"
)
for road in "${roads[@]}"; do
  script=${road%%|*}
  read -r -a options <<<"${road#*|}"
  mkdir -p "$work/$script"
  run=("$program" --size 720x1280 --data "$work/$script/data" "${options[@]}"
       --script "$root/tests/scripts/$script.script" --frame-stats "$work/$script/frames.tsv")
  [ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 1080x1920x24" "${run[@]}")
  if ! (cd "$work/$script" && "${run[@]}" >"$work/$script/log.txt" 2>&1); then
    echo "window_frames: the game did not play $script to its end:" >&2
    grep -v "^D " "$work/$script/log.txt" | tail -5 >&2
    exit 1
  fi
done
grep -h -m1 "RENDER:" "$work/classic_salon/log.txt" || true

echo "screen  frames  median_ms  p95_ms"
for road in "${roads[@]}"; do tail -n +2 "$work/${road%%|*}/frames.tsv"; done |
  awk -F'\t' '{print $2 "\t" $3 + $4}' | sort -t$'\t' -k1,1n -k2,2g |
  awk -F'\t' '
    function report() {
      if (n == 0) return
      printf "%6s  %6d  %9.2f  %6.2f\n", screen, n, times[int((n + 1) / 2)], times[int(n * 0.95 + 0.999999)]
    }
    # Screen 0 (before the first screen is built) must start a group too, so the test is not numeric.
    ($1 "") != (screen "") || !started { report(); screen = $1; n = 0; started = 1 }
    { times[++n] = $2 }
    END { report() }'
