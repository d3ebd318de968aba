# Sourced by scripts that run the host next to the dev servers:
#   start_login_server <thistle-devserver> <log file> [options...]
#       `thistle-devserver login` on a free port of 127.0.0.1; sets LOGIN_PID and LOGIN_PORT
#   start_resource_server <thistle-devserver> <log file> <folder> [options...]
#       `thistle-devserver resources <folder>` on a free port of 127.0.0.1; sets RESOURCE_PID and
#       RESOURCE_PORT
#   start_object_store <thistle-devserver> <log file> <folder> [options...]
#       `thistle-devserver objects <folder>` on a free port of 127.0.0.1; sets OBJECTS_PID and
#       OBJECTS_PORT
# Each prints the server's log and returns 1 when the server does not start.

# start_devserver <variable prefix> <thistle-devserver> <log file> <mode and options...>
start_devserver() {
  local prefix="$1" devserver="$2" log="$3" pid port=""
  shift 3
  # The log exists before the server starts: the wait below reads it at once, and a read of a missing
  # file would end a caller running under `set -e`.
  : >"$log"
  "$devserver" "$@" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$log")"
    [ -n "$port" ] && break
    sleep 0.05
  done
  printf -v "${prefix}_PID" '%s' "$pid"
  printf -v "${prefix}_PORT" '%s' "$port"
  [ -n "$port" ] && return 0
  echo "the dev server ($1) did not start:"
  cat "$log"
  return 1
}

start_login_server() {
  local devserver="$1" log="$2"
  shift 2
  start_devserver LOGIN "$devserver" "$log" login "$@"
}

start_resource_server() {
  local devserver="$1" log="$2"
  shift 2
  start_devserver RESOURCE "$devserver" "$log" resources "$@"
}

start_object_store() {
  local devserver="$1" log="$2"
  shift 2
  start_devserver OBJECTS "$devserver" "$log" objects "$@"
}

# start_voice_store <thistle-devserver> <log file> <folder> --keys <file> [options...]
#     `thistle-devserver voices <folder>` on a free port of 127.0.0.1; sets VOICES_PID and VOICES_PORT
start_voice_store() {
  local devserver="$1" log="$2"
  shift 2
  start_devserver VOICES "$devserver" "$log" voices "$@"
}
