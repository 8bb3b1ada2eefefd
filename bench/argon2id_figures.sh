#!/usr/bin/env bash
# Argon2id verifications per second, side by side in one run (interleaved repetitions):
# the server's hasher from as many threads as cores against libsodium in as many separate
# processes (and in as many threads of one process), and on one core the hasher against
# libsodium alone (in runs of three seconds, and call by call in turns); the median and p90
# of each, the ratios of the medians, the load average.
#   bench/argon2id_figures.sh [BUILD_DIR] [REPETITIONS]   (default: build/release, 5)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/release}
REPS=${2:-5}
[ -x "$BUILD/bench/server_bench" ] || { echo "argon2id_figures: no $BUILD/bench/server_bench; build it" >&2; exit 1; }
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$BUILD/bench/server_bench" --benchmark_filter=BM_Verif --benchmark_repetitions="$REPS" \
  --benchmark_enable_random_interleaving=true --benchmark_format=json >"$OUT" 2>/dev/null
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$OUT" <<'PY'
import json, statistics, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and "verifies_per_s" in b:
        runs.setdefault(b["run_name"], []).append(b["verifies_per_s"])
names = {
    "BM_Verifies/libsodium:0/processes:0/one_core:0/iterations:1": "server, threads",
    "BM_Verifies/libsodium:1/processes:1/one_core:0/iterations:1": "libsodium, processes",
    "BM_Verifies/libsodium:1/processes:0/one_core:0/iterations:1": "libsodium, threads",
    "BM_Verifies/libsodium:0/processes:0/one_core:1/iterations:1": "server, one core",
    "BM_Verifies/libsodium:1/processes:0/one_core:1/iterations:1": "libsodium, one core",
}
median = {}
for run, label in names.items():
    v = sorted(runs.get(run, []))
    if not v:
        continue
    median[label] = statistics.median(v)
    p90 = v[min(len(v) - 1, int(0.9 * len(v)))]
    print(f"{label:22s} median {median[label]:7.1f}/s  p90 {p90:7.1f}/s  runs {len(v)}")
def ratio(a, b):
    if a in median and b in median:
        print(f"{a} / {b}: {median[a] / median[b]:.2f}x")
ratio("server, threads", "libsodium, processes")
ratio("server, one core", "libsodium, one core")
turns = [b for b in json.load(open(sys.argv[1]))["benchmarks"]
         if b["name"].startswith("BM_VerifyOneCoreInTurns") and b.get("run_type") == "iteration"]
if turns:
    def med(key):
        return statistics.median(b[key] for b in turns)
    print(f"one core in turns: server median {med('server_p50_ms'):.2f} ms (p90 {med('server_p90_ms'):.2f}),"
          f" libsodium median {med('libsodium_p50_ms'):.2f} ms (p90 {med('libsodium_p90_ms'):.2f});"
          f" server / libsodium: {med('server_vs_libsodium'):.2f}x (median of {len(turns)} runs)")
PY
