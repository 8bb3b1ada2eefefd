# Sourced by the bench scripts that start a reefledger-server with --account-port 0 and
# --log-port 0: waits until the server has written both ports it took to its error output.
#   wait_for_ports FILE    sets ACCOUNT and LOG, or prints FILE and exits when none came
wait_for_ports() {
  ACCOUNT= LOG=
  for _ in $(seq 200); do
    ACCOUNT=$(sed -n 's/.*account server on [^:]*:\([0-9]*\).*/\1/p' "$1")
    LOG=$(sed -n 's/.*log server on [^:]*:\([0-9]*\).*/\1/p' "$1")
    [ -n "$LOG" ] && break
    sleep 0.05
  done
  [ -n "$LOG" ] || { cat "$1" >&2; exit 1; }
}
