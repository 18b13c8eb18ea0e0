"""fincalc over Dask: any routine applied to a Dask DataFrame by column
names, or to Dask Arrays, lazily, one task per partition or block.

    import fincalc.dask as fd
    payments = fd.apply("pvpayamount", loans, 12, 12, "term", "rate", "principal", 0, 0)
    irr = fd.per_group("cfpinterest", flows, "account", "amount", 1, fd.SERIES, 0.1, 0, 0, 1, 0,
                       order="day")
    schedule = fd.rows("pvschedule", loans, 12, 12, "term", "rate", "principal", 0, 0, 2)

In `apply` and `rows` a string argument names a column of the frame (a
column of lists where the routine takes a series); any other argument is
passed as it is to every partition. Each row gives exactly what the single
call gives on that row. The workers import fincalc themselves: install the
same wheel on every machine of the cluster. A partition runs on one thread
of its worker (the calls release the interpreter's lock, so a worker's
threads run partitions side by side).
"""

import numpy as np
import pandas as pd

import dask.array as da
import dask.dataframe as dd

import fincalc

__all__ = ["apply", "per_group", "rows", "SERIES"]

class _Series:
    """The marker's type: it pickles as the module's own marker, so that a
    worker recognises it."""

    def __reduce__(self):
        return "SERIES"

    def __repr__(self):
        return "fincalc.dask.SERIES"


# Marks the argument of `per_group` that takes each group's series.
SERIES = _Series()


def _routine(name):
    routine = getattr(fincalc, name, None)
    if routine is None or not callable(routine) or name not in {r.name for r in fincalc.routines()}:
        raise ValueError(f"fincalc has no routine {name!r}")
    return routine


def _resolve(frame, args):
    return [frame[a] if isinstance(a, str) else a for a in args]


def _raise_first(name, frame, args, codes):
    """Raises the Error of the partition's first failing row: that row called
    alone, so that the error carries the pack's reason, and named by its index."""
    failed = np.flatnonzero(np.asarray(codes) != 0)
    if not failed.size:
        return
    at = failed[0]
    row = frame.iloc[at:at + 1]
    try:
        _routine(name)(*[a.iloc[0] if isinstance(a, pd.Series) else a for a in _resolve(row, args)], threads=1)
    except fincalc.Error as e:
        reason = f"row {frame.index[at]!r}" + (f": {e.reason}" if e.reason else "")
        raise fincalc.Error(e.code, name, reason, e.argument) from None
    raise fincalc.Error(int(np.asarray(codes)[at]), name, f"row {frame.index[at]!r}")


def _partition(frame, name, args, codes, errors):
    routine = _routine(name)
    if not codes and errors != "raise":
        values = routine(*_resolve(frame, args), threads=1)
        return pd.Series(np.asarray(values, dtype=np.float64), index=frame.index, name=name)
    values, host_codes = routine(*_resolve(frame, args), codes=True, threads=1)
    values = pd.Series(np.asarray(values, dtype=np.float64), index=frame.index, name=name)
    host_codes = pd.Series(np.asarray(host_codes, dtype=np.int32), index=frame.index, name="code")
    if errors == "raise":
        _raise_first(name, frame, args, host_codes)
    return pd.DataFrame({name: values, "code": host_codes}) if codes else values


def apply(name, data, *args, codes=False, errors="nan"):
    """The routine `name` over a Dask DataFrame `data` (strings among `args`
    name its columns), or over Dask Arrays among `args` (`data` None), as a
    lazy Series or Array of its numbers: NaN where a row fails, or with
    `codes=True` a DataFrame (Array: a second output) of the value and the
    host code. `errors="raise"` makes the first failing row of a partition
    raise fincalc.Error instead."""
    _routine(name)
    if errors not in ("nan", "raise"):
        raise ValueError('errors is "nan" or "raise"')
    if data is None:
        return _apply_arrays(name, args, codes, errors)
    if not isinstance(data, dd.DataFrame):
        raise TypeError("data is a dask DataFrame, or None with dask Arrays among the arguments")
    missing = [a for a in args if isinstance(a, str) and a not in data.columns]
    if missing:
        raise KeyError(f"{name}: no column {', '.join(map(repr, missing))} in the frame")
    meta = pd.DataFrame({name: pd.Series(dtype=np.float64), "code": pd.Series(dtype=np.int32)}) if codes \
        else pd.Series(dtype=np.float64, name=name)
    return data.map_partitions(_partition, name, list(args), codes, errors, meta=meta)


def _block(name, positions, constants, codes, errors, *blocks):
    args = list(constants)
    for at, block in zip(positions, blocks):
        args[at] = block
    values, host_codes = _routine(name)(*args, codes=True, threads=1)
    values, host_codes = np.asarray(values, dtype=np.float64), np.asarray(host_codes, dtype=np.int32)
    if errors == "raise":
        flat = host_codes.ravel()
        failed = np.flatnonzero(flat != 0)
        if failed.size:
            raise fincalc.Error(int(flat[failed[0]]), name, f"element {failed[0]} of a block")
    return np.stack([values, host_codes.astype(np.float64)]) if codes else values


def _apply_arrays(name, args, codes, errors):
    positions = [i for i, a in enumerate(args) if isinstance(a, da.Array)]
    if not positions:
        raise TypeError(f"{name}: no dask Array among the arguments (give a DataFrame as data otherwise)")
    arrays = da.broadcast_arrays(*(args[i] for i in positions))
    arrays = da.core.unify_chunks(*[x for a in arrays for x in (a, tuple(range(a.ndim)))])[1]
    constants = [None if isinstance(a, da.Array) else a for a in args]
    template = arrays[0]
    if codes:
        stacked = da.map_blocks(_block, name, positions, constants, True, errors, *arrays, dtype=np.float64,
                                new_axis=0, chunks=((2,),) + template.chunks)
        return stacked[0], stacked[1].astype(np.int32)
    return da.map_blocks(_block, name, positions, constants, False, errors, *arrays, dtype=np.float64,
                         chunks=template.chunks)


def _group_partition(frame, name, by, series, order, args, codes):
    frame = frame.sort_values([by, order] if order else [by], kind="stable")
    keys = frame[by].to_numpy()
    starts = np.flatnonzero(np.r_[True, keys[1:] != keys[:-1]]) if len(keys) else np.zeros(0, dtype=np.int64)
    offsets = np.r_[starts, len(keys)].astype(np.int64)
    group_keys = keys[starts]
    call_args = [fincalc.per_row(frame[series].to_numpy(dtype=np.float64), offsets=offsets) if a is SERIES else a
                 for a in args]
    values, host_codes = _routine(name)(*call_args, codes=True, threads=1)
    index = pd.Index(group_keys, name=by)
    if len(group_keys) == 0:
        values, host_codes = np.zeros(0), np.zeros(0, dtype=np.int32)
    values = pd.Series(np.asarray(values, dtype=np.float64), index=index, name=name)
    host_codes = pd.Series(np.asarray(host_codes, dtype=np.int32), index=index, name="code")
    return pd.DataFrame({name: values, "code": host_codes}) if codes else values


def per_group(name, data, by, series, *args, order=None, codes=False):
    """The routine `name` once per group of rows of `data` sharing the value
    of column `by`: the argument given as SERIES takes the group's values of
    column `series` (in the order of column `order`, when given), the other
    arguments are passed as they are. An IRR per account from a table of
    flows, say. Gives a lazy Series indexed by the group key."""
    _routine(name)
    if sum(a is SERIES for a in args) != 1:
        raise ValueError(f"{name}: exactly one argument is fincalc.dask.SERIES")
    for column in (by, series) + ((order,) if order else ()):
        if column not in data.columns:
            raise KeyError(f"{name}: no column {column!r} in the frame")
    grouped = data.shuffle(on=by) if data.npartitions > 1 else data
    empty_index = pd.Index([], name=by, dtype=data[by].dtype)
    meta = pd.DataFrame({name: pd.Series(dtype=np.float64, index=empty_index),
                         "code": pd.Series(dtype=np.int32, index=empty_index)}) if codes \
        else pd.Series(dtype=np.float64, name=name, index=empty_index)
    return grouped.map_partitions(_group_partition, name, by, series, order, list(args), codes, meta=meta)


_ROW_COLUMNS = {"pvschedule": ["interest", "principal", "balance"]}


def _rows_partition(frame, name, args, columns):
    (values, offsets, extents), host_codes = _routine(name)(*_resolve(frame, args), flat=True, threads=1)
    counts = extents[:, 0].astype(np.int64)
    width = len(columns)
    out = {"row": np.repeat(frame.index.to_numpy(), counts), "i": np.concatenate(
        [np.arange(n) for n in counts]) if len(counts) else np.zeros(0, dtype=np.int64)}
    table = np.asarray(values, dtype=np.float64).reshape(-1, width)
    for k, column in enumerate(columns):
        out[column] = table[:, k]
    return pd.DataFrame(out)


def rows(name, data, *args):
    """The array result of routine `name` for every row of `data`, as rows
    of a lazy DataFrame: the input row's index (`row`), the position in the
    result (`i`), and the result's columns (interest, principal, balance for
    a schedule; `value` for a list). Rows that fail give no rows."""
    _routine(name)
    kind = next(r.kind for r in fincalc.routines() if r.name == name)
    if kind != 9:
        raise ValueError(f"{name} gives a number, not an array: use fincalc.dask.apply")
    columns = _ROW_COLUMNS.get(name, ["value"])
    meta = pd.DataFrame({"row": pd.Series(dtype=data.index.dtype), "i": pd.Series(dtype=np.int64),
                         **{c: pd.Series(dtype=np.float64) for c in columns}})
    return data.map_partitions(_rows_partition, name, list(args), columns, meta=meta)
