#!/usr/bin/env sh
# Checks a start's call record: the splash is asked for before the logo's music starts, and the music
# "sound/bg.mp3" is started again on the change to the title.
set -eu
record="$1"
splash=$(grep -n '"method":"showSplash"' "$record" | head -n 1 | cut -d: -f1)
first_music=$(grep -n '"call":"audio.music","file":"sound/bg.mp3"' "$record" | head -n 1 | cut -d: -f1)
music_starts=$(grep -c '"call":"audio.music","file":"sound/bg.mp3"' "$record")
[ -n "$splash" ] || { echo "no splash asked for"; exit 1; }
[ -n "$first_music" ] || { echo "no music started"; exit 1; }
[ "$splash" -lt "$first_music" ] || { echo "splash asked for after screen 1 began"; exit 1; }
[ "$music_starts" -ge 2 ] || { echo "music not restarted on the screen change ($music_starts start)"; exit 1; }
echo "startup record: splash first, music started $music_starts times"
