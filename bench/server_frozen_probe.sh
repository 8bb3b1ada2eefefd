#!/usr/bin/env bash
# Times a login against a reefledger-server whose PostgreSQL is frozen with SIGSTOP (its
# postmaster and every backend), then one after SIGCONT.
#   bench/server_frozen_probe.sh SERVER_BINARY DATABASE_URL POSTMASTER_PID_FILE
# The database is one of your own that may be frozen for up to a minute.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$1 DB=$2 PIDFILE=$3
W=$(mktemp -d /tmp/reef-frozen.XXXXXX)
"$ROOT/scripts/make-dev-cert" "$W/cert" >/dev/null 2>&1
"$BIN" --data-dir "$W/data" --tls-cert "$W/cert/server.pem" --tls-key "$W/cert/server.key" \
  --account-port 0 --log-port 0 --db "$DB" 2>"$W/err" &
SP=$!
for _ in $(seq 100); do
  A=$(sed -n 's/.*account server on [^:]*:\([0-9]*\).*/\1/p' "$W/err")
  [ -n "$A" ] && break
  sleep 0.1
done
Q=$(python3 -c 'import urllib.parse, json
print(urllib.parse.quote(json.dumps({"email": "frozen@bench.test", "passWord": "pw"})))')
curl -s --cacert "$W/cert/ca.pem" "https://127.0.0.1:$A/creatRole?$Q" >/dev/null
PM=$(head -1 "$PIDFILE")
PIDS="$PM $(pgrep -P "$PM" | tr '\n' ' ')"
kill -STOP $PIDS
T0=$(date +%s.%N)
R=$(curl -s -m 60 --cacert "$W/cert/ca.pem" "https://127.0.0.1:$A/creatRole?$Q")
T1=$(date +%s.%N)
kill -CONT $PIDS
echo "frozen: a login answered '$R' after $(python3 -c "print(round($T1-$T0,1))") s (60 s cap)"
T0=$(date +%s.%N)
R=$(curl -s -m 60 --cacert "$W/cert/ca.pem" "https://127.0.0.1:$A/creatRole?$Q")
T1=$(date +%s.%N)
echo "frozen: after SIGCONT a login answered '$R' after $(python3 -c "print(round($T1-$T0,1))") s"
kill -TERM $SP; wait $SP 2>/dev/null
rm -rf "$W"
