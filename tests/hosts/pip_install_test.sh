#!/usr/bin/env bash
# Installs the Python module with pip, the way a user would, into a fresh
# virtual environment against the built library, and calls it from there.
set -euo pipefail
source_dir="$1" library="$2" python="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Debian's NumPy, pybind11 and setuptools come in through the system site.
"$python" -m venv --system-site-packages "$work/venv"
cp -r "$source_dir/python" "$source_dir/host" "$source_dir/fc" "$source_dir/fcarguments.inc" "$work/"
FINCALC_LIBRARY="$library" "$work/venv/bin/pip" install -q --no-build-isolation --no-index "$work/python"
cd "$work"
out="$("$work/venv/bin/python" -c 'import fincalc; print(fincalc.fvinterest(1000, 0.12, 12, 0, 12))')"
[ "$out" = "126.8250301319697" ] || { echo "installed module printed: $out"; exit 1; }
echo "pip-installed module works"
