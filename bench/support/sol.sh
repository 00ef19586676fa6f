# Builds a standalone reference simulator from its source outside the
# shared folder (which may be read-only) and sets sol to its path; sourced
# by the bench scripts after dev/env.sh. sol_name (default sol; sol10 for
# the ten-effect model) chooses the reference; SOL_SOURCE names the source
# when it is not found next to the work folders.
sol_name=${sol_name:-sol}
source_file=${SOL_SOURCE:-}
if [ -z "$source_file" ]; then
    for candidate in "$root/../shared/tools/sol/$sol_name.cpp" "$root/../../shared/tools/sol/$sol_name.cpp"; do
        if [ -f "$candidate" ]; then source_file=$candidate; break; fi
    done
fi
[ -n "$source_file" ] && [ -f "$source_file" ] || { echo "simulator source not found; set SOL_SOURCE" >&2; exit 1; }
mkdir -p "$build/sol"
sol="$build/sol/$sol_name"
if [ ! -x "$sol" ] || [ "$source_file" -nt "$sol" ]; then
    g++ -O2 -std=c++17 -o "$sol" "$source_file"
fi
