#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: natively, under the address and
# undefined-behaviour sanitizers, and the COM server cross-built for Windows (64-bit run under
# Wine against the native ddhost, 32-bit checked with the cross tools).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev wine wine64
jobs=$(nproc)
for preset in native sanitizers mingw64 mingw32; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== benchmarks (short run)"
build/native/dd_bench --benchmark_min_time=0.01
