"""Times one broadcast call of the Python module over 100000 loans, beside
the plain C++ loop over the same direct calls (bench/bench_loan_batch.cpp).

    PYTHONPATH=build-release/python python3 python/bench/broadcast.py build-release/bench/fincalc_bench
"""

import json
import subprocess
import sys
import timeit

import numpy as np

import fincalc

principals = 1000 + np.arange(100000, dtype=np.float64)
runs = timeit.repeat(lambda: fincalc.pvpayamount(12, 12, 360, 0.06, principals, 0, 0), number=1, repeat=15)
python_ms = sorted(runs)[len(runs) // 2] * 1e3
print(f"broadcast pvpayamount over 100000 loans: {python_ms:.2f} ms")
if len(sys.argv) > 1:
    out = subprocess.run([sys.argv[1], "--benchmark_filter=BM_fspvp_100000_loans", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, check=True).stdout
    median = next(b for b in json.loads(out)["benchmarks"] if b["name"].endswith("_median"))
    cpp_ms = median["real_time"]
    print(f"C++ loop over fspvp for the same loans:   {cpp_ms:.2f} ms")
    print(f"ratio: {python_ms / cpp_ms:.2f}x")
