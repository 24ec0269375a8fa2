#!/usr/bin/env sh
# Checks a classic salon road's call record: trophies 4 and 5 were stored as won.
set -eu
record="$1"
for trophy in 4 5; do
  grep -q "\"key\":\"trophy${trophy}_open\",\"type\":\"bool\",\"value\":\"true\"" "$record" ||
    { echo "trophy $trophy was not stored as won"; exit 1; }
done
echo "classic salon record: trophies 4 and 5 stored as won"
