"""Whole books through the Python module beside plain C++ loops over the
direct calls (bench/bench_books.cpp) and the NumPy vector formula: the
payment of 1,000,000 loans, the price of 1,000,000 bonds and the IRR of
1,000,000 rows of 12 flows, on one thread, on 1, 2, 4 and 8, and by default.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/books.py build/bench/fincalc_bench
"""

import datetime
import json
import os
import subprocess
import sys
import timeit

import numpy as np

import fincalc

N = 1_000_000
terms = (12 + np.arange(N) % 349).astype(np.float64)
rates = 0.01 + (np.arange(N) % 100) / 1000
principals = 1000 + (np.arange(N) % 100000).astype(np.float64)
yields = 0.02 + 0.06 * (np.arange(N) % 1000) / 1000
flows = np.full((N, 12), 0.0)
flows[:, 0] = -1000
flows[:, 1:] = (100 + np.arange(N) % 50)[:, None]
maturity, purchase = datetime.date(2035, 3, 15), datetime.date(2025, 6, 1)

workloads = {
    "payments (pvpayamount)": lambda t: fincalc.pvpayamount(12, 12, terms, rates, principals, 0, 0, threads=t),
    "bond prices (bndprice)": lambda t: fincalc.bndprice(1000, yields, 2, 0.05, 2, maturity, purchase, 0,
                                                         threads=t),
    "IRR, 12 flows (cfpinterest)": lambda t: fincalc.cfpinterest(1, fincalc.per_row(flows), 0.1, 0, 0, 1, 0,
                                                                 threads=t),
}
yardsticks = {"payments (pvpayamount)": "BM_book_fspvp", "bond prices (bndprice)": "BM_book_fsbnp",
              "IRR, 12 flows (cfpinterest)": "BM_book_fscfpi_12_flows"}


def median_ms(f, repeat=5):
    runs = timeit.repeat(f, number=1, repeat=repeat)
    return sorted(runs)[len(runs) // 2] * 1e3


def cpp_ms(binary, name):
    out = subprocess.run([binary, f"--benchmark_filter={name}$", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, check=True).stdout
    return next(b for b in json.loads(out)["benchmarks"] if b["name"].endswith("_median"))["real_time"]


def numpy_payments():
    r = rates / 12
    return principals * r / (1 - (1 + r) ** -terms)


print(f"machine: {os.cpu_count()} cores; {N:,} rows; medians of 5, ms")
print(f"NumPy vector formula, payments: {median_ms(numpy_payments):.1f}")
print("| workload | C++ loop | 1 thread | 2 | 4 | 8 | default | 1 thread / C++ | default speed-up |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
for name, run in workloads.items():
    times = {t: median_ms(lambda: run(t)) for t in (1, 2, 4, 8)}
    default = median_ms(lambda: run(None))
    cpp = cpp_ms(sys.argv[1], yardsticks[name]) if len(sys.argv) > 1 else float("nan")
    print(f"| {name} | {cpp:.1f} | {times[1]:.1f} | {times[2]:.1f} | {times[4]:.1f} | {times[8]:.1f} | "
          f"{default:.1f} | {times[1] / cpp:.2f}x | {times[1] / default:.1f}x |")
