#!/usr/bin/env bash
# Installs what is missing, builds and installs the package, and runs the
# demo simulation dev/demo.R (see README.md).
# Usage: dev/demo.sh [simulations]   (default 200)
set -euo pipefail

bash "$(dirname "$0")/install-deps.sh"
source "$(dirname "$0")/env.sh"
cd "$root"
start=$SECONDS

echo "== building and installing the package"
install_package
echo "   done ($((SECONDS - start)) s)"
echo
Rscript dev/demo.R "$@"
