#!/usr/bin/env bash
# The CSV commands on 50,000 water tests (record 0 with 5,000 tests in each of its ten tanks):
# the wall time and peak RSS of export-csv, of import-csv into the same record without tests,
# and of the export after it, which must give the same water-tests.csv byte for byte; then the
# in-memory figures of bench/csv_bench.
#   bench/csv_figures.sh [BUILD_DIR]   (default: build/release, made with the release preset)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/release}
for bin in bench/csv_bench bench/save_record_json app/reefledger; do
  [ -x "$BUILD/$bin" ] || { echo "csv_figures: no $BUILD/$bin; build it" >&2; exit 1; }
done
WORK=$(mktemp -d "${REEF_BENCH_DIR:-$PWD}/reef-csv.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
APP="$BUILD/app/reefledger"

"$BUILD/bench/save_record_json" 50k-tests "$WORK/tests.json"
"$BUILD/bench/save_record_json" 50k-none "$WORK/none.json"
"$APP" import "$WORK/tests.json" --data-dir "$WORK/with" 2>/dev/null
"$APP" import "$WORK/none.json" --data-dir "$WORK/without" 2>/dev/null

run() {  # label, command...: wall seconds and peak KiB
  local label=$1
  shift
  /usr/bin/time -f '%e %M' -o "$WORK/time.txt" "$@" >"$WORK/out.txt" 2>/dev/null
  read -r seconds kib <"$WORK/time.txt"
  printf '%-34s %6s s %8s KiB   %s\n' "$label" "$seconds" "$kib" "$(head -c 60 "$WORK/out.txt")"
}
printf 'JSON record with 50,000 tests: %s bytes\n' "$(stat -c %s "$WORK/tests.json")"
run "export-csv (50,000 tests)" "$APP" export-csv "$WORK/first" --data-dir "$WORK/with"
printf 'water-tests.csv: %s bytes\n' "$(stat -c %s "$WORK/first/water-tests.csv")"
run "import-csv (into tanks without)" "$APP" import-csv "$WORK/first/water-tests.csv" \
  --data-dir "$WORK/without"
run "export-csv (after the import)" "$APP" export-csv "$WORK/second" --data-dir "$WORK/without"
if cmp -s "$WORK/first/water-tests.csv" "$WORK/second/water-tests.csv"; then
  echo "round trip: water-tests.csv identical"
else
  echo "round trip: water-tests.csv DIFFERS" >&2
  exit 1
fi
echo "== in memory (bench/csv_bench)"
"$BUILD/bench/csv_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  2>/dev/null | grep -E '_median' || true
