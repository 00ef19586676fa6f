#!/usr/bin/env bash
# Instructions per alter of the library's network ministep and of the minimal
# standalone simulator, counted by callgrind: repeatable where timings on a
# shared machine are not.
# Usage: bench/ministep-callgrind.sh [SIZES...]   (default 1000)
# The library's count is the inclusive cost of its ministeps (every call of
# EpochSimulation::runStep in one forwardModel call of bench/ministep.R)
# divided by their number and by n; the simulator's is the difference of two
# runs of 1 and 1 + STEPS ministeps, divided by STEPS and n. RATE (default
# 5000 / n, at most 5) is the rate per actor, so that a run has about 5000
# ministeps; SKIP_INSTALL=1 uses the installed package as it is;
# MINISTEP_MODEL=ten counts the ten-effect model against sol10.
set -euo pipefail
source "$(dirname "$0")/../dev/env.sh"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000)

[ "${MINISTEP_MODEL:-five}" = ten ] && sol_name=sol10
source "$root/bench/support/sol.sh"
mkdir -p "$build/callgrind"
# LIBRARY names another library folder to take the package from, e.g. one
# with an earlier build for a before-and-after comparison.
if [ -n "${LIBRARY:-}" ]; then export R_LIBS=$LIBRARY; else [ -n "${SKIP_INSTALL:-}" ] || install_package; fi

source "$root/bench/support/callgrind.sh"
grind() { # output file, command...
    local out=$1; shift
    $callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
}
total() { # callgrind output: the total instruction count
    awk '/^(summary|totals):/ { print $2; exit }' "$1"
}

for n in "${sizes[@]}"; do
    rate=${RATE:-$(awk -v n="$n" 'BEGIN { r = 5000 / n; print (r > 5 ? 5 : r) }')}
    out="$build/callgrind/library.$n.out"
    MINISTEP_RATE=$rate grind_r "$out" "$root/bench/ministep.R" "$n" 10 0
    read -r steps library < <(ministep_cost "$out")
    grind "$build/callgrind/sol1.$n.out" "$sol" "$n" 10 1 1
    grind "$build/callgrind/sol.$n.out" "$sol" "$n" 10 $((steps + 1)) 1
    reference=$(( $(total "$build/callgrind/sol.$n.out") - $(total "$build/callgrind/sol1.$n.out") ))
    awk -v n="$n" -v s="$steps" -v l="$library" -v r="$reference" -v rate="$rate" 'BEGIN {
        printf "n=%d rate=%g ministeps=%d library_ir_per_alter=%.1f sol_ir_per_alter=%.1f ratio=%.2f\n",
            n, rate, s, l / (s * n), r / (s * n), l / r }'
done
