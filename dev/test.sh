#!/usr/bin/env bash
# Builds the library and runs all its tests: the C++ unit tests, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the R tests against the
# installed package, and R CMD build + R CMD check.
# Usage: dev/test.sh [--quick]   (--quick: only the plain C++ and the R tests)
set -euo pipefail
quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash "$(dirname "$0")/install-deps.sh"
source "$(dirname "$0")/env.sh"
cd "$root"
start=$SECONDS
step() { echo; echo "== $* ($((SECONDS - start)) s)"; }

step "C++ unit tests"
cmake_build test -DCMAKE_BUILD_TYPE=Debug
"$build/test/lindvar_tests" --gtest_brief=1

if [ $quick -eq 0 ]; then
    step "C++ unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    cmake_build asan -DCMAKE_BUILD_TYPE=Debug -DLINDVAR_SANITIZE=ON
    # R's own allocations stay live until exit; only the library's leaks count.
    printf 'leak:libR.so\n' >"$build/lsan.supp"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$build/lsan.supp:print_suppressions=0" \
        "$build/asan/lindvar_tests" --gtest_brief=1
fi

step "R tests against the installed package"
install_package
Rscript -e 'res <- testthat::test_dir("tests/testthat", package = "Lindvar",
                load_package = "installed", reporter = "check", stop_on_failure = TRUE)' 

if [ $quick -eq 0 ]; then
    step "R CMD build and R CMD check"
    bash "$root/dev/check.sh"
fi
step "all tests passed"
