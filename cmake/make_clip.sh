#!/bin/sh
# One shipped recording: espeak-ng speaks the phonemes, and one ffmpeg run
# trims the silence at both ends and encodes the clip by the output's
# extension (M4A with its AAC encoder, WAV as it is; MP3 goes on to lame).
# A clip is written whole or not at all.
#   make_clip.sh <espeak-ng> <ffmpeg> <lame> <voice> <phonemes> <output>
set -eu
espeak=$1 ffmpeg=$2 lame=$3 voice=$4 phonemes=$5 out=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
"$espeak" -v "$voice" -s 130 -w "$work/spoken.wav" "[[$phonemes]]"
trim="silenceremove=start_periods=1:start_threshold=-50dB"
trimmed() {
    "$ffmpeg" -nostdin -v error -y -i "$work/spoken.wav" -af "$trim,areverse,$trim,areverse" -ac 1 -ar 22050 "$@"
}
case "$out" in
    *.mp3) trimmed -f wav - | "$lame" --quiet -b 48 - "$work/out" ;;
    *.m4a) trimmed -c:a aac -b:a 64k -f ipod "$work/out" ;;
    *.wav) trimmed -f wav "$work/out" ;;
    *) echo "make_clip.sh: no encoding for $out" >&2; exit 1 ;;
esac
mv "$work/out" "$out"
