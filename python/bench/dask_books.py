"""Rows per second of fincalc.dask on a LocalCluster of 1, 2, 4 and 8 worker
processes (one thread each), beside the single-process call and a plain
process pool on the same rows: payments, bond prices and per-row IRR. The
rows are made on the workers and kept there before the clock starts, each
figure is the fastest of three runs, and only sums come back, so the figures
are the calculations and the scheduling; the single process times
calculations on rows made beforehand, and each worker of the pool makes its
rows once before the clock starts.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/dask_books.py [rows] [partitions]

Defaults: 50,000,000 rows (the IRR runs over a fifth of them, as it costs
about fifty times a payment), in partitions that make tasks of some 50 ms
or more: 32 for the payments, 64 for the bond prices and the IRR. A number
of partitions given applies to all three.
"""

import datetime
import multiprocessing
import os
import sys
import time

import numpy as np
import pandas as pd

import dask.dataframe as dd
import distributed

import fincalc
import fincalc.dask as fd

ROWS = int(float(sys.argv[1])) if len(sys.argv) > 1 else 50_000_000
PARTS = int(sys.argv[2]) if len(sys.argv) > 2 else None
PURCHASE = datetime.date(2025, 6, 1)


def loans(part, rows):
    random = np.random.default_rng(part)
    return pd.DataFrame({"term": random.integers(12, 361, rows).astype(float),
                         "rate": random.uniform(0.01, 0.12, rows),
                         "principal": random.uniform(1e3, 1e6, rows),
                         "maturity": pd.Timestamp("2030-01-15") + pd.to_timedelta(
                             random.integers(0, 3650, rows), unit="D")})


def flows(part, rows):
    random = np.random.default_rng(part)
    table = np.empty((rows, 12))
    table[:, 0] = -1000
    table[:, 1:] = random.uniform(80, 160, (rows, 11))
    return pd.DataFrame({"flows": list(table)})


# Each workload: the divisor of the rows, its partitions by default, the
# maker of a partition, the single-process call and the fincalc.dask call.
WORKLOADS = {
    "payments": (1, 32, loans, lambda f: fincalc.pvpayamount(12, 12, f.term, f.rate, f.principal, 0, 0, threads=1),
                 lambda d: fd.apply("pvpayamount", d, 12, 12, "term", "rate", "principal", 0, 0)),
    "bond prices": (1, 64, loans, lambda f: fincalc.bndprice(1000, f.rate, 2, 0.05, 2, f.maturity, PURCHASE, 0,
                                                         threads=1),
                    lambda d: fd.apply("bndprice", d, 1000, "rate", 2, 0.05, 2, "maturity", PURCHASE, 0)),
    "IRR, 12 flows": (5, 64, flows, lambda f: fincalc.cfpinterest(1, list(f.flows), 0.1, 0, 0, 1, 0, threads=1),
                      lambda d: fd.apply("cfpinterest", d, 1, "flows", 0.1, 0, 0, 1, 0)),
}


def best_rate(run, rows, repeat=3):
    """Rows per second of the fastest of `repeat` runs: the machine is
    shared, and the fastest run is the one least disturbed."""
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return rows / best


_made = {}


def pool_part(args):
    """One partition's sum in a pool worker. A worker makes its rows once (the
    partitions are alike in size and kind) and then only calculates."""
    name, part, rows = args
    _, _, make, single, _ = WORKLOADS[name]
    if (name, rows) not in _made:
        _made[(name, rows)] = make(part, rows)
    return float(np.nansum(single(_made[(name, rows)])))


def pool_rate(name, workers, parts, per_part):
    with multiprocessing.get_context("spawn").Pool(workers) as pool:
        pool.map(pool_part, [(name, k, per_part) for k in range(4 * workers)])  # every worker makes its rows
        return best_rate(lambda: pool.map(pool_part, [(name, part, per_part) for part in range(parts)]),
                         parts * per_part)


def warm():
    """Imports the module on a worker and makes one call, as a long-running
    cluster has done before any book arrives."""
    import fincalc.dask  # noqa: F401
    return fincalc.pvpayamount(12, 12, 360, 0.06, 1000, 0, 0)


def dask_rate(lazy, frame, rows, repeat=3):
    """Rows per second of the fastest of `repeat` runs over the persisted
    frame. Each run reads it through a view of its own (the partitions
    themselves, under new keys), so that no run finds another's results."""
    runs = iter(range(repeat))

    def run():
        view = frame.map_partitions(lambda part: part, meta=frame._meta, token=f"run-{next(runs)}")
        lazy(view).sum().compute()

    return best_rate(run, rows, repeat)


def main():
    print(f"{os.cpu_count()} cores; {ROWS:,} rows (IRR: a fifth)")
    print("| workload | partitions | single process, rows/s | workers | dask rows/s | efficiency | process pool rows/s |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, (divisor, default_parts, make, single, lazy) in WORKLOADS.items():
        rows, parts = ROWS // divisor, PARTS or default_parts
        per_part = rows // parts
        sample = [make(part, per_part) for part in range(min(parts, 4))]  # in this process
        one = best_rate(lambda: [np.nansum(single(frame)) for frame in sample], len(sample) * per_part)
        del sample
        base = None
        for workers in (1, 2, 4, 8):
            with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                          dashboard_address=None, silence_logs=40) as cluster, \
                    distributed.Client(cluster) as client:
                client.run(warm)
                frame = dd.from_map(make, range(parts), [per_part] * parts)
                frame = frame.persist()
                distributed.wait(frame)
                client.rebalance(frame)  # as many partitions on every worker, as the README advises
                lazy(frame.partitions[:workers]).sum().compute()  # every worker has run the routine once
                rate = dask_rate(lazy, frame, parts * per_part)
            pooled = pool_rate(name, workers, parts, per_part)
            base = base or rate
            print(f"| {name} | {parts} | {one:,.0f} | {workers} | {rate:,.0f} | {rate / (workers * base):.0%} | "
                  f"{pooled:,.0f} |")


if __name__ == "__main__":
    main()
