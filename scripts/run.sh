#!/usr/bin/env bash
# Builds the component with the stand-in host and prints every item as ddhost dump sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target ddhost -j "$(nproc)" >/dev/null
exec build/native/ddhost dump
