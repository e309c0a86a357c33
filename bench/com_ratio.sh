#!/usr/bin/env bash
# The cost of one pass over every item over COM under Wine against the native one, each timed in
# one process by `ddhost passes N`.
#
#   bench/com_ratio.sh [NATIVE_BUILD [MINGW64_BUILD [N [RUNS]]]]
#                      (defaults build/native build/mingw64 20 3)
#
# Each side runs RUNS times, alternately, and counts with its lowest per-pass median: other load
# on the machine only ever adds time. The COM server is registered in a fresh Wine prefix the
# way the COM tests do it, and the prefix is removed afterwards. Exits 0 whether the goal is met
# or not; non-zero only when something does not run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath "${1:-$root/build/native}")
mingw=$(realpath "${2:-$root/build/mingw64}")
passes=${3:-20}
runs=${4:-3}
goal=4

for f in "$native/ddhost" "$mingw/ddhost.exe" "$mingw/QLMDRV_KX40AB2727.dll"; do
  [[ -f $f ]] || { echo "com_ratio: $f is missing: build the native and mingw64 presets first" >&2; exit 2; }
done
wine=$(command -v wine64 || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine || true)
[[ -n $wine && -x $wine ]] || { echo "com_ratio: wine is not installed" >&2; exit 2; }
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

scratch=$(mktemp -d)
prefix=$scratch/wineprefix
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A fresh prefix with the server installed and registered, checked as the COM tests check it.
if ! python3 "$root/tests/com/wine_session.py" --prefix "$prefix" --build "$mingw" setup >"$scratch/setup.log" 2>&1; then
  echo "com_ratio: registering the COM server under Wine failed:" >&2
  cat "$scratch/setup.log" >&2
  exit 2
fi

# The median of one run's JSON line.
median() { sed -n 's/.*"median_pass_ms": \([0-9.e+-]*\).*/\1/p' "$1"; }
lower() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }'; }

n='' c=''
for ((i = 0; i < runs; ++i)); do
  "$native/ddhost" passes "$passes" >"$scratch/native.out" 2>"$scratch/native.err" ||
    { echo "com_ratio: native ddhost failed:" >&2; cat "$scratch/native.err" >&2; exit 2; }
  # Output to files: Wine is much slower to finish a program whose output is a pipe.
  (unset DISPLAY; WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$wine" "$mingw/ddhost.exe" passes "$passes" <"/dev/null" >"$scratch/com.out" 2>"$scratch/com.err") ||
    { echo "com_ratio: ddhost.exe failed under Wine:" >&2; cat "$scratch/com.err" >&2; exit 2; }
  m=$(median "$scratch/native.out") && [[ -n $m ]] || { echo "com_ratio: no median from ddhost" >&2; exit 2; }
  n=$(lower "$n" "$m")
  m=$(median "$scratch/com.out") && [[ -n $m ]] || { echo "com_ratio: no median from ddhost.exe" >&2; exit 2; }
  c=$(lower "$c" "$m")
done

awk -v n="$n" -v c="$c" -v p="$passes" -v runs="$runs" -v goal="$goal" 'BEGIN {
  r = c / n
  printf "passes: %d per run, best of %d runs\n", p, runs
  printf "native per-pass median: %.3f ms\n", n
  printf "COM (Wine) per-pass median: %.3f ms\n", c
  printf "COM per-pass ratio: %.2f\n", r
  printf "COM per-pass ratio goal <= %d: %s\n", goal, (r <= goal ? "met" : "missed")
}'
