#!/usr/bin/env bash
# The library, the pack and the calculator build from this tree with a
# compiler and CMake alone: every optional package (GoogleTest, Google
# Benchmark, a JSON library, SQLite, pybind11, the PostgreSQL server's
# tooling) is hidden from a fresh configuration, which must still succeed,
# say what each left-out part needs, and build a calculator that answers.
# Arguments: the source directory, then the C++ compiler.
set -euo pipefail
source_dir="$1"
compiler="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hidden=()
for package in GTest benchmark nlohmann_json SQLite3 pybind11 PostgreSQL; do
  hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON")
done
cmake -S "$source_dir" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" -DFINCALC_WERROR=ON \
  -DFINCALC_PG_CONFIG="$work/no-pg_config" "${hidden[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
for part in "the calculator's JSON output" "the SQLite extension" "the PostgreSQL extension" \
  "the Python module" "the tests"; do
  grep -q "fincalc: $part .*not built" "$work/configure.log" ||
    { echo "configure did not say what $part needs:"; cat "$work/configure.log"; exit 1; }
done
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
out="$("$work/build/fincalc" 'fvinterest(1000, 0.12, 12, 0, 12)')"
[ "$out" = "126.8250301319697" ] || { echo "the bare calculator printed: $out"; exit 1; }
