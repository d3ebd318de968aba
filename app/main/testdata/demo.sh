#!/usr/bin/env bash
# The demo as scripts/run-demo.sh runs it (scripts/demo.sh): the hall is extracted from the package,
# brought up to date from the dev resource server, then connects to the dev login server, logs in
# with WeChat on the simulated phone, loads its lobby from a bundle and updates the game module, and
# uses the phone's services; its one per-frame failure is there on purpose, for the exception capture.
# Terminal commands tap and drag the lobby's controls and widgets (the room list, the modes carousel,
# the scratch card, the card squeeze, the capture). A second run on the same data folder, with the
# resource server refusing the avatar, shows the avatar from the disk cache. Last, the lobby drawn
# headless is compared with its reference picture.
set -u
build="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"

# The lobby on a 1280 x 720 screen, y up: the play button, the volume slider's track, the notice toggle
# and the capture button; the room list dragged up by 340 pixels (three rows and a half of 94), the
# modes carousel swiped left by 230 pixels (a card and a half of 150), the scratch card's upper left
# corner rubbed in four strokes (each over 0.6 s, so that two releases are no double tap), the card
# squeeze opened by a tap on its card and the card dragged up by 470 pixels (past 95 % of 0.6 x 720).
commands() {
    sleep 2.8
    echo "tap 700 340"
    echo "drag 610 250 900 250 300"
    echo "tap 456 185"
    echo "drag 210 150 210 490 400"
    echo "drag 820 470 590 470 300"
    for y in 534 516 498 480; do echo "drag 1004 $y 1096 $y 600"; done
    echo "tap 1110 188"
    echo "drag 640 150 640 620 700"
    # The drags above take about four seconds, the reveal's end another second and a quarter.
    sleep 6
    echo "tap 700 50"
    sleep 2
}

run() {
    local name="$1"; shift
    mkfifo "$work/$name.in"
    commands >"$work/$name.in" &
    local feeder=$!
    THISTLE_DEMO_INPUT="$work/$name.in" "$(dirname "$0")/../../../scripts/demo.sh" "$build" "$work/$name" \
        --interactive --seconds 11 --data-root "$work/root" "$@" >"$work/$name.txt" 2>&1
    local rc=$?
    # A run that ended before the host opened the pipe leaves the feeder waiting to open it.
    kill "$feeder" 2>/dev/null
    wait
    cat "$work/$name.txt"
    [ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
}

run first --audio-wav "$work/played.wav"
for expected in "splash: 正在解压文件:>lua.abpack" "splash: 解压完成!!!" "splash: 开始加载资源" \
                "splash: 正在加载文件1/3，总共0.02MB" "splash: 加载完成  [100%]" "splash: 资源初始化完成" \
                "screen title: 蓟园棋牌大厅 v1.0.1" "skinned 17 of 17 graphics" "logo sprite logo: 128x128" \
                "connected to the login server (attempt 1)" "asking WeChat for an authorisation" \
                "logged in as" "top bar: 玩家1, 12880 coins" "avatar shown 96x96 from the resource server" \
                "message 255/10 from the login server: hello from the hall" \
                "message 255/11 from the login server: 你好" \
                "play pressed" "notice shown" "capture pressed" \
                "poker: the check lists 3 file(s)" "poker: every file downloaded" "poker: up to date" \
                "battery level: 76%" "device id: 860000000000042" "clipboard round trip: 房间号 8812" \
                "OnGetRealIpSuccess: the public IP is 127.0.0.1" "OnLbsSuccess: the position service runs" \
                "OnWXShareSuccess: 微信分享 : 分享成功" "OnPickImage: $work/first/gallery/table.png" \
                "upload of $work/first/gallery/table.png as hall/gallery/table.png: stored" \
                "OnLogException: 【1.0.0机型" ",游戏ID7】,LogException:UpdateBeat: " \
                "click effect 1 (the screen is shown) at volume 0.50" "click effect 1 ended" \
                "voice: 语音初始化成功" "录音完成" "上传录音文件成功: file id http://127.0.0.1:" \
                "下载录音文件成功: $work/root/" "播放录音文件成功"; do
    grep -qF "$expected" "$work/first.txt" || { echo "missing: $expected"; exit 1; }
done
# The room list: a virtual grid of 100,000 rooms with at most 16 cells alive (six rows in view and two to
# spare), rows 0 to 5 in view at the start and rows 3 to 8 after the drag (the content follows the
# finger, less the drag threshold).
grep -qF "rooms in view: 1 to 12 (14 of 16 cells alive for 100000 rooms)" "$work/first.txt" ||
    { echo "the room list did not start at room 1"; exit 1; }
[ "$(grep -F "rooms in view:" "$work/first.txt" | tail -1)" = "[hall] rooms in view: 7 to 18 (16 of 16 cells alive for 100000 rooms)" ] ||
    { echo "the drag did not scroll the room list to room 7:"; grep -F "rooms in view" "$work/first.txt"; exit 1; }
# The carousel: the swipe paged on by one mode, which glided to the middle and is the largest.
grep -qF "mode centred: 麻将 (2 of 6), the largest at 1.00 (next 0.67)" "$work/first.txt" ||
    { echo "the swipe did not centre the second mode:"; grep -F "mode" "$work/first.txt"; exit 1; }
# The scratch card: its cover came from the art bundle and the strokes opened it.
grep -qF "scratch card ready: a 220x180 cover" "$work/first.txt" || { echo "the scratch card got no cover"; exit 1; }
grep -qF "scratch card scratched open: 888 金币" "$work/first.txt" || { echo "the strokes did not open the scratch card"; exit 1; }
# The card squeeze: shown, peeled up past 95 %, turned and ended.
grep -qF "card squeeze shown" "$work/first.txt" || { echo "the tap did not show the card squeeze"; exit 1; }
grep -qF "card squeezed open: 红桃 A" "$work/first.txt" || { echo "the drag did not squeeze the card open"; exit 1; }
# The capture: the share card, drawn by its own camera, written as capture.jpg at the card's size.
capture="$(find "$work/root" -name capture.jpg | head -1)"
grep -qF "capture written: $capture, a 640x360 JPEG" "$work/first.txt" || { echo "no capture was written"; exit 1; }
python3 - "$capture" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:2] == b"\xff\xd8", "not a JPEG file"
i = 2
while True:
    marker, length = data[i + 1], struct.unpack_from(">H", data, i + 2)[0]
    if 0xC0 <= marker <= 0xC3:
        height, width = struct.unpack_from(">HH", data, i + 5)
        break
    i += 2 + length
assert (width, height) == (640, 360), "the capture is %dx%d" % (width, height)
print("capture.jpg is a %dx%d JPEG of %d bytes" % (width, height, len(data)))
PY
# The drag moved the volume from the middle towards the right end.
grep -Eq "volume 0\.(8|9)[0-9]|volume 1\.00" "$work/first.txt" || { echo "the drag did not move the volume"; exit 1; }
grep -qF "PUT voices-1250000000.cos.dev.localhost/hall/gallery/table.png: stored" "$work/first/objects.log" ||
    { echo "the object store did not store the picture:"; cat "$work/first/objects.log"; exit 1; }
cmp -s "$work/first/gallery/table.png" "$work/first/objects/voices-1250000000/hall%2Fgallery%2Ftable.png" ||
    { echo "the stored picture differs from the gallery's"; exit 1; }
# The hall stops the recording two seconds of game time after it started; the recording is measured on
# the real clock, so a slow frame on a loaded machine may add a little.
grep -qE "上传录音文件成功: file id http://127\.0\.0\.1:[0-9]+/voice/1400000123/[0-9a-f]{32}, (19[0-9][0-9]|2[01][0-9][0-9]) ms" "$work/first.txt" ||
    { echo "the upload's file id or duration is not as recorded"; exit 1; }
grep -q "^POST /voice/1400000123: stored" "$work/first/voices.log" || { echo "the voice store stored nothing:"; cat "$work/first/voices.log"; exit 1; }
# What was played, in windows of 20 ms: the click (880 Hz) when the screen was shown, at the slider's
# volume (its peak of 0.366 in the clip at half of it), and the music (below 500 Hz, a peak of 0.264 in
# the clip) from then to the end of the run without a gap, at the slider's volume too until the drag
# moves it (the voice message and the play button's click sound later, over the music).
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
tones = [k for k, at in enumerate(windows) if peaks[k] > 0.01 and amplitude(at, 880) > 0.03]
assert tones, "the click did not sound"
# The first click: the windows of 880 Hz next to each other from the first one on.
clicks = [tones[0]]
for k in tones[1:]:
    if k != clicks[-1] + 1: break
    clicks.append(k)
span = len(clicks) * W / rate
assert span < 0.2, "880 Hz over %.2f s: more than a click" % span
click = max(amplitude(windows[k], 880) for k in clicks)
assert 0.13 < click < 0.19, "the click's level is %.3f, not about 0.18" % click
music = [k for k in range(len(peaks)) if peaks[k] > 0.01 and not any(t - 1 <= k <= t + 1 for t in tones)]
assert music, "the music did not sound"
start, end = music[0] * W / rate, (music[-1] + 1) * W / rate
assert abs(start - clicks[0] * W / rate) < 0.5, "the music started at %.2f s, the click at %.2f s" % (start, clicks[0] * W / rate)
assert len(left) / rate - end < 0.3, "the music stopped at %.2f s of %.2f s" % (end, len(left) / rate)
gap = max([b - a for a, b in zip(music, music[1:]) if not any(a < t < b for t in tones)] or [0]) * W / rate
assert gap < 0.15, "the music fell silent for %.2f s" % gap
# Before the first tap (2.8 s into the run's commands) nothing but the music plays at the first volume.
before = [k for k in music if k * W / rate < 2.4]
assert before, "no music before the taps"
level = max(peaks[k] for k in before)
assert 0.12 < level < 0.14, "the music's peak is %.3f, not about 0.132" % level
print("the click sounded at %.2f s at a level of %.3f; the music from %.2f s to %.2f s of %.2f s with a peak of %.3f"
      % (clicks[0] * W / rate, click, start, end, len(left) / rate, level))
PY
if grep "^error:" "$work/first.txt" | grep -qv "card index 53 is out of range"; then echo "errors in the run"; exit 1; fi

# The second run: the same port (the avatar's URL is the cache's key), the avatar refused by the server.
port="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/first/resources.log")"
THISTLE_DEMO_RESOURCE_OPTIONS="--port $port --fault /avatars/player.png=status:404" run second
grep -qF "avatar shown 96x96 from /NetCache/" "$work/second.txt" || { echo "the avatar did not come from the cache"; exit 1; }
# The lobby's picture: the screen from the packed bundles with a fixed player, headless on the scripted
# clock, its last frame against the reference (THISTLE_UPDATE_REFERENCES=1 makes a new one).
here="$(cd "$(dirname "$0")" && pwd)"
examples="$here/../../../examples"
THISTLE_TEST_HALL="$build/examples/test/hall" THISTLE_TEST_KEY=test-key-123 "$build/app/thistlecombe" \
    --scripts "$examples/tests/lobby" --scripts "$examples/hall/lua" --scripts "$examples/hall/runelib" \
    --frames 41 --frames-every 20 --data-root "$work/picture-root" --frames-png "$work/picture" >"$work/picture.txt" 2>&1 ||
    { cat "$work/picture.txt"; echo "the lobby's picture run failed"; exit 1; }
grep -qF "[test] lobby shown" "$work/picture.txt" || { cat "$work/picture.txt"; echo "the lobby was not shown"; exit 1; }
python3 "$here/same-picture.py" "$work/picture/frame-000041.png" "$here/lobby.png" "$work/picture-failures" || exit 1
echo "the hall was updated, logged in, showed its lobby and the player, took taps and a drag, and updated the game module"
