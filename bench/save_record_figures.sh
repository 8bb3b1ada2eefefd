#!/usr/bin/env bash
# The save record's figures at a heavy user's size (record 0, about 2 MB) and ten times it
# (about 21 MB), side by side in one run: the stored form against nlohmann, an edit's cost to
# the UI thread (p90), a save until durable against a bare write + fsync + rename of the same
# bytes, LoadSaveData, the preference store's commits, and the peak RSS of the app (headless,
# launched to the dashboard, and with one edit) against the empty app.
#   bench/save_record_figures.sh [BUILD_DIR]   (default: build/release, made with the release
#                                               preset; run from a folder on a real disk)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/release}
for bin in bench/save_record_bench bench/pref_store_bench bench/save_record_json \
           app/reefledger server/reefledger-server; do
  [ -x "$BUILD/$bin" ] || { echo "save_record_figures: no $BUILD/$bin; build it" >&2; exit 1; }
done

WORK=$(mktemp -d "${REEF_BENCH_DIR:-$PWD}/reef-figures.XXXXXX")
SERVER=
cleanup() {
  if [ -n "$SERVER" ]; then kill -TERM "$SERVER" 2>/dev/null || true; wait "$SERVER" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
export REEF_BENCH_DIR="$WORK"

echo "== stored form, edits, durable saves, loading (medians; 10x against 0)"
"$BUILD/bench/save_record_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true --benchmark_counters_tabular=true 2>/dev/null |
  grep -E '^(Benchmark|BM_)' | grep -v -E '_(mean|stddev|cv)' || true

echo "== preference store commits against a bare write (medians)"
"$BUILD/bench/pref_store_bench" 2>/dev/null | grep -E '_median' || true

echo "== peak RSS of the app (headless, KiB)"
"$ROOT/scripts/make-dev-cert" "$WORK/cert" >/dev/null
"$BUILD/server/reefledger-server" --data-dir "$WORK/server" --bind 127.0.0.1 \
  --tls-cert "$WORK/cert/server.pem" --tls-key "$WORK/cert/server.key" 2>/dev/null &
SERVER=$!
sleep 1
launch="server 127.0.0.1
ca-file $WORK/cert/ca.pem
launch
idle
expect-shown UI_main"
edit="$launch
click UI_main.Btn_Consume
click UI_Consumables.Btn_Add
type UI_Consumables._EditUI.Input_Name \"Filter sock\"
click UI_Consumables._EditUI.Btn_Save"
printf '%s\n' "$launch" > "$WORK/launch.txt"
printf '%s\n' "$edit" > "$WORK/edit.txt"
peak() {  # peak KiB of a headless run: data folder, record (or none), script
  local data="$WORK/data-$1-$3"
  rm -rf "$data"
  mkdir -p "$data"
  if [ "$2" != none ]; then
    "$BUILD/bench/save_record_json" "$2" "$WORK/record.json"
    "$BUILD/app/reefledger" import "$WORK/record.json" --data-dir "$data" 2>/dev/null
  fi
  /usr/bin/time -f '%M' "$BUILD/app/reefledger" --headless --script "$WORK/$3.txt" \
    --data-dir "$data" 2>&1 >/dev/null | tail -n 1
}
printf '%-24s %10s %10s %12s\n' record launched 'one edit' 'JSON bytes'
for record in none 0 10-few; do
  size=0
  if [ "$record" != none ]; then
    "$BUILD/bench/save_record_json" "$record" "$WORK/size.json"
    size=$(stat -c %s "$WORK/size.json")
  fi
  printf '%-24s %10s %10s %12s\n' "$record" "$(peak "$record" "$record" launch)" \
    "$(peak "$record" "$record" edit)" "$size"
done
