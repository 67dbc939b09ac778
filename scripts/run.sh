#!/usr/bin/env bash
# Builds the app and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target kidslessons
exec ./build/app/kidslessons "$@"
