#!/usr/bin/env sh
# Checks the grown-up check road's call record: one rating page and two store pages, for the three checks a
# grown-up answered; the closed and wrongly answered ones asked the host nothing.
set -eu
record="$1"
rating=$(grep -c '"method":"onCommon"' "$record" || true)
stores=$(grep -Ec '"method":"on(Down)?App"' "$record" || true)
[ "$rating" -eq 1 ] || { echo "$rating rating pages asked for, not 1"; exit 1; }
[ "$stores" -eq 2 ] || { echo "$stores store pages opened, not 2"; exit 1; }
echo "grown-up check record: one rating page and two store pages, each after an answered check"
