#!/usr/bin/env bash
# The library's cost per network ministep against the minimal standalone
# simulator: builds the simulator from its source outside the shared folder,
# then for each size runs bench/ministep.R, which alternates the two in one
# process and prints the median ratio and its spread.
# Usage: bench/ministep-ratio.sh [-m five|ten] [-r ROUNDS] [SIZES...]   (default 1000 10000)
# -m ten measures the ten-effect model against its simulator, sol10
# (bench/ministep10-ratio.sh). SOL_SOURCE names the simulator's source when
# it is not found next to the work folders.
set -euo pipefail
source "$(dirname "$0")/../dev/env.sh"
rounds=7
export MINISTEP_MODEL=five
while [ $# -gt 1 ]; do
    case $1 in
        -m) MINISTEP_MODEL=$2; shift 2 ;;
        -r) rounds=$2; shift 2 ;;
        *) break ;;
    esac
done
sol_name=sol
[ "$MINISTEP_MODEL" = ten ] && sol_name=sol10
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000)

source "$root/bench/support/sol.sh"

# LIBRARY names another library folder to take the package from, e.g. one
# with an earlier build for a before-and-after comparison.
if [ -n "${LIBRARY:-}" ]; then export R_LIBS=$LIBRARY; else [ -n "${SKIP_INSTALL:-}" ] || install_package; fi
for n in "${sizes[@]}"; do
    Rscript "$root/bench/ministep.R" "$n" 10 "$rounds" "$sol"
done
