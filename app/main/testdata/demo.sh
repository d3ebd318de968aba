#!/usr/bin/env bash
# The demo as scripts/run-demo.sh runs it (scripts/demo.sh): the hall is extracted from the package,
# brought up to date from the dev resource server, then connects to the dev login server, logs in
# with WeChat on the simulated phone, loads its lobby from a bundle and updates the game module, and
# uses the phone's services; its one per-frame failure is there on purpose, for the exception capture.
# Terminal commands tap and drag the lobby's controls. A second run on the same data folder, with the
# resource server refusing the avatar, shows the avatar from the disk cache.
set -u
build="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work"

# The lobby on a 1280 x 720 screen, y up: the play button, the volume slider's track, the notice toggle
# and the capture button.
commands() {
    sleep 2.8
    echo "tap 700 340"
    echo "drag 610 250 900 250 300"
    echo "tap 456 185"
    echo "tap 700 50"
    sleep 2
}

run() {
    local name="$1"; shift
    mkfifo "$work/$name.in"
    commands >"$work/$name.in" &
    local feeder=$!
    THISTLE_DEMO_INPUT="$work/$name.in" "$(dirname "$0")/../../../scripts/demo.sh" "$build" "$work/$name" \
        --interactive --seconds 7 --data-root "$work/root" "$@" >"$work/$name.txt" 2>&1
    local rc=$?
    # A run that ended before the host opened the pipe leaves the feeder waiting to open it.
    kill "$feeder" 2>/dev/null
    wait
    cat "$work/$name.txt"
    [ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
}

run first --audio-wav "$work/played.wav"
for expected in "splash: 正在解压文件:>lua.abpack" "splash: 解压完成!!!" "splash: 开始加载资源" \
                "splash: 正在加载文件1/3，总共0.01MB" "splash: 加载完成  [100%]" "splash: 资源初始化完成" \
                "screen title: 蓟园棋牌大厅 v1.0.1" "skinned 15 of 15 graphics" "logo sprite logo: 128x128" \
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
# The click was played once, at the slider's volume: its peak (0.366 in the clip) at half of it, in
# the middle of the run; later the voice message sounded for its two seconds, and nothing else did.
python3 - "$work/played.wav" <<'PY' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
fmt, channels, rate = struct.unpack_from("<HHI", data, 20)
assert data[36:40] == b"data" and fmt == 3 and channels == 2 and rate == 48000, "not the mixer's WAV file"
samples = struct.unpack_from("<%df" % (struct.unpack_from("<I", data, 40)[0] // 4), data, 44)
left = samples[0::2]
loud = [i for i, v in enumerate(left) if abs(v) > 0.01]
assert loud, "nothing was played"
# Sounds apart by more than 0.3 s of silence (the voice's syllables are closer than that).
bursts = [[loud[0], loud[0]]]
for i in loud[1:]:
    if i - bursts[-1][1] > 0.3 * rate: bursts.append([i, i])
    else: bursts[-1][1] = i
assert len(bursts) == 2, "%d sounds, not the click and the voice message" % len(bursts)
click, voice = bursts
peak = max(abs(v) for v in left[click[0]:click[1] + 1])
assert 0.16 < peak < 0.19, "the click's peak is %.3f, not about 0.183" % peak
span = (click[1] - click[0]) / rate
assert span < 0.2, "the click sounded over %.2f s" % span
length = (voice[1] - voice[0]) / rate
assert 1.6 < length < 2.3, "the voice message sounded for %.2f s, not about 2" % length
print("the click sounded at %.2f s of %.2f s with a peak of %.3f; the voice message at %.2f s for %.2f s"
      % (click[0] / rate, len(left) / rate, peak, voice[0] / rate, length))
PY
if grep "^error:" "$work/first.txt" | grep -qv "card index 53 is out of range"; then echo "errors in the run"; exit 1; fi

# The second run: the same port (the avatar's URL is the cache's key), the avatar refused by the server.
port="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/first/resources.log")"
THISTLE_DEMO_RESOURCE_OPTIONS="--port $port --fault /avatars/player.png=status:404" run second
grep -qF "avatar shown 96x96 from /NetCache/" "$work/second.txt" || { echo "the avatar did not come from the cache"; exit 1; }
echo "the hall was updated, logged in, showed its lobby and the player, took taps and a drag, and updated the game module"
