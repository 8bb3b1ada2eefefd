#!/usr/bin/env bash
# The whole process, as a user meets it: launch with a stored record of N consumables, then
# open the consumables list and save one of them from the editor. Medians of five runs for each
# N, side by side with the launch alone.
#   bench/list_open.sh [BUILD_DIR]     (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/default}
APP="$BUILD/app/reefledger"
WORK=$(mktemp -d /tmp/reef-list-open.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$WORK/home"
mkdir -p "$HOME"

record() {  # N: a save record with N consumables
python3 - "$1" <<'PY'
import json, sys
n = int(sys.argv[1])
base = 638_800_000_000_000_000
print(json.dumps({"NowLanguae": 0, "ConsumablesList": [
    {"nID": base + i, "CreateTime": base + i * 10_000_000, "strName": f"Consumable {i}",
     "strHeight": "250 ml", "strNote": "rinse and swap" if i % 3 else "", "nWakeDay": 7 + i % 30}
    for i in range(n)]}))
PY
}

# The stage every run shares: no server answers, so the start screen is stepped past by hand.
cat >"$WORK/launch.txt" <<'TXT'
server 127.0.0.9
launch
call UI_Message CloseUI
call GameStart CloseUI
TXT
cp "$WORK/launch.txt" "$WORK/open.txt"
cat >>"$WORK/open.txt" <<'TXT'
call UI_Consumables OpenUI
frame
click UI_Consumables.ShowList[0].Btn_Edit
click UI_Consumables._EditUI.Btn_Save
frame
TXT

median_ms() {  # SCRIPT DATA: the median wall time of five runs, in ms
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$APP" --headless --script "$1" --data-dir "$2" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

printf '%10s %12s %22s\n' consumables "launch (ms)" "launch + list + save"
for n in 100 1000 3000 10000; do
  data="$WORK/data-$n"
  mkdir -p "$data"
  record "$n" >"$WORK/record-$n.json"
  "$APP" import "$WORK/record-$n.json" --data-dir "$data" >/dev/null
  printf '%10s %12s %22s\n' "$n" "$(median_ms "$WORK/launch.txt" "$data")" \
    "$(median_ms "$WORK/open.txt" "$data")"
done
