#!/usr/bin/env bash
# The splash view's retry in an interactive run: the check server refuses, the splash shows the
# failure, a "click" typed on the terminal taps the full-screen button, the retry line shows and the
# check runs again two seconds later. A "tap" typed with a bad position is refused with its usage.
set -u
host="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"
cat > "$work/settings.json" <<JSON
{ "updateMode": true, "checkWebUrl": "http://127.0.0.1:1/StreamingAssets/", "updateWebUrl": "http://127.0.0.1:1/StreamingAssets/" }
JSON
{ sleep 1.5; echo "tap here"; echo "click Canvas_UI/StartSplash/BlockBtn"; sleep 3.5; } |
    "$host" --demo --interactive --seconds 4.5 --settings "$work/settings.json" --data-root "$work/root" >"$work/out.txt" 2>&1
cat "$work/out.txt"
failed=$(grep -c "splash: <color=red>检测资源失败！" "$work/out.txt")
for expected in "tap: give the screen position as two numbers" "splash: <color=red>正在尝试重新检测资源...</color>"; do
    grep -qF "$expected" "$work/out.txt" || { echo "missing: $expected"; exit 1; }
done
[ "$failed" -ge 2 ] || { echo "the check failed $failed time(s); expected a second failure after the retry"; exit 1; }
echo "the failure was shown, the tap retried, and the check ran again"
