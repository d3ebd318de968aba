#!/usr/bin/env bash
# The resource update against nginx on 127.0.0.1, measured in one run against the plain tools. Each
# download is the host's check + update step (headless, frames uncapped) against curl fetching the
# same URLs one after another over one reused connection:
#
#   1. mixed: 1,000 files of 16 KiB and 20 of 5 MiB. Files per second and MB/s of both and their
#      ratios (goal: at least 0.5).
#   2. many: 10,000 files of 4 KiB. Files per second (goal: at least 0.5 of curl's).
#   3. large: 20 files of 5 MiB. MB/s (goal: at least 0.7 of curl's).
#   4. waits: the 1,000 small files again, each frame run only once no transfer is on the wire: the
#      frames the update step takes per file, its own waits (3 by its construction).
#   5. check: 2,000 unchanged files of 64 KiB. The host's check step against one md5sum process over
#      the same files. Prints both times and the ratio (goal: at most 1.0).
#   6. memory: one file of 200 MiB. The host's peak resident memory above its idle peak (goal: under
#      64 MiB).
#
# The host syncs every file it writes before its rename (and the folder after it), which curl does
# not: where a sync costs (a disk rather than tmpfs) that is most of the host's time per file. The
# data root's file system is printed; UPDATE_BENCH_ROOT=<folder> puts the host's data root there
# (/dev/shm for tmpfs).
#
#   bench/update_bench.sh [build-dir]          (default build/default; needs nginx, curl, md5sum)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
driver="$build/bench/update_bench_driver"
[[ -x "$driver" ]] || { echo "update_bench: build $driver first (cmake --build --preset default)" >&2; exit 2; }
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
[[ -x "$nginx_bin" ]] || { echo "update_bench: nginx is not installed (apt-get install nginx-light)" >&2; exit 2; }

work="$(mktemp -d)"
chmod 755 "$work"  # nginx workers run as another user when started by root
nginx_pid=""
cleanup() {
    [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server layout the check step reads: <root>/StreamingAssets/<channel>/<platform>/<module>/. The
# driver runs the hall's start-up as desktop Linux ("unknow"), each measurement on a channel of its own.
serve="$work/serve"
module_dir() { echo "$serve/StreamingAssets/$1/unknow/hall"; }

# Adds `count` files of `size` bytes of random data, named data/<prefix>NNNNN.bin, to the module
# folder and their lines to its files.txt.
add_files() {
    local module="$1" count="$2" size="$3" prefix="$4" dir
    dir="$(module_dir "$module")"
    mkdir -p "$dir/data"
    python3 - "$dir" "$count" "$size" "$prefix" <<'EOF'
import hashlib, os, sys
folder, count, size, prefix = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
lines = []
for i in range(count):
    name = "data/%s%05d.bin" % (prefix, i)
    body = os.urandom(size)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(body)
    lines.append("%s|%s|%d" % (name, hashlib.md5(body).hexdigest(), size))
with open(os.path.join(folder, "files.txt"), "a") as f:
    f.write("\n".join(lines) + "\n")
EOF
}

echo "update_bench: writing the files" >&2
# The 20 large files join the small ones in one manifest, so one update step fetches all 1,020.
add_files small 1000 16384 f
add_files small 20 $((5 << 20)) big
add_files many 10000 4096 f
add_files large 20 $((5 << 20)) big
add_files check 2000 65536 f
add_files memory 1 $((200 << 20)) f

# nginx on a free port with a configuration of its own; everything it writes stays in $work.
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
mkdir -p "$work/nginx/logs" "$work/nginx/tmp"
cat > "$work/nginx/nginx.conf" <<EOF
worker_processes 1;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 256; }
http {
    access_log off;
    client_body_temp_path $work/nginx/tmp/body;
    proxy_temp_path $work/nginx/tmp/proxy;
    fastcgi_temp_path $work/nginx/tmp/fastcgi;
    uwsgi_temp_path $work/nginx/tmp/uwsgi;
    scgi_temp_path $work/nginx/tmp/scgi;
    sendfile on;
    keepalive_requests 100000;
    server {
        listen 127.0.0.1:$port;
        root $serve;
    }
}
EOF
"$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!
for _ in $(seq 1 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break || sleep 0.05
done
base="http://127.0.0.1:$port/StreamingAssets/"

# curl: the URLs of a channel's files.txt, one after another, one connection; prints the seconds.
curl_time() {
    local channel="$1" config="$work/curl-$1.cfg"
    : > "$config"
    mkdir -p "$work/curl"
    while IFS='|' read -r name _ _; do
        [[ -z "$name" ]] && continue
        printf 'url = "%s%s/unknow/hall/%s"\noutput = "%s/curl/%s"\n' "$base" "$channel" "$name" "$work" "${name//\//_}" >> "$config"
    done < "$(module_dir "$channel")/files.txt"
    local start=$(date +%s%N)
    curl -s --config "$config"
    awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { printf "%.6f", ns / 1e9 }'
    rm -rf "$work/curl"
}
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<< "$2"; }

data_root="${UPDATE_BENCH_ROOT:-${TMPDIR:-/tmp}}"
root_fs="$(stat -f -c %T "$data_root")"

small_curl=$(curl_time small)
small_line="$("$driver" update --url "$base" --channel small)"
many_curl=$(curl_time many)
many_line="$("$driver" update --url "$base" --channel many)"
large_curl=$(curl_time large)
large_line="$("$driver" update --url "$base" --channel large)"
paced_line="$("$driver" update --url "$base" --channel small --paced)"

# md5sum over the same 2,000 files, and the host's check of them (already in place, all current).
check_src="$(module_dir check)"
start=$(date +%s%N)
( cd "$check_src" && md5sum data/* > /dev/null )
md5_seconds=$(awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { printf "%.6f", ns / 1e9 }')
check_line="$("$driver" check --url "$base" --channel check --preload "$check_src")"

memory_line="$("$driver" update --url "$base" --channel memory)"

awk -v fs="$root_fs" -v root="$data_root" \
    -v sc="$small_curl" -v sh="$(field seconds "$small_line")" \
    -v mc="$many_curl" -v mh="$(field seconds "$many_line")" \
    -v lc="$large_curl" -v lh="$(field seconds "$large_line")" \
    -v pf="$(field step_frames "$paced_line")" -v pn="$(field files "$paced_line")" \
    -v ms="$md5_seconds" -v ks="$(field seconds "$check_line")" \
    -v idle="$(field idle_kib "$memory_line")" -v peak="$(field peak_kib "$memory_line")" 'BEGIN {
    printf "the host'"'"'s data root: %s (%s)\n", root, fs
    n = 1020; mb = (1000 * 16384 + 20 * 5242880) / 1048576
    printf "mixed, 1,000 x 16 KiB + 20 x 5 MiB (%d files, %.0f MB), nginx on 127.0.0.1\n", n, mb
    printf "  curl, one connection   %8.3f s  %8.1f files/s  %8.1f MB/s\n", sc, n / sc, mb / sc
    printf "  host check + update    %8.3f s  %8.1f files/s  %8.1f MB/s\n", sh, n / sh, mb / sh
    printf "  ratio host/curl        files/s %.2f  MB/s %.2f   (goal: at least 0.5)\n", sc / sh, sc / sh
    n = 10000
    printf "many, 10,000 x 4 KiB\n"
    printf "  curl, one connection   %8.3f s  %8.1f files/s\n", mc, n / mc
    printf "  host check + update    %8.3f s  %8.1f files/s\n", mh, n / mh
    printf "  ratio host/curl        files/s %.2f   (goal: at least 0.5)\n", mc / mh
    mb = 20 * 5
    printf "large, 20 x 5 MiB\n"
    printf "  curl, one connection   %8.3f s  %8.1f MB/s\n", lc, mb / lc
    printf "  host check + update    %8.3f s  %8.1f MB/s\n", lh, mb / lh
    printf "  ratio host/curl        MB/s %.2f   (goal: at least 0.7)\n", lc / lh
    printf "waits, the 1,000 small files with paced frames\n"
    printf "  update step frames per file  %.2f   (3 by its construction)\n", pf / pn
    printf "check, 2,000 unchanged files of 64 KiB\n"
    printf "  md5sum                 %8.3f s\n", ms
    printf "  host check step        %8.3f s\n", ks
    printf "  ratio host/md5sum      %.2f   (goal: at most 1.0)\n", ks / ms
    printf "memory, one file of 200 MiB\n"
    printf "  idle peak %.1f MiB, peak while downloading %.1f MiB: %.1f MiB above idle   (goal: under 64)\n", idle / 1024, peak / 1024, (peak - idle) / 1024
}'
