#!/usr/bin/env bash
# SIGTERM and SIGINT end an unlimited run at a frame boundary; the report is still written.
# Usage: StopSignal.sh <sidebrawl>
set -u
exe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
for sig in TERM INT; do
  report="$tmp/$sig.json"
  "$exe" --headless --report "$report" >/dev/null 2>&1 &
  pid=$!
  sleep 2  # well past start-up, when the handler is in place, even under the sanitizers
  kill -"$sig" "$pid"
  # Bounded wait: a run that ignores the signal is a failure, not a hang of the suite.
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$sig did not stop the run"; kill -KILL "$pid"; failed=1; continue
  fi
  wait "$pid"
  rc=$?
  if [[ ! -s "$report" ]] || ! grep -q '"frames"' "$report"; then
    echo "FAIL: SIG$sig: no report written (exit $rc)"; failed=1
  elif [[ $rc -eq 0 ]]; then
    echo "FAIL: SIG$sig: an interrupted run exited with 0"; failed=1
  else
    echo "ok: SIG$sig -> exit $rc, $(grep -o '"frames": [0-9]*' "$report")"
  fi
done
exit $failed
