#!/usr/bin/env bash
# The demo hall against the dev login server, as scripts/run-demo.sh runs them: the hall connects,
# logs in with WeChat on the simulated phone, changes the packet key and exchanges messages.
set -u
host="$1"; devserver="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../../../scripts/login-server.sh"
trap 'kill "${LOGIN_PID:-}" 2>/dev/null; wait "${LOGIN_PID:-}" 2>/dev/null' EXIT
start_login_server "$devserver" "$work/login.log" --probe 1 || exit 1
port="$LOGIN_PORT"
THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$port" "$host" --demo --platform android --interactive --seconds 3 \
    --data-root "$work/root" </dev/null >"$work/out.txt" 2>&1
rc=$?
cat "$work/out.txt"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
for expected in "connected to the login server (attempt 1)" "asking WeChat for an authorisation" \
                "logged in as" "message 255/10 from the login server: hello from the hall" \
                "message 255/11 from the login server: 你好"; do
    grep -qF "$expected" "$work/out.txt" || { echo "missing: $expected"; exit 1; }
done
if grep -q "^error:" "$work/out.txt"; then echo "errors in the run"; exit 1; fi
echo "the hall logged in and exchanged messages"
