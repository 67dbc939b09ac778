#!/usr/bin/env bash
# Renders every SVG picture source below content/ to the PNG beside it, at the size the SVG's
# own width and height give. A PNG newer than its source is left alone unless --all is given.
# The PNGs are committed: the app never needs this tool to run.
#   tools/art/render.sh [--all] [folder...]     (default: content)
set -euo pipefail
args=()
for a in "$@"; do case "$a" in --*) args+=("$a") ;; *) args+=("$(realpath "$a")") ;; esac; done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")/../.."
command -v rsvg-convert >/dev/null || {
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends librsvg2-bin >/dev/null
}
all=0
if [ "${1:-}" = "--all" ]; then all=1; shift; fi
[ $# -eq 0 ] && set -- content
count=0
while IFS= read -r -d '' svg; do
  png="${svg%.svg}.png"
  if [ $all -eq 1 ] || [ ! -e "$png" ] || [ "$svg" -nt "$png" ]; then
    rsvg-convert --format=png --output="$png" "$svg"
    count=$((count + 1))
  fi
done < <(find "$@" -name '*.svg' -print0)
echo "rendered $count picture(s)"
