#!/usr/bin/env bash
# The added instructions per alter of each effect of bench/ministep-effects.R
# on top of its five-effect model, counted by callgrind: repeatable where the
# timings of that script on a shared machine spread by a few ns per alter.
# Usage: bench/ministep-effects-callgrind.sh [N [EFFECTS...]]   (N 1000, all effects)
# Per effect: the ministeps' inclusive cost (EpochSimulation::runStep) per
# ministep and alter with the effect, less the five effects' alone. RATE
# (default 5000 / n, at most 5) is the rate per actor; SKIP_INSTALL=1 uses the
# installed package as it is, LIBRARY another library folder.
set -euo pipefail
source "$(dirname "$0")/../dev/env.sh"
source "$root/bench/support/callgrind.sh"
n=${1:-1000}
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then effects=("$@"); else
    effects=($(awk 'NR > 1 && /^[a-zA-Z]/ && NF == 4 { print $1 }' \
        <(sed -n '/^effect  *cov parm weight$/,/^")$/p' "$root/bench/ministep-effects.R")))
fi
if [ -n "${LIBRARY:-}" ]; then export R_LIBS=$LIBRARY; else [ -n "${SKIP_INSTALL:-}" ] || install_package; fi
rate=${RATE:-$(awk -v n="$n" 'BEGIN { r = 5000 / n; print (r > 5 ? 5 : r) }')}
mkdir -p "$build/callgrind"
# Each run its own folder, so that runs side by side do not share outputs.
work=$(mktemp -d "$build/callgrind/effects.XXXXXX")

# Effect name or five: the ministeps, and their instructions per ministep
# and alter, all and those of exp (libm's) and memset (wherever called: the
# fixed cost of a call has next to none of either). Callgrind counts a
# string instruction once per byte, so a memset that clears a ministep's
# sums counts 8 per alter and costs next to nothing.
per_alter() {
    local out="$work/$1.$n.out"
    EFFECT_PROFILE=$1 MINISTEP_RATE=$rate grind_r "$out" "$root/bench/ministep-effects.R" "$n"
    local exp_cost
    exp_cost=$(callgrind_annotate "$out" 2>/dev/null |
        awk '!/=>/ && (/libm|e_exp\.c|w_exp_template\.c|math_config\.h/ && /exp/ || /memset/) {
                 gsub(",", "", $1); s += $1 }
             END { printf "%.0f", s }')
    ministep_cost "$out" | awk -v n="$n" -v e="$exp_cost" \
        '{ printf "%d %.2f %.2f\n", $1, $2 / ($1 * n), e / ($1 * n) }'
}

read -r steps five five_exp < <(per_alter five)
printf "n=%d rate=%g five-effect model: ministeps=%d ir_per_alter=%.2f exp_memset_ir_per_alter=%.2f\n" \
    "$n" "$rate" "$steps" "$five" "$five_exp"
printf "%-13s %9s %12s %12s %23s\n" effect ministeps ir_per_alter added_ir added_less_exp_memset
for effect in "${effects[@]}"; do
    read -r steps with with_exp < <(per_alter "$effect")
    awk -v e="$effect" -v s="$steps" -v w="$with" -v f="$five" -v we="$with_exp" -v fe="$five_exp" \
        'BEGIN { printf "%-13s %9d %12.2f %12.2f %23.2f\n", e, s, w, w - f, (w - we) - (f - fe) }'
done
