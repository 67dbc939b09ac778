#!/usr/bin/env bash
# Builds the app and starts it. Unless a backend address is configured (KL_BACKEND_BASE_URL),
# the local backend starts first on a free port, with its database in the app data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target kidslessons test_backend

backend_pid=""
cleanup() { [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${KL_BACKEND_BASE_URL:-}" ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/kids-lessons"
  mkdir -p "$data"
  log=$(mktemp)
  ./build/tools/test_backend/test_backend --port 0 --db "$data/backend.db" >"$log" 2>&1 &
  backend_pid=$!
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^Listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$backend_pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$port" ] || { echo "The local backend did not start" >&2; cat "$log" >&2; exit 1; }
  export KL_BACKEND_BASE_URL="http://127.0.0.1:$port/"
  echo "Local backend at $KL_BACKEND_BASE_URL"
fi

./build/app/kidslessons "$@"
