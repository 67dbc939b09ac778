#!/usr/bin/env bash
# Speaks the clips listed in every *.voice.tsv below content/ (or the folders given) into WAV
# files. A line is: <clip path relative to the table's folder><TAB><ru|uz|en><TAB><text>;
# blank lines and lines starting with # are skipped. The text is the one the label shows in
# that language. A clip newer than its table is left alone unless --all is given.
#   tools/voice/speak.sh [--all] [folder...]     (default: content)
set -euo pipefail
args=()
for a in "$@"; do case "$a" in --*) args+=("$a") ;; *) args+=("$(realpath "$a")") ;; esac; done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")/../.."
if ! command -v espeak-ng >/dev/null || ! command -v sox >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends espeak-ng sox >/dev/null
fi
all=0
if [ "${1:-}" = "--all" ]; then all=1; shift; fi
[ $# -eq 0 ] && set -- content
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count=0
while IFS= read -r -d '' table; do
  dir=$(dirname "$table")
  while IFS=$'\t' read -r clip lang text || [ -n "${clip:-}" ]; do
    [ -z "${clip:-}" ] && continue
    case "$clip" in \#*) continue ;; esac
    case "$lang" in
      ru) voice=ru ;; uz) voice=uz ;; en) voice=en-us ;;
      *) echo "$table: unknown language '$lang' for $clip" >&2; exit 1 ;;
    esac
    out="$dir/$clip"
    if [ $all -eq 1 ] || [ ! -e "$out" ] || [ "$table" -nt "$out" ]; then
      mkdir -p "$(dirname "$out")"
      espeak-ng -v "$voice" -s 140 -w "$tmp/raw.wav" -- "$text"
      # 22.05 kHz mono 16-bit, peak-normalised, with a short lead-in so nothing is clipped.
      sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$out" norm -1 pad 0.05 0.1
      count=$((count + 1))
    fi
  done < "$table"
done < <(find "$@" -name '*.voice.tsv' -print0)
echo "spoke $count clip(s)"
