#!/usr/bin/env bash
# Builds the whole suite and runs it headless. `--sanitize` uses a second build folder with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=build
flags=(-DKL_BUILD_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DKL_BUILD_TESTS=ON -DKL_SANITIZE=ON -DKL_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Debug)
  # Memory errors and undefined behaviour fail the run. Leak reports are off: a test that ends
  # while a fire-and-forget request still waits on the network leaves that coroutine unfreed,
  # which is an artefact of stopping the engine mid-flight, not of the product.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR=$(mktemp -d)
XDG_DATA_HOME=$(mktemp -d)
export XDG_RUNTIME_DIR XDG_DATA_HOME
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"' EXIT

run_ctest() { ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300; }

# The credential store's Secret Service test needs a session bus with an unlocked keyring.
if command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
  export -f run_ctest
  export build
  dbus-run-session -- bash -c 'printf ci | timeout 10 gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true; run_ctest'
else
  run_ctest
fi
