#!/usr/bin/env bash
# R CMD build and R CMD check --no-manual; fails on any ERROR or WARNING.
set -euo pipefail
source "$(dirname "$0")/env.sh"
dir="$build/check"
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
R CMD build --no-build-vignettes "$root" >build.log 2>&1 || { cat build.log; exit 1; }
tarball=$(ls Lindvar_*.tar.gz)
_R_CHECK_FORCE_SUGGESTS_=false R CMD check --no-manual "$tarball" >check.log 2>&1 || true
grep -E "ERROR|WARNING|NOTE" check.log | grep -v "^Status:" || true
status=$(grep -E "^Status:" check.log || true)
echo "$status"
if [ -z "$status" ] || echo "$status" | grep -qE "ERROR|WARNING"; then
    sed -n '/ERROR\|WARNING/,+15p' check.log
    echo "R CMD check did not pass" >&2
    exit 1
fi
