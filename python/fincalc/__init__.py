"""Financial calculations of the fincalc library, from Python.

Every routine of the fincalc pack is a function of this module under its
host name (``fincalc.pvvalue``, ``fincalc.bndprice``, ...), documented by its
catalogue signature and description. Arguments are numbers, ``datetime.date``
values, and lists or NumPy arrays where a routine takes an array; a
two-dimensional array is a list of rows. A routine that gives an array
returns a NumPy array of its dimensions.

Scalar arguments also take NumPy arrays (or lists), which are broadcast
against each other as NumPy does: one call then runs the routine once per
element and returns an array, with NaN where an element failed
(``codes=True`` returns the host codes beside the values, 0 where the call
succeeded). A single call that fails raises ``fincalc.Error``, which says
which argument failed and why, or what the calculation's status means.

The pack is the library ``FINCALC_LIBRARY`` names when it is set (a missing
file is an error), else the copy packaged beside this module, else the library
of the build tree the module was built in, else the system's.
"""

import collections
import datetime
import os

import numpy as np

from . import _fincalc

__all__ = ["Error", "Familiar", "Found", "Routine", "familiar_names", "per_row", "routines", "search"]

ERROR_NAMES = {
    12: "argument error",
    21: "memory error",
    24: "no convergence",
    47: "calculation error",
    4803: "array error",
}


class Error(Exception):
    """A host error of a routine, or the failure code of a direct function:
    `code` and its `name`, `where` (the routine or function), `reason` (why,
    in words, or None) and `argument` (the name of the argument at fault, or
    None)."""

    def __init__(self, code, where, reason=None, argument=None):
        self.code = int(code)
        self.name = ERROR_NAMES.get(self.code, "calculation error")
        self.where = where
        self.reason = reason
        self.argument = argument
        message = f"{where}: {self.name} ({self.code})"
        super().__init__(f"{message}: {reason}" if reason else message)

    # Workers of a process pool or a cluster send errors back pickled.
    def __reduce__(self):
        return (Error, (self.code, self.where, self.reason, self.argument))


class per_row:
    """Marks one series per row for an array argument: a two-dimensional
    array (a series per row), a sequence of sequences (ragged allowed), or
    flat values with `offsets` (row r's series is values[offsets[r]:
    offsets[r + 1]]). A plain list of lists already means one series per
    row, except where a routine takes a matrix."""

    def __init__(self, series, offsets=None):
        self.series = series
        self.offsets = offsets


Routine = collections.namedtuple("Routine", "name signature description category arity kind")


def _load_library():
    """Loads the pack: the library FINCALC_LIBRARY names (which must be
    there), else the one packaged beside this module, else the build tree's
    this module was built in, else the system's."""
    named = os.environ.get("FINCALC_LIBRARY")
    if named:
        if not os.path.isfile(named):
            raise ImportError(f"fincalc: FINCALC_LIBRARY names {named}, which is not a file")
        tried = [named]
    else:
        packaged = os.path.join(os.path.dirname(os.path.abspath(__file__)), "libfincalc.so.1")
        tried = [p for p in (packaged, _fincalc.default_library) if p and os.path.isfile(p)] or ["libfincalc.so.1"]
    try:
        _fincalc.load(tried[0])
    except RuntimeError as e:
        raise ImportError(f"{e} (tried {', '.join(tried)})") from None


_load_library()

# ---- Values ------------------------------------------------------------------

_SERIAL_EPOCH = datetime.date(1899, 12, 30)


_EPOCH_DAY = np.datetime64("1899-12-30", "D")


def serial_day(day):
    """The host's serial day number of a date (days since 1899-12-30)."""
    if isinstance(day, datetime.datetime):
        day = day.date()
    return float((day - _SERIAL_EPOCH).days)


def _date_integer(day):
    return day.year * 10000 + day.month * 100 + day.day


def _from_date_integer(value, where):
    try:
        return datetime.date(value // 10000, value // 100 % 100, value % 100)
    except ValueError:
        raise Error(-1, where, f"the result {value // 10000}-{value // 100 % 100:02}-{value % 100:02} "
                               "is outside the dates Python can hold") from None


def _is_pandas(value):
    return type(value).__module__.split(".")[0] == "pandas"


def _serial_days(times):
    """Serial days of a datetime64 array of any unit; NaT gives NaN."""
    days = (times.astype("datetime64[D]") - _EPOCH_DAY).astype(np.float64)
    days[np.isnat(times)] = np.nan
    return days


def _one_number(x):
    if x is None or (_is_pandas(x) and x != x):  # None, pandas.NA and NaT are missing
        return np.nan
    if isinstance(x, datetime.date):
        return serial_day(x)
    if isinstance(x, np.datetime64):
        return float(_serial_days(np.array([x]))[0])
    return float(x)


def _numbers(value):
    """An argument of numbers or dates as a float64 array (0-d for one
    value), or None for a text, which no routine reads as a number."""
    if isinstance(value, str):
        return None
    if value is None or isinstance(value, (datetime.date, np.datetime64)) or (_is_pandas(value) and not
                                                                               hasattr(value, "__array__")):
        return np.array(_one_number(value))
    # Nullable columns (pandas' own dtypes): a missing value counts as NaN. A
    # column of NumPy numbers is read in place below, without a copy.
    if _is_pandas(value) and hasattr(value, "dtype") and not isinstance(value.dtype, np.dtype) and \
            value.dtype.kind not in "Mm":
        try:
            return np.asarray(value.to_numpy(dtype=np.float64, na_value=np.nan))
        except (TypeError, ValueError, AttributeError):
            pass
    array = np.asarray(value)
    if array.dtype.kind == "M":
        return _serial_days(array)
    if array.dtype == object:
        return np.vectorize(_one_number, otypes=[np.float64])(array) if array.size else \
            np.zeros(array.shape, dtype=np.float64)
    if array.dtype.kind in "US":
        raise TypeError("text where a number goes")
    return array.astype(np.float64, copy=False)


def _is_series_of_series(value):
    if isinstance(value, np.ndarray):
        return value.dtype == object and value.ndim == 1 and value.size > 0 and \
            all(isinstance(v, (list, tuple, np.ndarray)) for v in value)
    if _is_pandas(value) and getattr(value, "dtype", None) == object:
        return len(value) > 0 and all(isinstance(v, (list, tuple, np.ndarray)) for v in value)
    return isinstance(value, (list, tuple)) and len(value) > 0 and \
        all(isinstance(v, (list, tuple, np.ndarray)) or _is_pandas(v) for v in value)


def _list_column(values_per_row):
    """A column of one list per row: (values, offsets, width)."""
    plain = all(type(v) is np.ndarray and v.dtype == np.float64 for v in values_per_row)
    parts = values_per_row if plain else [_numbers(v) for v in values_per_row]
    if any(p is None or p.ndim != 1 for p in parts):
        raise TypeError("each series is a one-dimensional sequence of numbers or dates")
    lengths = np.fromiter((p.size for p in parts), dtype=np.int64, count=len(parts))
    offsets = np.zeros(len(parts) + 1, dtype=np.int64)
    np.cumsum(lengths, out=offsets[1:])
    values = np.concatenate(parts) if parts else np.zeros(0)
    return np.ascontiguousarray(values, dtype=np.float64), offsets, 0


class _Argument:
    """One argument made ready for the column path: `column` is what the
    native call takes, `rows` the rows it brings (None: it broadcasts like a
    single value), `shape` the shape it broadcasts with, `index` the index
    of a pandas input."""

    def __init__(self, column, shape=(), rows=None, index=None):
        self.column, self.shape, self.rows, self.index = column, shape, rows, index


def _scalar_argument(value):
    index = value.index if _is_pandas(value) and hasattr(value, "index") and hasattr(value, "dtype") else None
    numbers = _numbers(value)
    if numbers is None:
        return _Argument(None)
    return _Argument(numbers, numbers.shape, index=index)


def _array_argument(value, routine, name, matrix):
    """A series argument: one series for every row, or one per row."""
    index = value.index if _is_pandas(value) and hasattr(value, "index") else None
    if isinstance(value, per_row) and value.offsets is not None:
        values = np.ascontiguousarray(_numbers(value.series), dtype=np.float64).ravel()
        offsets = np.ascontiguousarray(value.offsets, dtype=np.int64)
        if offsets.ndim != 1 or offsets.size < 1 or offsets[0] < 0 or offsets[-1] > values.size or \
                (np.diff(offsets) < 0).any():
            raise ValueError(f"{routine}: the offsets of {name} must rise from 0 to at most its values' length")
        rows = offsets.size - 1
        return _Argument((values, offsets, 0), (rows,), rows=rows, index=index)
    if isinstance(value, per_row):
        series = value.series
        if isinstance(series, np.ndarray) and series.dtype != object:
            if series.ndim != 2:
                raise TypeError(f"{routine}: per_row({name}) takes a two-dimensional array, a series per row")
            rows, width = series.shape
            values = np.ascontiguousarray(_numbers(series), dtype=np.float64).ravel()
            offsets = np.arange(0, rows * width + 1, max(width, 1), dtype=np.int64)[:rows + 1]
            return _Argument((values, offsets, 0), (rows,), rows=rows, index=index)
        column = _list_column(list(series))
        return _Argument(column, (len(column[1]) - 1,), rows=len(column[1]) - 1, index=index)
    if not matrix and _is_series_of_series(value):
        column = _list_column(list(value))
        return _Argument(column, (len(column[1]) - 1,), rows=len(column[1]) - 1, index=index)
    numbers = _numbers(value)
    if numbers is None:
        return _Argument(None)
    if numbers.ndim == 0:  # a number where a series goes: the routine refuses it
        return _Argument(numbers.reshape(1))
    if numbers.ndim == 2 and matrix:
        # A whole correlation matrix: the routine takes its upper triangle,
        # row by row.
        if numbers.shape[0] != numbers.shape[1]:
            raise TypeError(f"{routine}: {name} as a matrix is square, one row and column per asset")
        values = np.ascontiguousarray(numbers[np.triu_indices(numbers.shape[0], 1)], dtype=np.float64)
        return _Argument((values, np.array([0, values.size], dtype=np.int64), 0))
    if numbers.ndim != 1:
        raise TypeError(f"{routine}: {name} takes one series, and a {numbers.ndim}-dimensional array is not one; "
                        f"pass fincalc.per_row(...) for one series per row")
    values = np.ascontiguousarray(numbers, dtype=np.float64)
    return _Argument((values, np.array([0, values.size], dtype=np.int64), 0))


def _broadcast(arguments, routine):
    """The rows' shape, and each argument's column over it."""
    try:
        shape = np.broadcast_shapes(*(a.shape for a in arguments))
    except ValueError:
        raise ValueError(f"{routine}: the arguments' shapes do not broadcast: "
                         + ", ".join(str(a.shape) for a in arguments)) from None
    count = int(np.prod(shape, dtype=np.int64))
    columns = []
    for a in arguments:
        if a.column is None or isinstance(a.column, tuple):
            if a.rows is not None and a.rows != count:
                raise ValueError(f"{routine}: series given per row broadcast along one dimension only")
            columns.append(a.column)
            continue
        if a.column.size == 1:
            columns.append(np.ascontiguousarray(a.column, dtype=np.float64).reshape(1))
        else:
            columns.append(np.ascontiguousarray(np.broadcast_to(a.column, shape), dtype=np.float64).ravel())
    return shape, count, columns


def _threads(threads, count):
    if threads is None:
        threads = os.environ.get("FINCALC_NUM_THREADS")
        if threads is None:
            return (os.cpu_count() or 1) if count >= 4096 else 1
    threads = int(threads)
    if threads < 1:
        raise ValueError("threads must be at least 1")
    return threads


def _array_rows(arrays, count):
    """Each row's array result, or None where the row failed."""
    values, offsets, extents = arrays
    out = np.empty(count, dtype=object)
    for r in range(count):
        d0, d1 = int(extents[r, 0]), int(extents[r, 1])
        if d0 == 0 and offsets[r + 1] == offsets[r]:
            out[r] = None
            continue
        part = values[offsets[r]:offsets[r + 1]]
        out[r] = part.reshape(d0, d1) if d1 else part.copy()
    return out


# ---- Routines ----------------------------------------------------------------

# For each routine: its arguments as (name, kind, meaning, allowed, unit),
# the note where they differ from the catalogue, and its familiar names.
_DOCUMENTATION = _fincalc.documentation()

# Array arguments that take a matrix folded into a list, which a square
# two-dimensional array also gives.
_MATRIX_ARGUMENTS = {("pfreturn", "correlations")}


def _argument_list(name, arity):
    """(names, kinds) of a routine's arguments in host order."""
    listed = _DOCUMENTATION[name][0] if name in _DOCUMENTATION else []
    if len(listed) != arity:
        return [f"arg{i + 1}" for i in range(arity)], ["number"] * arity
    return [a[0] for a in listed], [a[1] for a in listed]


def _bind(name, names, args, kwargs):
    if len(args) > len(names):
        raise TypeError(f"{name} takes {len(names)} arguments ({len(args)} given)")
    bound = list(args) + [_MISSING] * (len(names) - len(args))
    for key, value in kwargs.items():
        if key not in names:
            raise TypeError(f"{name} has no argument {key!r}; its arguments are {', '.join(names)}")
        at = names.index(key)
        if bound[at] is not _MISSING:
            raise TypeError(f"{name} got two values for {key}")
        bound[at] = value
    missing = [n for n, v in zip(names, bound) if v is _MISSING]
    if missing:
        raise TypeError(f"{name} takes {len(names)} arguments; missing: {', '.join(missing)}")
    return bound


_MISSING = object()


def _routine_error(code, name, why, bound):
    """The Error of a single call, with the pack's reason. A text the routine
    refused is quoted: the pack only knows that it was a text."""
    if not why:
        return Error(code, name)
    reason, argument = why["reason"], why["argument_name"] or None
    at = why["argument"] - 1
    if why["kind"] == _FAILURE_KIND and 0 <= at < len(bound) and isinstance(bound[at], str):
        expected = why["expected"]
        what = "an array" if "array" in expected else {"date": "a date", "integer": "an integer"}.get(expected,
                                                                                                   "a number")
        reason = f"argument {at + 1}" + (f" ({argument})" if argument else "") + f": {bound[at]!r} is not {what}"
    return Error(code, name, reason, argument)


_FAILURE_KIND = 1  # FC_FAILURE_KIND: an argument of the wrong kind


def _argument_doc(name):
    """The docstring's part on the arguments: each with its kind, meaning,
    allowed values and unit, the note, and the familiar names."""
    if name not in _DOCUMENTATION:
        return ""
    _, note, familiar, explained = _DOCUMENTATION[name]
    lines = ["", "", "Arguments:"] + ["    " + line for line in explained.splitlines()]
    if note:
        lines.append(f"Note: {note}.")
    for familiar_name, origin, mapping, example, _ in familiar:
        lines += ["", f"As {familiar_name} ({origin}): {mapping}", f"    e.g. {example}"]
    return "\n".join(lines)


def _make_routine(entry):
    name, arity = entry.name, entry.arity
    names, kinds = _argument_list(name, arity)
    gives_array = entry.kind == 9

    def routine(*args, codes=False, threads=None, flat=False, **kwargs):
        bound = _bind(name, names, args, kwargs)
        arguments = [_array_argument(v, name, n, (name, n) in _MATRIX_ARGUMENTS) if k.endswith("array")
                     else _scalar_argument(v) for v, n, k in zip(bound, names, kinds)]
        shape, count, columns = _broadcast(arguments, name)
        # One call needs its code to raise; many give codes only when asked.
        want_codes = codes or shape == () or flat
        values, host_codes, arrays, why = _fincalc.apply(name, columns, count, _threads(threads, count),
                                                         want_codes, gives_array)
        if flat and gives_array:  # the array results as (values, offsets, extents), for frames of rows
            return arrays, host_codes
        results = _array_rows(arrays, count) if gives_array else values
        if shape == ():
            code, result = int(host_codes[0]), results[0]
            if codes:
                return (None if gives_array else np.nan) if code else result, code
            if code:
                raise _routine_error(code, name, why, bound)
            return result if gives_array else float(result)
        results = results.reshape(shape)
        host_codes = host_codes.reshape(shape) if codes else None
        index = next((a.index for a in arguments if a.index is not None), None)
        if index is not None and len(shape) == 1 and len(index) == count:
            import pandas
            results = pandas.Series(results, index=index, name=name)
            if codes:
                host_codes = pandas.Series(host_codes, index=index, name="codes")
        return (results, host_codes) if codes else results

    routine.__name__ = routine.__qualname__ = name
    doc = f"{entry.signature}\n\n{entry.description}" + _argument_doc(name)
    doc += ("\n\nAny argument may be given by name. Numbers and dates broadcast as NumPy arrays do (pandas "
            "Series keep their index); a series argument takes one sequence for every row, or one per row "
            "(a list of sequences, or fincalc.per_row(array)). codes=True also returns the host codes, 0 "
            "where a row succeeded; threads= sets the threads of a large call (FINCALC_NUM_THREADS).")
    routine.__doc__ = doc
    return routine


_ROUTINES = [Routine(*r[:6]) for r in _fincalc.routines() if r[6]]


Found = collections.namedtuple("Found", "name found_by signature description")


def search(text):
    """The routines whose names, descriptions, arguments or familiar names
    (the spreadsheet's and numpy-financial's: PMT, irr, XIRR, ...) hold every
    word of text, ignoring case, best first: one Found (name, found_by,
    signature, description) each. help(fincalc.<name>) then explains the
    routine's arguments and how a familiar call maps onto it."""
    by_name = {r.name: r for r in _ROUTINES}
    return [Found(name, found_by, by_name[name].signature, by_name[name].description)
            for name, found_by in _fincalc.search(str(text)) if name in by_name]


Familiar = collections.namedtuple("Familiar", "name origin routine mapping example familiar_example")


def familiar_names():
    """The names users know from spreadsheets and numpy-financial, one
    Familiar (name, origin, routine, mapping, example, familiar_example)
    each: the routine that computes the same and how the arguments map."""
    return [Familiar(f[0], f[1], routine, f[2], f[3], f[4])
            for routine, (_, _, familiar, _) in _DOCUMENTATION.items() for f in familiar]


def __getattr__(name):
    """A name that is no routine: say which routines were likely meant."""
    if name.startswith("__"):
        raise AttributeError(f"module 'fincalc' has no attribute {name!r}")
    raise AttributeError(f"module 'fincalc' has no routine {name!r}{_fincalc.did_you_mean(name)}")


def routines():
    """The catalogue: one Routine (name, signature, description, category,
    arity, kind) for every routine this pack answers."""
    return list(_ROUTINES)


for _entry in _ROUTINES:
    globals()[_entry.name] = _make_routine(_entry)
    __all__.append(_entry.name)

# ---- Direct functions --------------------------------------------------------


def _checked(value, where):
    if value < 0:
        raise Error(value, where)
    return value


def compounding_periods_per_payment(comp_period, pay_period):
    """Compounding periods in one payment period (period codes: periods a year,
    0 continuous, 52 weekly, 26 fortnightly); 1 under continuous compounding,
    below 1 when payments are more frequent than compounding."""
    return _checked(_fincalc._fsippp(comp_period, pay_period), "fsippp")


def _rate(value, where, rate_refused, comp_period, pay_period=1):
    """A rate conversion's result. Its codes -1 and -4 are also possible
    rates, so they are errors only when the arguments are as refused."""
    if value == -4 and _fincalc._fsippp(comp_period, pay_period) == -4:
        raise Error(-4, where, "a period code is out of range")
    if value == -1 and rate_refused:
        raise Error(-1, where, "the rate is out of range")
    return value


def annuity_rate(rate, comp_period, pay_period):
    """The rate per period the annuity formulas use for a nominal annual
    `rate`. Under periodic compounding it is the rate of one compounding
    period, `rate` over the compounding periods a year, whatever
    `pay_period` is (with k = compounding_periods_per_payment(comp_period,
    pay_period), (1 + r) ** k - 1 is the effective rate of one payment
    period). Under continuous compounding (comp_period 0) it is the
    effective rate of one payment period, e ** (rate / payments a year) - 1."""
    return _rate(_fincalc._fsirtc(rate, comp_period, pay_period), "fsirtc", not rate >= -1, comp_period,
                 pay_period)


def rate_per_payment_period(rate, comp_period, pay_period):
    """The former name of annuity_rate, kept for the callers that use it.
    Despite the name, the result is a rate per compounding period except
    under continuous compounding: rate_per_payment_period(0.12, 4, 12) is
    0.03, a quarter's rate, not a month's. See annuity_rate."""
    return annuity_rate(rate, comp_period, pay_period)


def rate_per_compounding_period(rate, comp_period):
    """A nominal annual rate spread over one compounding period, `rate` over
    the compounding periods a year (continuous: the effective annual rate,
    e ** rate - 1)."""
    return _rate(_fincalc._fsirtp(rate, comp_period), "fsirtp", not rate >= -1, comp_period)


def effective_annual_rate(rate, comp_period):
    """The effective annual rate of a nominal annual rate from -1 to 1
    compounded m times a year (m the compounding periods a year of
    comp_period): (1 + rate / m) ** m - 1 (continuous: e ** rate - 1)."""
    return _rate(_fincalc._fsirt(rate, comp_period), "fsirt", not abs(rate) <= 1, comp_period)


def nominal_annual_rate(rate, comp_period):
    """The nominal annual rate of a rate per compounding period from -1 to 1:
    `rate` times the compounding periods a year (continuous: the rate,
    compounded continuously, whose effective annual rate is `rate`,
    ln(1 + rate))."""
    return _rate(_fincalc._fsirs(rate, comp_period), "fsirs", not abs(rate) <= 1, comp_period)


def _stepped(result, where):
    date, err = result
    if err != 0 or date == 0:
        raise Error(err or -1, where)
    return _from_date_integer(date, where)


def step_periods(day, n, frequency):
    """The date n periods of a frequency (periods a year) from `day`."""
    return _stepped(_fincalc._fsdtpp(_date_integer(day), n, frequency), "fsdtpp")


def add_days(day, days):
    """The date `days` days from `day`."""
    return _stepped(_fincalc._fsdtpd(day.year, day.month, day.day, days), "fsdtpd")


def add_months(day, months):
    """The date `months` months from `day` (a shorter month gives its last day)."""
    return _stepped(_fincalc._fsdtpm(day.year, day.month, day.day, months), "fsdtpm")


def add_years(day, years):
    """The date `years` years from `day`."""
    return _stepped(_fincalc._fsdtpa(day.year, day.month, day.day, years), "fsdtpa")


def parse_date(format, text):
    """Reads a date and time of day from `text` under `format`; returns the
    datetime and the number of characters read."""
    used, year, month, day, hour, minute, second = _fincalc._fsdteprs(format, text)
    _checked(used, "fsdteprs")
    try:
        return datetime.datetime(year, month, day, hour, minute, second), used
    except ValueError as e:
        raise Error(-1, "fsdteprs", f"{text!r} under {format!r} reads as {year}-{month:02}-{day:02} "
                                    f"{hour:02}:{minute:02}:{second:02}, which is not a datetime: {e}") from None


def format_currency(value, mode=0, size=40):
    """`value` as text under the built-in locale record: mode 0 an amount in
    the local currency ("$1,234.50"), above 0 in the international one
    ("USD1,234.50"), below 0 a plain grouped number. `size` is the room for
    the number part."""
    n, text = _fincalc._fscfmt(value, mode, size)
    _checked(n, "fscfmt")
    return text


__all__ += ["format_currency", "serial_day", "compounding_periods_per_payment", "annuity_rate",
            "rate_per_payment_period", "rate_per_compounding_period", "effective_annual_rate",
            "nominal_annual_rate", "step_periods", "add_days", "add_months", "add_years", "parse_date"]
