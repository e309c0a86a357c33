#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: natively, under the address and
# undefined-behaviour sanitizers, and the COM server cross-built for Windows (64-bit run under
# Wine against the native ddhost, 32-bit checked with the cross tools); then the fuzz target for
# a bounded number of runs from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev wine wine64 \
  clang libclang-rt-14-dev
jobs=$(nproc)
for preset in native sanitizers mingw64 mingw32; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== fuzz (short run; new inputs go to a scratch folder, findings to build/fuzz/)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/fuzz/dd_fuzz -runs=3000 -max_total_time=90 -timeout=30 -artifact_prefix=build/fuzz/ "$scratch" fuzz/corpus
echo "== benchmarks (short run)"
build/native/dd_bench --benchmark_min_time=0.01
bench/com_ratio.sh build/native build/mingw64 20 3
