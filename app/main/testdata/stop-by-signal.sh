#!/usr/bin/env bash
# Starts the host on a script that loops forever, sends it SIGTERM and checks that it ended cleanly:
# the running call interrupted, "Game"."OnDestroy" run, the exit status that of SIGTERM.
set -u
host="$1"; scripts="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work"
"$host" --scripts "$scripts" --script-budget 0 --seconds 30 --data-root "$work/root" >"$work/out.txt" 2>&1 &
pid=$!
# The script's own output is buffered; give the host time to start and enter the loop.
sleep 1.5
kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "the host did not end within 10 s of SIGTERM"; kill -KILL "$pid"; cat "$work/out.txt"; exit 1
fi
wait "$pid"; rc=$?
cat "$work/out.txt"
[ "$rc" -eq 143 ] || { echo "exit status $rc, expected 143"; exit 1; }
grep -q "interrupted on request" "$work/out.txt" || { echo "the running call was not interrupted"; exit 1; }
grep -q "\[runaway\] OnDestroy ran" "$work/out.txt" || { echo "OnDestroy did not run"; exit 1; }
echo "stopped cleanly"
