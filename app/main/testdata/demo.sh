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
# What was played, in windows of 20 ms: the click (880 Hz) once, at the slider's volume (its peak of
# 0.366 in the clip at half of it), and the music (below 500 Hz, a peak of 0.264 in the clip) from
# when the screen was shown to the end of the run, at the slider's volume too; nothing else.
python3 - "$work/played.wav" <<'PY' || exit 1
import math, struct, sys
data = open(sys.argv[1], "rb").read()
fmt, channels, rate = struct.unpack_from("<HHI", data, 20)
assert data[36:40] == b"data" and fmt == 3 and channels == 2 and rate == 48000, "not the mixer's WAV file"
samples = struct.unpack_from("<%df" % (struct.unpack_from("<I", data, 40)[0] // 4), data, 44)
left = samples[0::2]
W = 960
hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / W) for i in range(W)]
def amplitude(at, f):
    # Goertzel over a Hann window: the amplitude of the tone at f.
    c = 2 * math.cos(2 * math.pi * f / rate)
    s1 = s2 = 0.0
    for i in range(W):
        s0 = left[at + i] * hann[i] + c * s1 - s2
        s2, s1 = s1, s0
    return 4 * math.sqrt(max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0)) / W
windows = range(0, len(left) - W + 1, W)
peaks = [max(abs(v) for v in left[at:at + W]) for at in windows]
assert max(peaks) > 0.01, "nothing was played"
clicks = [k for k, at in enumerate(windows) if peaks[k] > 0.01 and amplitude(at, 880) > 0.03]
assert clicks, "the click did not sound"
span = (clicks[-1] - clicks[0] + 1) * W / rate
assert span < 0.2, "880 Hz over %.2f s: more than the one click" % span
click = max(amplitude(windows[k], 880) for k in clicks)
assert 0.13 < click < 0.19, "the click's level is %.3f, not about 0.18" % click
music = [k for k in range(len(peaks)) if peaks[k] > 0.01 and not clicks[0] - 1 <= k <= clicks[-1] + 1]
assert music, "the music did not sound"
start, end = music[0] * W / rate, (music[-1] + 1) * W / rate
assert abs(start - clicks[0] * W / rate) < 0.5, "the music started at %.2f s, the click at %.2f s" % (start, clicks[0] * W / rate)
assert len(left) / rate - end < 0.3, "the music stopped at %.2f s of %.2f s" % (end, len(left) / rate)
gap = max([b - a for a, b in zip(music, music[1:]) if not a < clicks[0] < b] or [0]) * W / rate
assert gap < 0.15, "the music fell silent for %.2f s" % gap
level = max(peaks[k] for k in music)
assert 0.12 < level < 0.14, "the music's peak is %.3f, not about 0.132" % level
print("the click sounded at %.2f s at a level of %.3f; the music from %.2f s to %.2f s of %.2f s with a peak of %.3f"
      % (clicks[0] * W / rate, click, start, end, len(left) / rate, level))
PY
if grep "^error:" "$work/out.txt" | grep -qv "card index 53 is out of range"; then echo "errors in the run"; exit 1; fi
echo "the hall was updated, logged in, loaded its screen and updated the game module"
