# Sourced by scripts that run the host next to a dev login server:
#   start_login_server <thistle-devserver> <log file> [options...]
# starts `thistle-devserver login` on a free port of 127.0.0.1 and sets LOGIN_PID and LOGIN_PORT, or
# prints the server's log and returns 1 when it does not start.
start_login_server() {
  local devserver="$1" log="$2"
  shift 2
  "$devserver" login "$@" >"$log" 2>&1 &
  LOGIN_PID=$!
  LOGIN_PORT=""
  for _ in $(seq 1 100); do
    LOGIN_PORT="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$log")"
    [ -n "$LOGIN_PORT" ] && return 0
    sleep 0.05
  done
  echo "the dev login server did not start:"
  cat "$log"
  return 1
}
