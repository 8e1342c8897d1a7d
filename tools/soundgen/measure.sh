#!/bin/sh
# Measures every file in content/sounds/ and fails when one breaks a rule (see README.md).
# Two independent readings: sox's stats (DC offset, peak) and soundgen's own reader and FFT
# (format, NaN, DC, peak, energy above 16 kHz, end fades, loop seams).
#   tools/soundgen/measure.sh                  the table on stdout; exit 1 if a rule is broken
#   tools/soundgen/measure.sh --spectrograms D also writes a spectrogram PNG per file into D
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tool="$root/build/soundgen/soundgen"
sounds="$root/content/sounds"
command -v sox >/dev/null || { echo "measure.sh: needs sox (apt-get install sox)" >&2; exit 2; }
cmake -S "$root/tools/soundgen" -B "$root/build/soundgen" >/dev/null
cmake --build "$root/build/soundgen" -j 4 --target soundgen >/dev/null

status=0
# Every sound the game names must have its file (a replacement keeps the name).
for name in $("$tool" list | cut -f1); do
  [ -f "$sounds/$name.wav" ] || { echo "measure.sh: $name.wav is missing" >&2; status=1; }
done
"$tool" measure "$sounds"/*.wav || status=1

echo
echo "Read again by sox (\`sox FILE -n stats\`):"
echo
echo "| file | sox DC offset | sox peak dBFS | sox verdict |"
echo "|---|---|---|---|"
for f in "$sounds"/*.wav; do
  stats=$(sox "$f" -n stats 2>&1)
  dc=$(echo "$stats" | awk '/^DC offset/ {print $3}')
  pk=$(echo "$stats" | awk '/^Pk lev dB/ {print $4}')
  verdict=$(awk -v dc="$dc" -v pk="$pk" 'BEGIN {
    v = ""; if (dc == "" || pk == "") v = v " unreadable;"
    else { if (dc < 0) dc = -dc; if (dc >= 0.005) v = v " DC offset;"; if (pk > -1) v = v " peak above -1 dBFS;" }
    print (v == "" ? "ok" : "FAIL:" v) }')
  echo "| $(basename "$f") | $dc | $pk | $verdict |"
  case "$verdict" in ok) ;; *) status=1 ;; esac
done

if [ "${1:-}" = "--spectrograms" ] && [ -n "${2:-}" ]; then
  mkdir -p "$2"
  for f in "$sounds"/*.wav; do
    name=$(basename "$f" .wav)
    sox "$f" -n spectrogram -z 120 -x 800 -y 257 -t "$name" -o "$2/$name.png"
  done
fi
exit $status
