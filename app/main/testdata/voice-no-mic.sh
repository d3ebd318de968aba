#!/usr/bin/env bash
# The demo hall on a simulated Android phone whose user has not let the app use the microphone: the
# voice message is refused at once and the hall shows why.
set -u
host="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"
echo '{"microphone": {"permission": false}}' >"$work/phone.json"
cat >"$work/settings.json" <<JSON
{"platform": "android", "phoneSettings": "$work/phone.json", "voiceServiceUrl": "http://127.0.0.1:9"}
JSON
THISTLE_DEMO_VOICE="1400000123 no-store-key" "$host" --demo --settings "$work/settings.json" --seconds 1.5 \
    --data-root "$work/root" >"$work/out.txt" 2>&1
rc=$?
cat "$work/out.txt"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
grep -qF "[hall] 请检查麦克风权限是否开启" "$work/out.txt" || { echo "missing: the microphone permission line"; exit 1; }
if grep -qF "录音完成" "$work/out.txt"; then echo "a recording was made without permission"; exit 1; fi
echo "the hall asked for the microphone permission"
