#!/usr/bin/env bash
# Builds the benchmarks under bench/ (optimised, with R embedded) and runs them.
# Usage: dev/bench.sh [benchmark-name] [Google Benchmark arguments...]
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh"
source "$(dirname "$0")/env.sh"
cmake_build bench -DCMAKE_BUILD_TYPE=Release -DLINDVAR_BENCH=ON
names=()
if [ $# -gt 0 ] && [ -x "$build/bench/$1" ]; then names=("$1"); shift
else for f in "$root"/bench/*.cpp; do names+=("$(basename "$f" .cpp)"); done; fi
for name in "${names[@]}"; do
    echo "== $name"
    "$build/bench/$name" "$@"
done
