#!/usr/bin/env bash
# The host's start-up to the hall's "OnInitOK", measured in one run against the host's own `--help`
# (the same executable loaded and its command line parsed, nothing else):
#
#   start-up   the demo hall headless on a data folder where the hall is current (extracted by a first
#              run, so that nothing is extracted again): the wall time from starting the process to
#              the moment the hall's "OnInitOK" line arrives on its output
#   whole run  the same run to its exit, with the host's usual shutdown: five frames more than the
#              fewest that reach "OnInitOK"
#   --help     the wall time of `thistlecombe --help`, start to exit
#
# The commands take turns, so that a busy machine slows each alike. Prints the median and the fastest
# time of each and the ratios of the medians to --help (goal for the start-up: at most 1.5).
#
#   bench/startup_bench.sh [build-dir] [runs]     (default build/default, 41 runs of each)
#
# Each run is started and timed by one small Python loop (hyperfine cannot time a line of the output).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
runs="${2:-41}"
host="$build/app/thistlecombe"
[[ -x "$host" ]] || { echo "startup_bench: build $host first (cmake --build --preset default)" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup_bench: the number of runs must be a positive whole number" >&2; exit 2; }
command -v python3 >/dev/null || { echo "startup_bench: needs python3" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$host" "$work/root" "$runs" <<'EOF'
import statistics, subprocess, sys, time

host, root, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
MARKER = b"OnInitOK: the hall is running"

def demo(frames):
    return [host, "--demo", "--data-root", root, "--frames", str(frames)]

def timed(command):
    """Wall seconds to the marker line (None when it never came) and to the exit; the output."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    marker, output = None, []
    for line in process.stdout:
        if marker is None and MARKER in line:
            marker = time.perf_counter() - start
        output.append(line)
    status = process.wait()
    total = time.perf_counter() - start
    if status != 0:
        sys.stderr.write(b"".join(output).decode(errors="replace"))
        sys.exit(f"startup_bench: {' '.join(command)} ended with status {status}")
    return marker, total

# The first run extracts the hall into the data folder; from then on it is current.
if timed(demo(120))[0] is None:
    sys.exit("startup_bench: the demo hall did not start")
# The fewest frames that reach OnInitOK, and five more: the frame it comes in moves when a transfer of
# the start-up takes longer on a busy machine. A measured run that misses it all the same is run again
# (and counted), so that the slow runs are not simply left out.
first = next((n for n in range(1, 121) if timed(demo(n))[0] is not None), None)
if first is None:
    sys.exit("startup_bench: no run of up to 120 frames reached OnInitOK")
frames = first + 5
print(f"startup_bench: {runs} runs each; the hall starts in frame {first}, runs of {frames} frames",
      file=sys.stderr)

for _ in range(3):  # warm the caches
    timed([host, "--help"])
    timed(demo(frames))
help_times, startup_times, whole_times, missed = [], [], [], 0
while len(help_times) < runs:
    marker, whole = timed(demo(frames))
    if marker is None:
        missed += 1
        if missed > runs:
            sys.exit("startup_bench: most runs did not reach OnInitOK")
        continue
    help_times.append(timed([host, "--help"])[1])
    startup_times.append(marker)
    whole_times.append(whole)

help_median = statistics.median(help_times)
for name, times in (("--help", help_times), ("start-up to OnInitOK", startup_times), ("whole run", whole_times)):
    median = statistics.median(times)
    print(f"{name + ':':22} median {median * 1000:6.1f} ms, fastest {min(times) * 1000:6.1f} ms, "
          f"{median / help_median:.2f} x --help")
print(f"ratio start-up / --help (medians): {statistics.median(startup_times) / help_median:.2f} (goal: at most 1.5)")
if missed:
    print(f"({missed} run(s) did not reach OnInitOK in {frames} frames and were run again)")
EOF
