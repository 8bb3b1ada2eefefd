#!/usr/bin/env bash
# The hardening probes of issue-sized attacks against a real reefledger-server over TLS
# on 127.0.0.1, each against a fresh server: 1,000 slow connections from one address and
# from fifty, 64 uploads of 16 MB in three rounds, 60 unread 16 MB downloads, 9,512
# unfinished 250 KB bodies from 40 addresses, a normal upload beside four that trickle, a
# connection flood on both ports, and the reply times of code requests and failed logins
# for existing and unknown addresses. The server runs with its address space bounded
# (REEF_PROBE_AS_KIB, 6 GiB, with four malloc arenas: 2 GiB at rest), so that a server
# that grows without bound fails its probe instead of taking the machine's memory.
#   bench/server_probe.sh [SERVER_BINARY] [PROBE_BINARY] [PROBE...]
# (defaults: build/default/server/reefledger-server, build/default/bench/server_probe, and
# every probe: slow uploads readers bodies trickle flood oracle)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/bench/server_ports.sh"
BIN=${1:-$ROOT/build/default/server/reefledger-server}
PROBE=${2:-$ROOT/build/default/bench/server_probe}
[ -x "$BIN" ] || { echo "server_probe: no $BIN" >&2; exit 1; }
[ -x "$PROBE" ] || { echo "server_probe: no $PROBE; build the server_probe target" >&2; exit 1; }
ulimit -n "$(ulimit -Hn)"

WORK=$(mktemp -d /tmp/reef-probe.XXXXXX)
PID=
stop_server() {
  if [ -n "$PID" ]; then kill -TERM "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; fi
  PID=
}
trap 'stop_server; rm -rf "$WORK"' EXIT
"$ROOT/scripts/make-dev-cert" "$WORK/cert"

start_server() {
  rm -rf "$WORK/data"
  (ulimit -v "${REEF_PROBE_AS_KIB:-6291456}"; MALLOC_ARENA_MAX=4 exec "$BIN" --data-dir "$WORK/data" --tls-cert "$WORK/cert/server.pem" \
    --tls-key "$WORK/cert/server.key" --account-port 0 --log-port 0 2>"$WORK/server.err") &
  PID=$!
  wait_for_ports "$WORK/server.err"
  for _ in $(seq 200); do
    curl -s --cacert "$WORK/cert/ca.pem" "https://127.0.0.1:$LOG/config/?client=1" | grep -qx ok && return
    sleep 0.05
  done
  echo "server_probe: the server does not answer" >&2
  exit 1
}

probe() {
  start_server
  "$PROBE" "$1" "$ACCOUNT" "$LOG" "$WORK/cert/ca.pem" "${@:2}"
  stop_server
}

run() {  # the probe that takes the server's pid
  start_server
  "$PROBE" "$1" "$ACCOUNT" "$LOG" "$WORK/cert/ca.pem" "$PID" "${@:2}"
  stop_server
}

PROBES=("${@:3}")
[ ${#PROBES[@]} -gt 0 ] || PROBES=(slow uploads readers bodies trickle flood oracle)
for name in "${PROBES[@]}"; do
  case $name in
    slow) probe slow 1000 1; probe slow 1000 50 ;;
    uploads | readers) run "$name" ;;
    bodies) run bodies 9512 ;;
    trickle | flood | oracle) probe "$name" ;;
    *) echo "server_probe: unknown probe $name" >&2; exit 2 ;;
  esac
done
