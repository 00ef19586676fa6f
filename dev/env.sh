# Shared settings of the build scripts; sourced, not run.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
build="$root/_build"
mkdir -p "$build"

# ccache serves every build kind (CMake, R CMD INSTALL, R CMD check). R CMD
# check compiles in another folder: don't let the folder enter the cache key.
export CCACHE_NOHASHDIR=true
# Paths under the checkout enter the key relative to it, so other clones share the cache.
export CCACHE_BASEDIR="$root"
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
printf 'CXX17 = ccache g++\nCXX = ccache g++\n' > "$build/Makevars.ccache"
export R_MAKEVARS_USER="$build/Makevars.ccache"
export MAKEFLAGS="-j$jobs"

rlib="$build/rlib"
mkdir -p "$rlib"
export R_LIBS="$rlib${R_LIBS:+:$R_LIBS}"

cmake_build() { # folder, extra cmake arguments...
    local dir="$build/$1"; shift
    cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
    cmake --build "$dir" -j"$jobs" -- --no-print-directory
}

install_package() {
    R CMD INSTALL --no-multiarch -l "$rlib" "$root" >"$build/install.log" 2>&1 ||
        { cat "$build/install.log"; echo "R CMD INSTALL failed" >&2; return 1; }
}
