#!/bin/sh
# Fuzzes the window-definition parser for FUZZ_SECONDS (default 600) from the
# committed seeds. New inputs go to build/fuzz/corpus; crashes to build/fuzz/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
mkdir -p "$out/corpus"
cd "$out"
./fuzz/form_definition_fuzz -max_total_time="${FUZZ_SECONDS:-600}" -timeout=5 -rss_limit_mb=2048 \
  -dict="$root/fuzz/form_definition.dict" -artifact_prefix="$out/" -print_final_stats=1 \
  corpus "$root/fuzz/corpus" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::|INFO: seed corpus|==|SUMMARY|Done)" || true
# libFuzzer exits non-zero on a finding; so do we, pointing at the input.
if ls "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* >/dev/null 2>&1; then
  echo "fuzz: findings in $out:"; ls "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* 2>/dev/null
  exit 1
fi
echo "fuzz: no crash, hang, leak or sanitizer report"
