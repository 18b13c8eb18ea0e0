#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it the way a user
# would: the calculator finds its library without any setting, a small C
# program builds against the installed headers and library through
# pkg-config and through CMake's find_package, and the installed library
# exports exactly the symbols of the committed list. Arguments: the build
# directory, the symbol list, then any compiler flags the build adds for its
# platform (the 32-bit x86 arithmetic flags).
set -euo pipefail
build="$1"
symbols="$2"
shift 2
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
out="$("$prefix/bin/fincalc" 'fvinterest(1000, 0.12, 12, 0, 12)')"
[ "$out" = "126.8250301319697" ] || { echo "installed calculator printed: $out"; exit 1; }

libdir="$(dirname "$(find "$prefix" -name 'libfincalc.so' | head -n 1)")"
# The consumers are built with the C flags of the build they test (a
# 32-bit build, for instance) and the flags it adds for its platform.
cflags="$(sed -n 's/^CMAKE_C_FLAGS:STRING=//p' "$build/CMakeCache.txt") $*"
mkdir "$prefix/consumer"
cat > "$prefix/consumer/consumer.c" <<'C'
#include <fccolumns.h>
#include <fincalc.h>
/* The schedule rounds its rows to cents: the same cents on every platform. */
int main(void) {
    double interest[3], principal[3], balance[3];
    const double comp = 12, pay = 12, term = 3, rate = 0.12, loans[2] = {1000, 2000}, zero = 0;
    const fc_column columns[7] = {{&comp, 0, 1, 0}, {&pay, 0, 1, 0}, {&term, 0, 1, 0}, {&rate, 0, 1, 0},
                                  {loans, 0, 2, 0}, {&zero, 0, 1, 0}, {&zero, 0, 1, 0}};
    double payments[2];
    if (fc_columns_apply(fc_routine_index("pvpayamount"), columns, 7, 2, 0, 2, payments, 0, 0) != 0) return 1;
    if (!(payments[0] > 340 && payments[0] < 341 && payments[1] == 2 * payments[0])) return 1;
    if (!(fsippp(4, 12) > 0.33 && fsippp(4, 12) < 0.34)) return 1;
    if (fspvpc(12, 12, 3, 0.12, 999.991, 0, 340.015, interest, principal, balance, 2) != 0) return 1;
    return principal[0] == 330.02 && balance[0] == 669.98 ? 0 : 1;
}
C

# Compiler and linker flags from the installed pkg-config file.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Werror $cflags $(pkg-config --cflags fincalc) "$prefix/consumer/consumer.c" \
  $(pkg-config --libs fincalc) -Wl,-rpath,"$libdir" -o "$prefix/consumer/by-pkg-config"
"$prefix/consumer/by-pkg-config"

# The CMake package, asked for by major version.
cat > "$prefix/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer C)
find_package(fincalc 1 REQUIRED)
add_executable(by-cmake consumer.c)
target_link_libraries(by-cmake PRIVATE fincalc::fincalc)
CMAKE
cmake -S "$prefix/consumer" -B "$prefix/consumer/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_FLAGS="$cflags" >/dev/null
cmake --build "$prefix/consumer/build" >/dev/null
"$prefix/consumer/build/by-cmake"

# The exported set is the committed one: a change to it is deliberate.
LC_ALL=C sort -c "$symbols" || { echo "$symbols is not sorted"; exit 1; }
if ! nm -D --defined-only "$libdir/libfincalc.so" | awk '$2 != "A" { print $3 }' | LC_ALL=C sort |
  diff -u "$symbols" -; then
  echo "the library's exported symbols differ from $symbols (- listed only, + exported only)"
  exit 1
fi
echo "installed prefix works"
