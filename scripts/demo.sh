#!/usr/bin/env bash
# Runs the demo as a player would meet it, from an existing build:
#   scripts/demo.sh <build dir> <work dir> [host options...]
# starts a dev resource server serving the build's server copy of the demo (newer than the hall the
# package ships) and a dev login server, each on a free port of 127.0.0.1, points the host's check and
# resource URLs and its manifest key at them through a settings file, and runs the host on a fresh
# simulated Android phone: the hall is extracted from the package, checked against the server's
# manifest, the difference downloaded (the splash's lines are logged), and the hall's scripts start,
# log in, load their screen from a bundle and update the game module "poker". On the phone they also
# use its services: the battery, the device id, the clipboard, the public IP from the resource server's
# lookup page, the position service, a WeChat share, a picture from the gallery uploaded to a dev object
# store (HTTPS with a certificate made here, a secret key made here), a voice message recorded for two
# seconds, uploaded to a dev voice store, downloaded and played, and a per-frame function that fails on
# purpose for the exception capture. The lobby's top bar shows the player's avatar, which the resource
# server hands out under /avatars/.
set -euo pipefail
build="$1"; work="$2"; shift 2
here="$(cd "$(dirname "$0")" && pwd)"
devserver="$build/tools/devserver/thistle-devserver"
mkdir -p "$work"
. "$here/devservers.sh"
trap 'kill "${LOGIN_PID:-}" "${RESOURCE_PID:-}" "${OBJECTS_PID:-}" "${VOICES_PID:-}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
# THISTLE_DEMO_RESOURCE_OPTIONS: more options for the resource server (a fixed --port, --fault ...).
# shellcheck disable=SC2086
start_resource_server "$devserver" "$work/resources.log" "$build/examples/server" ${THISTLE_DEMO_RESOURCE_OPTIONS:-}
start_login_server "$devserver" "$work/login.log" --probe 2

# The object store: its buckets' names end in the account's id, their hosts in cos.dev.localhost.
mkdir -p "$work/objects" "$work/gallery"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=*.cos.dev.localhost" \
    -addext "subjectAltName=DNS:*.cos.dev.localhost" -keyout "$work/objects.key" -out "$work/objects.pem" 2>/dev/null
secret_id="AKIDdemo$(openssl rand -hex 12)"
secret_key="$(openssl rand -hex 16)"
start_object_store "$devserver" "$work/objects.log" "$work/objects" --cert "$work/objects.pem" --key "$work/objects.key" \
    --access "$secret_id=$secret_key" --bucket voices-1250000000
# The voice store, with a key made here for the demo's app (in a file only this user reads).
mkdir -p "$work/voices"
voice_app=1400000123
voice_key="$(openssl rand -hex 16)"
(umask 077 && echo "$voice_app $voice_key" >"$work/voice-keys.txt")
start_voice_store "$devserver" "$work/voices.log" "$work/voices" --keys "$work/voice-keys.txt"
echo "dev resource server on 127.0.0.1:$RESOURCE_PORT, dev login server on 127.0.0.1:$LOGIN_PORT," \
     "dev object store on 127.0.0.1:$OBJECTS_PORT, dev voice store on 127.0.0.1:$VOICES_PORT"

# The phone: a picture in its gallery, its identifiers, and a position service that starts quickly.
printf '\x89PNG\r\n\x1a\n a picture from the gallery\n' >"$work/gallery/table.png"
cat > "$work/phone.json" <<JSON
{
  "batteryLevel": 76,
  "imei": "860000000000042",
  "galleryPick": "$work/gallery/table.png",
  "location": {"enabled": true, "secondsToInitialise": 0.5}
}
JSON

servers="http://127.0.0.1:$RESOURCE_PORT/StreamingAssets/"
cat > "$work/settings.json" <<JSON
{
  "platform": "android",
  "checkWebUrl": "$servers",
  "updateWebUrl": "$servers",
  "manifestPublicKey": "$(cat "$build/examples/keys/demo.pub.hex")",
  "updateMode": true,
  "realIpUrl": "http://127.0.0.1:$RESOURCE_PORT/ip",
  "objectStoreEndpoint": "cos.dev.localhost",
  "objectStoreAddress": "127.0.0.1:$OBJECTS_PORT",
  "objectStoreCaFile": "$work/objects.pem",
  "voiceServiceUrl": "http://127.0.0.1:$VOICES_PORT",
  "phoneSettings": "$work/phone.json"
}
JSON
# The terminal commands come from THISTLE_DEMO_INPUT when it names a file or pipe, else from nowhere.
THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$LOGIN_PORT" THISTLE_DEMO_AVATAR_URL="http://127.0.0.1:$RESOURCE_PORT/avatars/player.png" \
THISTLE_DEMO_OBJECT_STORE="$secret_id $secret_key voices 1250000000 ap-guangzhou" THISTLE_DEMO_SCRIPT_ERROR=1 \
THISTLE_DEMO_VOICE="$voice_app $voice_key" \
  "$build/app/thistlecombe" --demo --settings "$work/settings.json" "$@" <"${THISTLE_DEMO_INPUT:-/dev/null}"
