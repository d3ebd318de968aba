#!/usr/bin/env bash
# How a run ends when the hall's start-up does not: each case gives its exit status and a line on
# stderr. The host, its build's demo package, and a work folder.
#   1. the run's frames end during the extraction: status 3, "start-up had not finished";
#   2. a packaged hall without its bundle manifest, asset bundles on: status 1, the manifest named;
#   3. a relative data root: the demo extracts there and starts (status 0).
set -u
host="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work/empty-hall"
problems=0
expect() {  # name, expected status, expected text, command...
    local name="$1" status="$2" text="$3"; shift 3
    "$@" >"$work/$name.out" 2>&1
    local got=$?
    if [ "$got" -ne "$status" ]; then echo "$name: exit status $got, expected $status"; problems=$((problems + 1)); fi
    if ! grep -qF -- "$text" "$work/$name.out"; then echo "$name: no line with: $text"; problems=$((problems + 1)); fi
    [ "$problems" -eq 0 ] || { echo "--- $name"; tail -20 "$work/$name.out"; }
}
expect unfinished 3 "the run ended before the hall's start-up had finished" \
    "$host" --demo --frames 5 --data-root "$work/unfinished"
echo '{ "assetBundleMode": true }' > "$work/bundles-on.json"
expect no-manifest 1 "the hall cannot start: its bundle manifest" \
    "$host" --hall "$work/empty-hall" --settings "$work/bundles-on.json" --frames 50 --data-root "$work/no-manifest"
( cd "$work" && expect relative-root 0 "OnInitOK: the hall is running" "$host" --demo --seconds 2 --data-root relative-root )
[ -f "$work/relative-root/game/thistlecombe/hall/files.txt" ] || { echo "relative-root: nothing was extracted under it"; ls -R "$work/relative-root" | head; problems=$((problems + 1)); }
[ "$problems" -eq 0 ] && echo "every run ended as it should"
exit "$problems"
