#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it the way a user
# would: the calculator finds its library without any setting, a small C
# program builds against the installed headers and library through
# pkg-config and through CMake's find_package, and the installed library
# exports exactly the symbols of the committed list.
set -euo pipefail
build="$1"
symbols="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
out="$("$prefix/bin/fincalc" 'fvinterest(1000, 0.12, 12, 0, 12)')"
[ "$out" = "126.8250301319697" ] || { echo "installed calculator printed: $out"; exit 1; }

libdir="$(dirname "$(find "$prefix" -name 'libfincalc.so' | head -n 1)")"
# The consumers are built with the C flags of the build they test (a
# 32-bit build, for instance).
cflags="$(sed -n 's/^CMAKE_C_FLAGS:STRING=//p' "$build/CMakeCache.txt")"
mkdir "$prefix/consumer"
cat > "$prefix/consumer/consumer.c" <<'C'
#include <fincalc.h>
int main(void) { return fsippp(4, 12) > 0.33 && fsippp(4, 12) < 0.34 ? 0 : 1; }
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
