#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: natively and under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in native sanitizers; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== benchmarks (short run)"
build/native/dd_bench --benchmark_min_time=0.01
