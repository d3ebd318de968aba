#!/usr/bin/env bash
# Installs what is missing, builds the host and starts the demo hall headless on the real clock,
# logging to the terminal. A dev login server runs beside it on a free port of 127.0.0.1: the hall
# logs in (WeChat authorisation on the simulated phone) and exchanges a few messages with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default

work="$(mktemp -d)"
build/default/tools/devserver/thistle-devserver login --probe 2 >"$work/login.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/login.log")"
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "the dev login server did not start:"; cat "$work/login.log"; exit 1; }
echo "dev login server on 127.0.0.1:$port"

THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$port" \
  build/default/app/thistlecombe --demo --platform android --interactive --seconds 4 "$@" </dev/null
