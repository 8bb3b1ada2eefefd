#!/usr/bin/env bash
# Requests per second and latency percentiles of the version check at 64 connections,
# with wrk against a real reefledger-server on 127.0.0.1 over TLS (10 seconds).
#   bench/server_wrk.sh [BUILD_DIR]    (default: build/default)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/bench/server_ports.sh"
BUILD=${1:-$ROOT/build/default}
BIN=$BUILD/server/reefledger-server
[ -x "$BIN" ] || { echo "server_wrk: no $BIN; build the reefledger-server target" >&2; exit 1; }
command -v wrk >/dev/null || { echo "server_wrk: wrk is not installed" >&2; exit 1; }

WORK=$(mktemp -d /tmp/reef-wrk.XXXXXX)
PID=
cleanup() {
  if [ -n "$PID" ]; then kill -TERM "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

"$ROOT/scripts/make-dev-cert" "$WORK/cert"
"$BIN" --data-dir "$WORK/data" --tls-cert "$WORK/cert/server.pem" --tls-key "$WORK/cert/server.key" \
  --account-port 0 --log-port 0 2>"$WORK/server.err" &
PID=$!
wait_for_ports "$WORK/server.err"
PORT=$LOG

URL="https://127.0.0.1:$PORT/config/?client=1.0.0&cfg=1&platform=android"
[ "$(curl -s --cacert "$WORK/cert/ca.pem" "$URL")" = ok ] || { echo "server_wrk: no ok" >&2; exit 1; }
wrk -t4 -c64 -d10s --latency "$URL"
