#!/bin/sh
# The curve's portable rows against this machine's x87 unit for every size up
# to 4096 × 4096 (about 3.4 · 10^10 rows), in two shards side by side, at low
# priority. With --exact-rows: the exact integer steps from y to the row
# instead, for every y the curve takes. Prints each shard's summary and the
# wall time; fails if any row differs.
set -eu
tool=${CURVE_ROWS_CHECK:-build/native/tools/curve_rows_check}
start=$(date +%s)
out0=$(mktemp) out1=$(mktemp)
trap 'rm -f "$out0" "$out1"' EXIT
nice "$tool" "$@" --shard 0/2 >"$out0" & first=$!
nice "$tool" "$@" --shard 1/2 >"$out1" & second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
cat "$out0" "$out1"
echo "$(($(date +%s) - start)) s in all"
exit "$status"
