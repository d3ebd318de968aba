#!/usr/bin/env bash
# The installed host and tools, their prefix moved after the install: `cmake --install` into a
# temporary prefix, the prefix renamed, and then, from another working folder,
#   0. a copy of the host without the prefix around it refuses to start, saying where it looked;
#   1. the installed host runs the demo headless from the installed data to its end (desktop and
#      Android packages);
#   2. the whole demo as scripts/demo.sh runs it, on the installed dev servers and the installed server
#      copy and key: the hall is updated and logs in, which takes the installed libPacket.so.
# Nothing is read from the source or build tree but the dev-server helper script.
set -u
build="$1"; work="$2"
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.txt" 2>&1 ||
    { cat "$work/install.txt"; fail "the install failed"; }
mv "$work/prefix" "$work/moved"
p="$work/moved"
for f in bin/thistlecombe bin/thistle-pack bin/thistle-devserver lib/libPacket.so \
         include/thistlecombe/sdk/packet/Packet.h share/thistlecombe/scenes/start.json \
         share/thistlecombe/fonts/wqy-microhei.ttc share/thistlecombe/demo/package/StreamingAssets/hall/files.txt \
         share/thistlecombe/demo/package/Resources/version.txt share/thistlecombe/demo/package.apk \
         share/thistlecombe/demo/server/StreamingAssets/demo/android/hall/files.txt \
         share/thistlecombe/demo/keys/demo.pub.hex share/doc/thistlecombe/api.md; do
    [ -e "$p/$f" ] || fail "not installed: $f"
done
[ -e "$p/share/thistlecombe/demo/keys/demo.pem" ] && fail "the private signing key was installed"
# Every run path of the installed files is relative to the file itself.
for f in bin/thistlecombe bin/thistle-pack bin/thistle-devserver lib/libPacket.so; do
    paths="$(readelf -d "$p/$f" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')"
    IFS=: read -ra entries <<<"$paths"
    for entry in "${entries[@]}"; do
        case "$entry" in '$ORIGIN'*) ;; *) fail "$f has the run path '$paths'";; esac
    done
done

cd "$work" || exit 1
# 0. The host alone, outside the build tree and without its data, says where it looked.
bare="$(mktemp -d)"
mkdir -p "$bare/bin" && cp "$p/bin/thistlecombe" "$bare/bin/"
"$bare/bin/thistlecombe" --demo --frames 1 >"$work/bare.txt" 2>&1
rc=$?
rm -rf "$bare"
cat "$work/bare.txt"
[ "$rc" -eq 1 ] || fail "the host without its data ended with status $rc"
grep -qF "there is no folder $bare/share/thistlecombe beside the executable $bare/bin/thistlecombe" "$work/bare.txt" ||
    fail "the host without its data did not say where it looked"

# 1. The demo headless, from the installed data.
for platform in linux android; do
    package="$p/share/thistlecombe/demo/package"
    [ "$platform" = android ] && package="$package.apk"
    "$p/bin/thistlecombe" --demo --platform "$platform" --seconds 2 --data-root "$work/root-$platform" \
        >"$work/demo-$platform.txt" 2>&1
    rc=$?
    cat "$work/demo-$platform.txt"
    [ "$rc" -eq 0 ] || fail "the installed host ended with status $rc ($platform)"
    for expected in "installed the package $package " "loading the start scene $p/share/thistlecombe/scenes/start.json" \
                    "OnInitOK: the hall is running" "one second of game time later" "OnDestroy: the hall closes"; do
        grep -qF "$expected" "$work/demo-$platform.txt" || fail "missing ($platform): $expected"
    done
    if grep -q "error:" "$work/demo-$platform.txt"; then fail "errors in the run ($platform)"; fi
done

# 2. The whole demo on the installed dev servers; the dynamic loader's log tells where libPacket.so
# came from.
. "$source_dir/scripts/devservers.sh"
trap 'kill "${LOGIN_PID:-}" "${RESOURCE_PID:-}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
start_resource_server "$p/bin/thistle-devserver" "$work/resources.log" "$p/share/thistlecombe/demo/server" || exit 1
start_login_server "$p/bin/thistle-devserver" "$work/login.log" --probe 2 || exit 1
servers="http://127.0.0.1:$RESOURCE_PORT/StreamingAssets/"
cat >"$work/settings.json" <<JSON
{
  "platform": "android",
  "checkWebUrl": "$servers",
  "updateWebUrl": "$servers",
  "manifestPublicKey": "$(cat "$p/share/thistlecombe/demo/keys/demo.pub.hex")",
  "updateMode": true
}
JSON
THISTLE_DEMO_LOGIN_SERVER="127.0.0.1:$LOGIN_PORT" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
    "$p/bin/thistlecombe" --demo --settings "$work/settings.json" --interactive --seconds 4 \
    --data-root "$work/root-update" </dev/null >"$work/update.txt" 2>&1
rc=$?
cat "$work/update.txt"
[ "$rc" -eq 0 ] || fail "the installed host ended with status $rc (update and login)"
for expected in "splash: 加载完成  [100%]" "screen title: 蓟园棋牌大厅 v1.0.1" "logged in as" \
                "message 255/10 from the login server: hello from the hall" "poker: up to date"; do
    grep -qF "$expected" "$work/update.txt" || fail "missing (update and login): $expected"
done
if grep -q "^error:" "$work/update.txt"; then fail "errors in the run (update and login)"; fi
grep -qF -e "calling init: $p/lib/libPacket.so" -e "calling init: $p/bin/../lib/libPacket.so" "$work"/loader.* ||
    fail "libPacket.so was not loaded from $p/lib"
echo "the moved prefix ran the demo from its own data and tools"
