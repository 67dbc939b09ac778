#!/usr/bin/env bash
# Random play for local hunts: every scene and mini-game lesson of the suite's random-play test,
# many seeds and longer runs, several plays at once. A failing play leaves its log in
# <build>/random-play/<play>.log; its seed goes into the test's regression table once mended.
# Usage: scripts/random_play.sh [seeds, default 1-100] [seconds a seed, default 20] [play filter]
#   BUILD=build-asan scripts/random_play.sh 1-20 10 QuestionMixedLesson
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-1-100}
secs=${2:-20}
filter=${3:-}
build=${BUILD:-build}
jobs=${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
bin=$build/tests/e2e_tests
[ -x "$bin" ] || { echo "no $bin: build the e2e_tests target first" >&2; exit 1; }
out=$build/random-play
mkdir -p "$out"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export KL_RANDOM_PLAY_SEEDS=$seeds KL_RANDOM_PLAY_SECONDS=$secs
mapfile -t plays < <("$bin" --gtest_list_tests --gtest_filter='Every/RandomPlay.*' |
                     sed -n 's/^  PlaysWithoutFault\/\([^ ]*\).*/\1/p' | grep -e "${filter}" || true)
[ ${#plays[@]} -gt 0 ] || { echo "no play matches '${filter}'" >&2; exit 1; }
echo "${#plays[@]} plays, seeds $seeds, ${secs}s a seed, $jobs at a time; logs in $out"

run_one() {
  local play=$1 log=$out/$1.log
  if "$bin" --gtest_filter="Every/RandomPlay.PlaysWithoutFault/$play" >"$log" 2>&1; then
    rm -f "$log"
    echo "ok    $play"
  else
    echo "FAIL  $play: $(grep -m1 -o '[A-Za-z0-9]* seed [0-9]*' "$log" || echo see log)  ($log)"
    return 1
  fi
}
export -f run_one
export bin out
printf '%s\n' "${plays[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
