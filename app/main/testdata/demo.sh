#!/usr/bin/env bash
# The demo as scripts/run-demo.sh runs it (scripts/demo.sh): the hall is extracted from the package,
# brought up to date from the dev resource server, then connects to the dev login server, logs in
# with WeChat on the simulated phone, loads its screen from a bundle and updates the game module.
set -u
build="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"
"$(dirname "$0")/../../../scripts/demo.sh" "$build" "$work" --interactive --seconds 4 --data-root "$work/root" \
    >"$work/out.txt" 2>&1
rc=$?
cat "$work/out.txt"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
for expected in "splash: 正在解压文件:>lua.abpack" "splash: 解压完成!!!" "splash: 开始加载资源" \
                "splash: 正在加载文件1/3，总共0.01MB" "splash: 加载完成  [100%]" "splash: 资源初始化完成" \
                "screen title: 蓟园棋牌大厅 v1.0.1" \
                "connected to the login server (attempt 1)" "asking WeChat for an authorisation" \
                "logged in as" "message 255/10 from the login server: hello from the hall" \
                "message 255/11 from the login server: 你好" \
                "poker: the check lists 3 file(s)" "poker: every file downloaded" "poker: up to date"; do
    grep -qF "$expected" "$work/out.txt" || { echo "missing: $expected"; exit 1; }
done
if grep -q "^error:" "$work/out.txt"; then echo "errors in the run"; exit 1; fi
echo "the hall was updated, logged in, loaded its screen and updated the game module"
