#!/usr/bin/env bash
# Version checks per second and their latency percentiles against nginx serving a tiny answer
# over TLS with the same certificate and `keepalive_requests 1000`: a real reefledger-server and
# an nginx of our own (its config and files in a temp folder) on 127.0.0.1, wrk at 64
# connections, interleaved over ROUNDS rounds (default 3) of 10 seconds. A second build
# (an earlier commit's, say) runs in the same rounds as a third contender.
#   bench/version_check_vs_nginx.sh [BUILD_DIR [BASELINE_BUILD_DIR]]   (default: build/release)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/bench/server_ports.sh"
BUILD=${1:-$ROOT/build/release}
BIN=$BUILD/server/reefledger-server
BASE_BIN=${2:+$2/server/reefledger-server}
ROUNDS=${ROUNDS:-3}
NGINX=${NGINX:-/usr/sbin/nginx}
for b in "$BIN" $BASE_BIN; do
  [ -x "$b" ] || { echo "version_check_vs_nginx: no $b; build it" >&2; exit 1; }
done
[ -x "$NGINX" ] || { echo "version_check_vs_nginx: no nginx at $NGINX (nginx-light)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "version_check_vs_nginx: wrk is not installed" >&2; exit 1; }

WORK=$(mktemp -d /tmp/reef-vs-nginx.XXXXXX)
SERVER= BASE= NGINX_PID=
cleanup() {
  for pid in $SERVER $BASE $NGINX_PID; do kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

"$ROOT/scripts/make-dev-cert" "$WORK/cert" >/dev/null
"$BIN" --data-dir "$WORK/data" --tls-cert "$WORK/cert/server.pem" --tls-key "$WORK/cert/server.key" \
  --account-port 0 --log-port 0 2>"$WORK/server.err" &
SERVER=$!
wait_for_ports "$WORK/server.err"
PORT=$LOG
if [ -n "$BASE_BIN" ]; then
  "$BASE_BIN" --data-dir "$WORK/base-data" --tls-cert "$WORK/cert/server.pem" \
    --tls-key "$WORK/cert/server.key" --account-port 0 --log-port 0 2>"$WORK/base.err" &
  BASE=$!
  wait_for_ports "$WORK/base.err"
  BASE_PORT=$LOG
fi

NGINX_PORT=$((20000 + RANDOM % 20000))
mkdir -p "$WORK/nginx/logs"
cat >"$WORK/nginx/nginx.conf" <<EOF
worker_processes auto;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $WORK/nginx/body;
  proxy_temp_path $WORK/nginx/proxy;
  fastcgi_temp_path $WORK/nginx/fastcgi;
  uwsgi_temp_path $WORK/nginx/uwsgi;
  scgi_temp_path $WORK/nginx/scgi;
  keepalive_requests 1000;
  server {
    listen 127.0.0.1:$NGINX_PORT ssl;
    ssl_certificate $WORK/cert/server.pem;
    ssl_certificate_key $WORK/cert/server.key;
    location / { default_type text/plain; return 200 "ok"; }
  }
}
EOF
"$NGINX" -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" -g 'daemon off;' 2>"$WORK/nginx.err" &
NGINX_PID=$!

OURS="https://127.0.0.1:$PORT/config/?client=1.0.0&cfg=1&platform=android"
THEIRS="https://127.0.0.1:$NGINX_PORT/config/?client=1.0.0&cfg=1&platform=android"
BASELINE=${BASE_PORT:+https://127.0.0.1:$BASE_PORT/config/?client=1.0.0&cfg=1&platform=android}
for url in "$OURS" "$THEIRS" $BASELINE; do
  for _ in $(seq 100); do
    [ "$(curl -s --cacert "$WORK/cert/ca.pem" "$url")" = ok ] && continue 2
    sleep 0.05
  done
  echo "version_check_vs_nginx: no ok from $url" >&2
  exit 1
done

run() {  # name url: one round; prints "name requests_per_s p50 p90 p99 load_average"
  wrk -t4 -c64 -d10s --latency "$2" >"$WORK/wrk.out"
  printf '%-18s %12s %10s %10s %10s   %s\n' "$1" \
    "$(sed -n 's/^Requests\/sec: *//p' "$WORK/wrk.out")" \
    "$(awk '$1=="50%"{print $2}' "$WORK/wrk.out")" \
    "$(awk '$1=="90%"{print $2}' "$WORK/wrk.out")" \
    "$(awk '$1=="99%"{print $2}' "$WORK/wrk.out")" "$(cut -d' ' -f1-3 /proc/loadavg)" |
    tee -a "$WORK/rounds"
}
number() {  # a figure of wrk's, latencies (850.00us, 1.20ms, 2.00s) in milliseconds
  awk '{v=$1+0; if ($1 ~ /us$/) v/=1000; else if ($1 ~ /[^m]s$/) v*=1000; print v}' <<<"$1"
}
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
printf '%-18s %12s %10s %10s %10s   %s\n' server 'requests/s' p50 p90 p99 'load average'
for round in $(seq "$ROUNDS"); do
  run reefledger-server "$OURS"
  [ -z "$BASELINE" ] || run baseline "$BASELINE"
  run nginx "$THEIRS"
done
med() {  # name column: that column's median over the rounds
  awk -v n="$1" -v c="$2" '$1==n{print $c}' "$WORK/rounds" | while read -r v; do number "$v"; done |
    median
}
ratio() { awk -v n="$1" -v a="$(med "$1" 2)" -v b="$(med nginx 2)" 'BEGIN {printf "%s / nginx: %.2fx\n", n, a/b}'; }
echo "medians over $ROUNDS rounds: requests/s, p90 in ms"
for name in reefledger-server ${BASELINE:+baseline} nginx; do
  printf '%-18s %12.0f %10s\n' "$name" "$(med "$name" 2)" "$(med "$name" 4)"
done
ratio reefledger-server
[ -z "$BASELINE" ] || ratio baseline
