#!/usr/bin/env bash
# Builds a wheel of the Python module the way a user would (build tools from
# the distribution, no isolation), installs it into a fresh virtual
# environment with no FINCALC_* setting, and calls it there after the
# library it was built from is gone: the wheel carries its own copy. A
# FINCALC_LIBRARY naming a missing file is an error that names it.
set -euo pipefail
source_dir="$1" library="$2" python="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Debian's NumPy, pybind11 and setuptools come in through the system site.
"$python" -m venv --system-site-packages "$work/venv"
mkdir "$work/src" "$work/lib"
cp -r "$source_dir/python" "$source_dir/host" "$source_dir/fc" "$source_dir/fcroutines.inc" "$source_dir/fcserial.h" "$work/src/"
cp "$library" "$work/lib/libfincalc.so.1"
FINCALC_LIBRARY="$work/lib/libfincalc.so.1" "$work/venv/bin/pip" wheel -q --no-build-isolation --no-deps \
  --no-index -w "$work/dist" "$work/src/python"
wheel="$(ls "$work/dist"/fincalc-*.whl)"
"$python" -c 'import sys, zipfile; names = zipfile.ZipFile(sys.argv[1]).namelist()
assert "fincalc/libfincalc.so.1" in names, names' "$wheel"
"$work/venv/bin/pip" install -q --no-index --no-deps "$wheel"
rm -rf "$work/lib" "$work/src"

cd "$work"
run() { env -u FINCALC_LIBRARY -u FINCALC_PREFIX "$@"; }
out="$(run "$work/venv/bin/python" -c 'import fincalc; print(fincalc.fvinterest(1000, 0.12, 12, 0, 12))')"
[ "$out" = "126.8250301319697" ] || { echo "installed module printed: $out"; exit 1; }

if err="$(FINCALC_LIBRARY="$work/missing.so" "$work/venv/bin/python" -c 'import fincalc' 2>&1)"; then
  echo "a missing FINCALC_LIBRARY was not refused"; exit 1
fi
case "$err" in *"$work/missing.so"*) ;; *) echo "the refusal does not name the path: $err"; exit 1 ;; esac
echo "the wheel carries the library"
