#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it the way a user
# would: the calculator finds its library without any setting, and a small
# C program builds against the installed headers and library.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
out="$("$prefix/bin/fincalc" 'fvinterest(1000, 0.12, 12, 0, 12)')"
[ "$out" = "126.8250301319697" ] || { echo "installed calculator printed: $out"; exit 1; }

libdir="$(dirname "$(find "$prefix" -name 'libfincalc.so' | head -n 1)")"
cat > "$prefix/consumer.c" <<'C'
#include <fincalc.h>
int main(void) { return fsippp(4, 12) > 0.33 && fsippp(4, 12) < 0.34 ? 0 : 1; }
C
# Compiler and linker flags come from the installed pkg-config file.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
cc -std=c99 -Wall -Werror $(pkg-config --cflags fincalc) "$prefix/consumer.c" $(pkg-config --libs fincalc) \
  -Wl,-rpath,"$libdir" -o "$prefix/consumer"
"$prefix/consumer"
echo "installed prefix works"
