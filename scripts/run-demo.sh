#!/usr/bin/env bash
# Installs what is missing, builds the host and starts the demo hall headless on the real clock,
# logging to the terminal. A dev login server runs beside it on a free port of 127.0.0.1: the hall
# logs in (WeChat authorisation on the simulated phone) and exchanges a few messages with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default

work="$(mktemp -d)"
. scripts/login-server.sh
trap 'kill "${LOGIN_PID:-}" 2>/dev/null || true; wait "${LOGIN_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_login_server build/default/tools/devserver/thistle-devserver "$work/login.log" --probe 2
port="$LOGIN_PORT"
echo "dev login server on 127.0.0.1:$port"

THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$port" \
  build/default/app/thistlecombe --demo --platform android --interactive --seconds 4 "$@" </dev/null
