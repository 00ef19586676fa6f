#!/usr/bin/env bash
# The library's cost per ministep of the ten-effect model (density, recip,
# transTrip, transRecTrip, cycle3, inPop, outAct, egoX, altX, simX) against
# the minimal standalone simulator sol10, alternated in one process.
# Usage: bench/ministep10-ratio.sh [-r ROUNDS] [SIZES...]   (default 1000 10000)
exec bash "$(dirname "$0")/ministep-ratio.sh" -m ten "$@"
