#!/usr/bin/env sh
# Checks the promotion road's call record: the rating page and a store page were asked of the host, and
# leaving came last, after the record of everything before it.
set -eu
record="$1"
grep -q '"method":"onCommon"' "$record" || { echo "no rating page asked for"; exit 1; }
grep -Eq '"method":"on(Down)?App","arg":"(market://|https://play\.google\.com/)' "$record" ||
  { echo "no store page opened"; exit 1; }
last=$(tail -n 1 "$record")
case "$last" in
  *'"method":"onExit"'*) ;;
  *) echo "the record does not end with onExit: $last"; exit 1 ;;
esac
echo "promotion record: rating page, a store page, then onExit"
