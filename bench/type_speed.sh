#!/usr/bin/env bash
# Times `kestrovane type` on a Gerber file of about 100 MB that it makes itself, against md5sum on
# the same file in the same run, and prints the ratio and the peak memory of `type`.
#
#   bench/type_speed.sh [path/to/kestrovane]
set -euo pipefail
host=${1:-"$(dirname "${BASH_SOURCE[0]}")/../build/release/bin/kestrovane"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gerber="$work/board.gbr"

# Extended Gerber: a format statement, one aperture, then six million draws.
awk 'BEGIN {
    srand(1);
    print "%FSLAX24Y24*%"; print "%MOIN*%"; print "%ADD10C,0.010*%"; print "D10*";
    for (i = 0; i < 6000000; i++) printf "X%dY%dD01*\n", int(rand() * 90000), int(rand() * 90000);
    print "M02*";
}' > "$gerber"

best() {  # the fastest of five runs, in seconds
    local fastest=
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        fastest=$(echo "$start $end ${fastest:-1e9}" | awk '{ t = $2 - $1; print (t < $3 ? t : $3) }')
    done
    echo "$fastest"
}

md5=$(best md5sum "$gerber")
type=$(best "$host" type "$gerber")
memory=$( { /usr/bin/time -f '%M' "$host" type "$gerber" > /dev/null; } 2>&1 | tail -n 1)
size=$(stat -c %s "$gerber")
awk -v s="$size" -v m="$md5" -v t="$type" -v k="$memory" 'BEGIN {
    printf "Gerber file:          %.0f MB\n", s / 1e6;
    printf "md5sum:               %.3f s\n", m;
    printf "kestrovane type:      %.3f s  (%.2f times md5sum)\n", t, t / m;
    printf "peak memory of type:  %.1f MB\n", k / 1024;
}'
