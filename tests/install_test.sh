#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it the way a user
# would: the calculator finds its library without any setting, and a small
# C program builds against the installed headers and library. Arguments: the
# build directory, then the compiler flags the build used (for example -m32
# and the 32-bit arithmetic flags), which the small program is built with too.
set -euo pipefail
build="$1"
shift
flags=("$@")
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
out="$("$prefix/bin/fincalc" 'fvinterest(1000, 0.12, 12, 0, 12)')"
[ "$out" = "126.8250301319697" ] || { echo "installed calculator printed: $out"; exit 1; }

libdir="$(dirname "$(find "$prefix" -name 'libfincalc.so' | head -n 1)")"
# The schedule rounds its rows to cents: the same cents on every platform.
cat > "$prefix/consumer.c" <<'C'
#include <fincalc.h>
int main(void) {
    double interest[3], principal[3], balance[3];
    if (!(fsippp(4, 12) > 0.33 && fsippp(4, 12) < 0.34)) return 1;
    if (fspvpc(12, 12, 3, 0.12, 999.991, 0, 340.015, interest, principal, balance, 2) != 0) return 1;
    return principal[0] == 330.02 && balance[0] == 669.98 ? 0 : 1;
}
C
# Compiler and linker flags come from the installed pkg-config file.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
cc "${flags[@]}" -std=c99 -Wall -Werror $(pkg-config --cflags fincalc) "$prefix/consumer.c" $(pkg-config --libs fincalc) \
  -Wl,-rpath,"$libdir" -o "$prefix/consumer"
"$prefix/consumer"
echo "installed prefix works"
