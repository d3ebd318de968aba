#!/usr/bin/env bash
# Runs the demo as a player would meet it, from an existing build:
#   scripts/demo.sh <build dir> <work dir> [host options...]
# starts a dev resource server serving the build's server copy of the demo (newer than the hall the
# package ships) and a dev login server, each on a free port of 127.0.0.1, points the host's check and
# resource URLs and its manifest key at them through a settings file, and runs the host on a fresh
# simulated Android phone: the hall is extracted from the package, checked against the server's
# manifest, the difference downloaded (the splash's lines are logged), and the hall's scripts start,
# log in, load their screen from a bundle and update the game module "poker".
set -euo pipefail
build="$1"; work="$2"; shift 2
here="$(cd "$(dirname "$0")" && pwd)"
devserver="$build/tools/devserver/thistle-devserver"
mkdir -p "$work"
. "$here/devservers.sh"
trap 'kill "${LOGIN_PID:-}" "${RESOURCE_PID:-}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
start_resource_server "$devserver" "$work/resources.log" "$build/examples/server"
start_login_server "$devserver" "$work/login.log" --probe 2
echo "dev resource server on 127.0.0.1:$RESOURCE_PORT, dev login server on 127.0.0.1:$LOGIN_PORT"

servers="http://127.0.0.1:$RESOURCE_PORT/StreamingAssets/"
cat > "$work/settings.json" <<JSON
{
  "platform": "android",
  "checkWebUrl": "$servers",
  "updateWebUrl": "$servers",
  "manifestPublicKey": "$(cat "$build/examples/keys/demo.pub.hex")",
  "updateMode": true
}
JSON
THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$LOGIN_PORT" \
  "$build/app/thistlecombe" --demo --settings "$work/settings.json" "$@" </dev/null
