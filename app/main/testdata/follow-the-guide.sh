#!/usr/bin/env bash
# Runs the shell blocks of docs/game-team.md one after another in an empty folder, as a game team
# would type them, with the build's host and packer on the PATH and nginx on a free port, then checks
# what the runs printed and what nginx was asked for.
#   follow-the-guide.sh <build dir> <guide> <work dir>
set -u
build="$1"; guide="$2"; work="$3"
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
[ -x "$nginx_bin" ] || { echo "nginx is not installed (Debian package nginx-light)"; exit 77; }
rm -rf "$work" && mkdir -p "$work/bin"
ln -s "$nginx_bin" "$work/bin/nginx"
export PATH="$work/bin:$build/app:$build/tools/pack:$PATH"
PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
export PORT
fail() { echo "$*"; exit 1; }

# The blocks marked sh, in page order.
awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0; next } inside { print }' "$guide" > "$work/guide.sh"
[ -s "$work/guide.sh" ] || fail "no shell blocks in $guide"
cd "$work/page" 2>/dev/null || { mkdir -p "$work/page" && cd "$work/page"; }
cleanup() { [ -f nginx/nginx.pid ] && kill "$(cat nginx/nginx.pid)" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT
bash -eo pipefail "$work/guide.sh" > "$work/page.log" 2>&1
rc=$?
cat "$work/page.log"
[ "$rc" -eq 0 ] || fail "the page's commands stopped with status $rc"

for expected in "[myhall] OnInitOK: version 1" "[myhall] notice: Welcome to the hall."; do
    grep -qF "$expected" run1.log || fail "the first run lacks: $expected"
done
grep -qF "[myhall] OnInitOK: version 2" run2.log || fail "the update did not start version 2"
grep -qF "the manifest of 'hall' is version 1, older than version 2 accepted before: refused" run3.log ||
    fail "the older signed manifest was not refused"
# Of the hall's files, only the changed script bundle was ever downloaded.
downloads="$(grep -o 'GET /StreamingAssets/mygame/unknow/hall/[^ ?]*' nginx/logs/access.log | sort | uniq -c |
             grep -v 'files.txt')"
[ "$(echo "$downloads" | wc -l)" -eq 1 ] && echo "$downloads" | grep -q "1 GET /StreamingAssets/mygame/unknow/hall/lua.abpack" ||
    fail "unexpected downloads: $downloads"
echo "the guide ran as written"
