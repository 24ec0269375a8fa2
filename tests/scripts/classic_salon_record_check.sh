#!/usr/bin/env sh
# Checks a classic salon road's call record: all five trophies were stored as won.
set -eu
record="$1"
for trophy in 1 2 3 4 5; do
  grep -q "\"key\":\"trophy${trophy}_open\",\"type\":\"bool\",\"value\":\"true\"" "$record" ||
    { echo "trophy $trophy was not stored as won"; exit 1; }
done
echo "classic salon record: all five trophies stored as won"
