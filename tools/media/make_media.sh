#!/usr/bin/env bash
# Makes the local backend's sample media from the drawings in tools/media/art: three short films
# (a scene with a bird flying over it and a tune), two songs and the cover pictures, all small.
# Needs rsvg-convert (librsvg2-bin), ffmpeg and sox. Output: content/backend/{media,covers}.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
media=$root/content/backend/media
covers=$root/content/backend/covers
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$media" "$covers"

render() { rsvg-convert -w "$2" -h "$3" "$here/art/$1.svg" -o "$4"; }

# A tune of notes (Hz) of 0.25 s each, as WAV.
tune() {
  local out=$1; shift
  local parts=()
  local i=0
  for f in "$@"; do
    sox -n -r 44100 -c 2 "$tmp/n$i.wav" synth 0.25 sine "$f" fade q 0.01 0.25 0.05 vol 0.4
    parts+=("$tmp/n$i.wav"); i=$((i + 1))
  done
  sox "${parts[@]}" "$out"
}

render bird 200 140 "$tmp/bird.png"
n=0
for scene in meadow sea sky; do
  n=$((n + 1))
  render "$scene" 1280 720 "$tmp/$scene.png"
  tune "$tmp/$scene.wav" 392 440 494 523 494 440 392 330 392 440 494 523 587 523 494 440
  ffmpeg -loglevel error -y -loop 1 -framerate 30 -i "$tmp/$scene.png" -loop 1 -framerate 30 -i "$tmp/bird.png" \
    -i "$tmp/$scene.wav" -filter_complex "[0][1]overlay=x='-200+t*380':y='220+40*sin(t*4)'" \
    -t 4 -r 30 -c:v libx264 -preset veryfast -crf 30 -pix_fmt yuv420p -c:a aac -b:a 48k -shortest \
    "$media/film-$scene.mp4"
  # Video covers are upright (0.8 wide per high): the middle of the scene.
  rsvg-convert -h 200 "$here/art/$scene.svg" -o "$tmp/$scene-cover.png"
  ffmpeg -loglevel error -y -i "$tmp/$scene-cover.png" -vf "crop=160:200" "$covers/film-$n.png"
  cp "$covers/film-$n.png" "$covers/film-$scene.png"
done
tune "$tmp/song-a.wav" 262 294 330 262 262 294 330 262 330 349 392 392
tune "$tmp/song-b.wav" 392 330 330 349 294 294 262 330 392 392 330 262
for s in a b; do ffmpeg -loglevel error -y -i "$tmp/song-$s.wav" -c:a libmp3lame -b:a 64k "$media/song-$s.mp3"; done
render note 160 160 "$tmp/note.png"
render book 160 160 "$tmp/book.png"
for i in 1 2 3 4 5; do cp "$tmp/note.png" "$covers/song-$i.png"; done
for i in 1 2 3 4; do cp "$tmp/book.png" "$covers/audiobook-$i.png"; done
for i in 1 2 3; do
  cp "$covers/film-$i.png" "$covers/serial-$i.png"
  for e in 1 2 3; do cp "$covers/film-$(( (i + e) % 3 + 1 )).png" "$covers/serial-$i-$e.png"; done
done
ls -la "$media"
