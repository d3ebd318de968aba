#!/usr/bin/env bash
# The demo as scripts/run-demo.sh runs it (scripts/demo.sh): the hall is extracted from the package,
# brought up to date from the dev resource server, then connects to the dev login server, logs in
# with WeChat on the simulated phone, loads its screen from a bundle and updates the game module, and
# uses the phone's services; its one per-frame failure is there on purpose, for the exception capture.
set -u
build="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"
"$(dirname "$0")/../../../scripts/demo.sh" "$build" "$work" --interactive --seconds 4 --data-root "$work/root" \
    --audio-wav "$work/played.wav" \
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
                "poker: the check lists 3 file(s)" "poker: every file downloaded" "poker: up to date" \
                "battery level: 76%" "device id: 860000000000042" "clipboard round trip: 房间号 8812" \
                "OnGetRealIpSuccess: the public IP is 127.0.0.1" "OnLbsSuccess: the position service runs" \
                "OnWXShareSuccess: 微信分享 : 分享成功" "OnPickImage: $work/gallery/table.png" \
                "upload of $work/gallery/table.png as hall/gallery/table.png: stored" \
                "OnLogException: 【1.0.0机型" ",游戏ID7】,LogException:UpdateBeat: " \
                "click effect 1 (the screen is shown) at volume 0.50" "click effect 1 ended"; do
    grep -qF "$expected" "$work/out.txt" || { echo "missing: $expected"; exit 1; }
done
grep -qF "PUT voices-1250000000.cos.dev.localhost/hall/gallery/table.png: stored" "$work/objects.log" ||
    { echo "the object store did not store the picture:"; cat "$work/objects.log"; exit 1; }
cmp -s "$work/gallery/table.png" "$work/objects/voices-1250000000/hall%2Fgallery%2Ftable.png" ||
    { echo "the stored picture differs from the gallery's"; exit 1; }
# The click was played once, at the slider's volume: its peak (0.366 in the clip) at half of it, in
# the middle of the run, and nothing else sounded.
python3 - "$work/played.wav" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
fmt, channels, rate = struct.unpack_from("<HHI", data, 20)
assert data[36:40] == b"data" and fmt == 3 and channels == 2 and rate == 48000, "not the mixer's WAV file"
samples = struct.unpack_from("<%df" % (struct.unpack_from("<I", data, 40)[0] // 4), data, 44)
left = samples[0::2]
loud = [i for i, v in enumerate(left) if abs(v) > 0.01]
assert loud, "nothing was played"
peak = max(abs(v) for v in left)
assert 0.16 < peak < 0.19, "the click's peak is %.3f, not about 0.183" % peak
span = (loud[-1] - loud[0]) / rate
assert span < 0.2, "sound over %.2f s: more than the one click" % span
print("the click sounded at %.2f s of %.2f s with a peak of %.3f" % (loud[0] / rate, len(left) / rate, peak))
PY
if grep "^error:" "$work/out.txt" | grep -qv "card index 53 is out of range"; then echo "errors in the run"; exit 1; fi
echo "the hall was updated, logged in, loaded its screen and updated the game module"
