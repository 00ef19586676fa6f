# Callgrind helpers of the bench scripts; sourced after dev/env.sh.
callgrind="valgrind --tool=callgrind --compress-strings=no --compress-pos=no"

# Runs an R script under callgrind: output file, script, arguments...
# (R is a shell script: it hands the tool the R binary).
grind_r() {
    local out=$1 script=$2; shift 2
    R -d "$callgrind --callgrind-out-file=$out" --vanilla --slave --file="$script" --args "$@" \
        >/dev/null 2>&1
}

# The calls of the library's ministep (EpochSimulation::runStep) in a
# callgrind output and their inclusive cost, summed over call sites: "calls cost".
ministep_cost() {
    awk '
        /^cfn=/ { inside = ($0 ~ /EpochSimulation::runStep\(\)/); next }
        inside && /^calls=/ { split($1, c, "="); calls += c[2]; expect = 1; next }
        expect { cost += $2; expect = 0; inside = 0 }
        END { printf "%d %.0f\n", calls, cost }' "$1"
}
