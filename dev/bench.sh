#!/usr/bin/env bash
# Builds the benchmarks under bench/ (optimised, with R embedded) and runs them.
# Usage: dev/bench.sh [benchmark-name] [Google Benchmark arguments...]
#        dev/bench.sh <R-benchmark-name> [script arguments...], e.g. targets 2500 5000,
#        ministep-effects 1000 3 (each effect's added cost per alter),
#        ml-probability 1000 3 (the likelihood routines per chain ministep)
#        dev/bench.sh <shell-benchmark-name> [arguments...], e.g. ministep-ratio or
#        ministep10-ratio (the ministep cost against the standalone references),
#        ministep-effects-callgrind 1000 (each effect's added instructions per alter)
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh"
source "$(dirname "$0")/env.sh"
# The shell benchmarks install the package and build what they compare with.
if [ $# -gt 0 ] && [ -f "$root/bench/$1.sh" ]; then
    script="$root/bench/$1.sh"; shift
    exec bash "$script" "$@"
fi
cmake_build bench -DCMAKE_BUILD_TYPE=Release -DLINDVAR_BENCH=ON
names=()
scripts=()
script_args=()
if [ $# -gt 0 ] && [ -x "$build/bench/$1" ]; then names=("$1"); shift
elif [ $# -gt 0 ] && [ -f "$root/bench/$1.R" ]; then scripts=("$root/bench/$1.R"); shift; script_args=("$@"); set --
else for f in "$root"/bench/*.cpp; do names+=("$(basename "$f" .cpp)"); done
    for f in "$root"/bench/*.R; do if [ -f "$f" ]; then scripts+=("$f"); fi; done; fi
for name in "${names[@]}"; do
    echo "== $name"
    "$build/bench/$name" "$@"
done
# The R benchmarks run with Rscript against the package installed in _build/rlib.
if [ ${#scripts[@]} -gt 0 ]; then install_package; fi
for f in "${scripts[@]}"; do echo "== $(basename "$f")"; Rscript "$f" "${script_args[@]}"; done
