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
succeeded). A single call that fails raises ``fincalc.Error``.

The pack is found through the environment variable ``FINCALC_LIBRARY``, then
the library this module was built against, then the system's search path.
"""

import collections
import datetime
import os

import numpy as np

from . import _fincalc

__all__ = ["Error", "Routine", "routines"]

ERROR_NAMES = {
    12: "argument error",
    21: "memory error",
    24: "no convergence",
    47: "calculation error",
    4803: "array error",
}


class Error(Exception):
    """A host error of a routine, or the failure code of a direct function."""

    def __init__(self, code, where):
        self.code = int(code)
        self.name = ERROR_NAMES.get(self.code, "calculation error")
        self.where = where
        super().__init__(f"{where}: {self.name} ({self.code})")


Routine = collections.namedtuple("Routine", "name signature description category arity kind")


def _library_path():
    for path in (os.environ.get("FINCALC_LIBRARY"), _fincalc.default_library):
        if path and os.path.exists(path):
            return path
    return "libfincalc.so.1"


_fincalc.load(_library_path())

# ---- Values ------------------------------------------------------------------

_SERIAL_EPOCH = datetime.date(1899, 12, 30)


def serial_day(day):
    """The host's serial day number of a date (days since 1899-12-30)."""
    if isinstance(day, datetime.datetime):
        day = day.date()
    return float((day - _SERIAL_EPOCH).days)


def _date_integer(day):
    return day.year * 10000 + day.month * 100 + day.day


def _from_date_integer(value):
    return datetime.date(value // 10000, value // 100 % 100, value % 100)


def _array_argument(value):
    """A list, tuple or NumPy array of numbers or dates, as float64."""
    if isinstance(value, np.ndarray) and np.issubdtype(value.dtype, np.datetime64):
        days = value.astype("datetime64[D]") - np.datetime64("1899-12-30")
        return days.astype(np.float64)
    if isinstance(value, np.ndarray) and value.dtype != object:
        return np.asarray(value, dtype=np.float64)
    rows = np.asarray(value, dtype=object)
    convert = np.vectorize(lambda x: serial_day(x) if isinstance(x, datetime.date) else float(x),
                           otypes=[np.float64])
    return convert(rows) if rows.size else np.zeros(rows.shape, dtype=np.float64)


def _scalar_argument(value):
    """A number, a date or a text; a sequence of them to broadcast over."""
    if isinstance(value, datetime.date):
        return serial_day(value)
    if isinstance(value, str):
        return value
    if isinstance(value, (list, tuple, np.ndarray)):
        return _array_argument(value)
    return float(value)


# ---- Routines ----------------------------------------------------------------

_ARGUMENTS = _fincalc.arguments()


def _argument_kinds(name, arity):
    listed, _ = _ARGUMENTS.get(name, ("", ""))
    kinds = [part.strip().split(" ", 1)[1] for part in listed.split(",") if part.strip()]
    return kinds if len(kinds) == arity else ["number"] * arity


def _make_routine(entry):
    name, arity, kinds = entry.name, entry.arity, _argument_kinds(entry.name, entry.arity)
    array_positions = {i for i, kind in enumerate(kinds) if kind.endswith("array")}

    def routine(*args, codes=False):
        if len(args) != arity:
            raise TypeError(f"{name} takes {arity} arguments ({len(args)} given)")
        values, varying = [], []
        for i, arg in enumerate(args):
            if i in array_positions:
                values.append(_array_argument(arg))
                continue
            value = _scalar_argument(arg)
            if isinstance(value, np.ndarray):
                varying.append(i)
            values.append(value)
        if not varying:
            code, result = _fincalc.call(name, values)
            if codes:
                return (np.nan if code else result), code
            if code:
                raise Error(code, name)
            return result
        shaped = np.broadcast_arrays(*(values[i] for i in varying))
        shape = shaped[0].shape
        for i, array in zip(varying, shaped):
            values[i] = np.ascontiguousarray(array, dtype=np.float64).ravel()
        results, host_codes = _fincalc.call_many(name, values, varying, int(np.prod(shape, dtype=int)))
        results, host_codes = results.reshape(shape), host_codes.reshape(shape)
        return (results, host_codes) if codes else results

    routine.__name__ = routine.__qualname__ = name
    listed, note = _ARGUMENTS.get(name, ("", ""))
    doc = f"{entry.signature}\n\n{entry.description}"
    if listed:
        doc += f"\n\nArguments: {listed}."
    if note:
        doc += f"\nNote: {note}."
    routine.__doc__ = doc
    return routine


_ROUTINES = [Routine(*r[:6]) for r in _fincalc.routines() if r[6]]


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
    0 continuous, 52 weekly, 26 fortnightly)."""
    return _checked(_fincalc._fsippp(comp_period, pay_period), "fsippp")


def rate_per_payment_period(rate, comp_period, pay_period):
    """The rate of one compounding period of a nominal annual rate; under
    continuous compounding the effective rate of one payment period."""
    return _checked(_fincalc._fsirtc(rate, comp_period, pay_period), "fsirtc")


def rate_per_compounding_period(rate, comp_period):
    """A nominal annual rate spread over one compounding period (continuous:
    the effective annual rate)."""
    return _checked(_fincalc._fsirtp(rate, comp_period), "fsirtp")


def effective_annual_rate(rate, comp_period):
    """The effective annual rate of a nominal annual rate."""
    return _checked(_fincalc._fsirt(rate, comp_period), "fsirt")


def nominal_annual_rate(rate, comp_period):
    """The nominal annual rate of a rate per compounding period."""
    return _checked(_fincalc._fsirs(rate, comp_period), "fsirs")


def _stepped(result, where):
    date, err = result
    if err != 0 or date == 0:
        raise Error(err or -1, where)
    return _from_date_integer(date)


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
    return datetime.datetime(year, month, day, hour, minute, second), used


def format_currency(value, mode=0, size=40):
    """`value` as text under the built-in locale record: mode 0 an amount in
    the local currency ("$1,234.50"), above 0 in the international one
    ("USD1,234.50"), below 0 a plain grouped number. `size` is the room for
    the number part."""
    n, text = _fincalc._fscfmt(value, mode, size)
    _checked(n, "fscfmt")
    return text


__all__ += ["format_currency", "serial_day", "compounding_periods_per_payment", "rate_per_payment_period",
            "rate_per_compounding_period", "effective_annual_rate", "nominal_annual_rate",
            "step_periods", "add_days", "add_months", "add_years", "parse_date"]
