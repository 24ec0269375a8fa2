#!/usr/bin/env sh
# Checks a first start's call record: no HTTP request goes out before the privacy agreement is stored, and
# the three promoted-app lists are asked for after it.
set -eu
record="$1"
agreed=$(grep -n '"call":"store","key":"yinsi_agree"' "$record" | head -n 1 | cut -d: -f1)
first_http=$(grep -n '"call":"http"' "$record" | head -n 1 | cut -d: -f1)
lists=$(grep -c '"call":"http","url":"[^"]*/port/api/appList?type=' "$record" || true)
[ -n "$agreed" ] || { echo "the agreement was never stored"; exit 1; }
[ -n "$first_http" ] || { echo "no HTTP request at all"; exit 1; }
[ "$agreed" -lt "$first_http" ] || { echo "an HTTP request went out before the agreement"; exit 1; }
[ "$lists" -eq 3 ] || { echo "expected the three list requests, saw $lists"; exit 1; }
echo "consent record: no request before the agreement, then the three lists"
