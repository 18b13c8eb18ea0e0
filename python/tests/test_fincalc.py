"""The Python host: every routine against the calculator, values in and out,
errors and broadcasting."""

import datetime
import json
import math
import os
import subprocess

import numpy as np
import pytest

import fincalc


def calculator(call):
    """The calculator's value for a call."""
    out = subprocess.run([os.environ["FINCALC_CALCULATOR"], "--format", "json", call], capture_output=True,
                         text=True)
    return json.loads(out.stdout)["value"]


def routine_calls():
    with open(os.environ["FINCALC_ROUTINE_CALLS"]) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def python_arguments(call):
    """The call's arguments as Python values: numbers, dates and lists."""
    inner = call[call.index("(") + 1:call.rindex(")")]
    text = inner.replace("[", "[ ").replace("]", " ]")
    import re
    text = re.sub(r"(\d{4})-(\d{2})-(\d{2})", lambda m: f"datetime.date({int(m[1])}, {int(m[2])}, {int(m[3])})",
                  text)
    return eval("[" + text + "]", {"datetime": datetime})


@pytest.mark.skipif("FINCALC_CALCULATOR" not in os.environ, reason="the calculator of this build writes no JSON")
@pytest.mark.parametrize("call", routine_calls())
def test_every_routine_answers_as_the_calculator_does(call):
    name = call[:call.index("(")]
    got = getattr(fincalc, name)(*python_arguments(call))
    assert (got.tolist() if isinstance(got, np.ndarray) else got) == calculator(call)


def test_catalogue_and_docstrings():
    names = {r.name for r in fincalc.routines()}
    assert {c[:c.index("(")] for c in routine_calls()} <= names
    pv = next(r for r in fincalc.routines() if r.name == "pvvalue")
    assert (pv.category, pv.arity) == ("Present Value", 7)
    assert fincalc.pvvalue.__doc__.startswith(pv.signature + "\n\n" + pv.description)


def test_a_routine_is_found_by_its_familiar_name_or_its_words():
    found = fincalc.search("PMT")
    assert found[0].name == "pvpayamount" and found[0].found_by.startswith("PMT")
    assert "pvschedule" in [f.name for f in fincalc.search("amortization schedule")]
    assert fincalc.search("no such words anywhere") == []
    for familiar in fincalc.familiar_names():
        assert familiar.routine in fincalc.__all__
        assert familiar.example.startswith(familiar.routine + "(")
    with pytest.raises(AttributeError, match="did you mean pvpayamount"):
        fincalc.pmt
    with pytest.raises(AttributeError, match="did you mean pvpayamount"):
        fincalc.pvpayamout


def test_docstrings_explain_every_argument():
    doc = fincalc.pvpayamount.__doc__
    assert "comp_period (integer): compounding periods per year" in doc
    assert "As PMT (spreadsheet, numpy-financial)" in doc
    for routine in fincalc.routines():
        listed = getattr(fincalc, routine.name).__doc__.split("Arguments:\n", 1)[1].split("\n\n")[0]
        lines = [line for line in listed.splitlines() if line.startswith("    ")]
        assert len(lines) == routine.arity, routine.name
        assert all("): " in line for line in lines), routine.name  # each with its meaning


def test_host_errors_raise_with_code_and_name():
    with pytest.raises(fincalc.Error) as e:
        fincalc.pvpresentvalue(1000, 0.12, 12, 0, 400)
    assert (e.value.code, e.value.name) == (47, "calculation error")
    with pytest.raises(fincalc.Error) as e:
        fincalc.cfpvalue(0.12, 12, [], 0, 0, 12)
    assert (e.value.code, e.value.name) == (21, "memory error")
    with pytest.raises(fincalc.Error) as e:
        fincalc.pvvalue(12, 12, 12, "twelve", 100, 0, 0)
    assert e.value.code == 12
    with pytest.raises(TypeError):
        fincalc.pvvalue(12, 12, 12)
    assert fincalc.pvpresentvalue(1000, 0.12, 12, 0, 400, codes=True)[1] == 47


# The failures users meet: (call, code, argument, reason); the reasons are
# the pack's words, a refused text quoted as given.
WHY = [
    (("pvpayamount", 12, 12, 360, 0, 250000, 0, 0), 47, None,
     "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 "
     "(here no_pays 360, interest 0, pres_value 250000)"),
    (("pvpayamount", 12, 12, 360, 0.06, 250000, 0, 2), 47, "timing",
     "fspvp gave -2: timing neither 0 nor 1 (here timing 2)"),
    (("dtperiods", datetime.date(2024, 7, 15), datetime.date(2024, 1, 15), 2), 47, None,
     "fspfd gave -2: start_date after end_date (here start_date 2024-07-15, end_date 2024-01-15)"),
    (("pvpayamount", 12, 12, 360, 0.06, -250000, 0, 0), 47, None,
     "fspvp gave -1: no_pays below 1, interest not above 0 or above 1, or pres_value not above 0 "
     "(here no_pays 360, interest 0.06, pres_value -250000)"),
    (("dtfperiods", datetime.date(2024, 1, 15), datetime.date(2024, 7, 15), 360), 47, "periods",
     "fspf3 gave -1: periods not one of 0, 1, 2, 4, 6, 12, 24 and 365 (here periods 360)"),
    (("pvvalue", 12, 12, 360, "x", 100, 0, 0), 12, "interest", "argument 4 (interest): 'x' is not a number"),
    (("cfpvalue", 0.1, 1, [], 0, 0, 1), 21, "cash_flows", "argument 3 (cash_flows): the array has no elements"),
    (("dtperiods", "2023-02-30", datetime.date(2024, 1, 15), 2), 12, "start_date",
     "argument 1 (start_date): '2023-02-30' is not a date"),
    (("pvpayamount", 12, 12, float("nan"), 0.06, 250000, 0, 0), 12, "no_pays",
     "argument 3 (no_pays): NaN where an integer goes"),
    (("cfcmpxpvalue", 12, [100, 200], [1, float("nan")], [0.05, 0.05], 0, 12), 12, "no_periods",
     "argument 3 (no_periods): element 2 is NaN, where an integer goes"),
]


@pytest.mark.parametrize("call,code,argument,reason", WHY)
def test_a_failed_call_says_why(call, code, argument, reason):
    with pytest.raises(fincalc.Error) as e:
        getattr(fincalc, call[0])(*call[1:])
    assert (e.value.code, e.value.where, e.value.argument, e.value.reason) == (code, call[0], argument, reason)
    assert str(e.value) == f"{call[0]}: {fincalc.ERROR_NAMES[code]} ({code}): {reason}"


def test_a_missing_term_in_a_column_is_refused():
    # A NaN term is the argument error row by row, never a plausible payment.
    values, codes = fincalc.pvpayamount(12, 12, np.array([360, np.nan]), 0.06, 250000, 0, 0, codes=True)
    assert codes.tolist() == [0, 12] and math.isnan(values[1])


def test_dates_as_date_objects_and_numpy_datetimes():
    assert fincalc.dtperiods(datetime.date(2024, 1, 15), datetime.date(2034, 1, 15), 2) == 20
    assert fincalc.serial_day(datetime.date(2024, 1, 15)) == 45306
    starts = np.array(["2024-01-15", "2025-01-15"], dtype="datetime64[D]")
    # A datetime64 array in a date position broadcasts like any scalar.
    assert list(fincalc.dtperiods(starts, datetime.date(2034, 1, 15), 2)) == [20, 18]


def test_arrays_in_and_out():
    flows = [100, 200, 300]
    expected = sum(f / 1.01 ** (k + 1) for k, f in enumerate(flows))
    for given in (flows, tuple(flows), np.array(flows, dtype=np.int64)):
        assert fincalc.cfpvalue(0.12, 12, given, 0, 0, 12) == pytest.approx(expected, rel=1e-12)
    schedule = fincalc.pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2)
    assert schedule.shape == (3, 3)
    assert schedule[:, 1].sum() == pytest.approx(1000, abs=0.005)
    assert list(schedule[-1]) == [3.37, 336.66, 0.0]


def test_broadcasting_over_scalar_arguments():
    rates = np.array([0.05, 0.06, 2.0])
    principals = np.array([[1000.0], [2000.0]])
    payments, codes = fincalc.pvpayamount(12, 12, 360, rates, principals, 0, 0, codes=True)
    assert payments.shape == codes.shape == (2, 3)
    assert math.isnan(payments[0, 2]) and codes[0, 2] == 47 and codes[1, 2] == 47
    # Each element is the single call at its own arguments.
    assert payments[1, 1] == fincalc.pvpayamount(12, 12, 360, 0.06, 2000, 0, 0)
    r = 0.06 / 12
    assert payments[0, 1] == pytest.approx(1000 * r / (1 - (1 + r) ** -360), rel=1e-12)
    assert (codes[:, :2] == 0).all()
    # A routine that gives an array gives one per row.
    schedules = fincalc.pvschedule(12, 12, [3, 4], 0.12, 1000, 0, [340.02, 256.28], 2)
    assert schedules[0].tolist() == fincalc.pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2).tolist()
    assert schedules[1].shape == (4, 3)


def test_many_loans_in_one_call():
    principals = np.linspace(1000, 101000, 100000)
    payments = fincalc.pvpayamount(12, 12, 360, 0.06, principals, 0, 0)
    unit = fincalc.pvpayamount(12, 12, 360, 0.06, 1, 0, 0)
    np.testing.assert_allclose(payments, principals * unit, rtol=1e-12)


def test_direct_functions():
    assert fincalc.effective_annual_rate(0.12, 12) == pytest.approx(1.01 ** 12 - 1, rel=1e-14)
    assert fincalc.rate_per_compounding_period(0.12, 4) == pytest.approx(0.03)
    assert fincalc.compounding_periods_per_payment(4, 12) == pytest.approx(1 / 3)
    # The annuity rate is a quarter's rate under quarterly compounding, monthly
    # payments or not; only continuous compounding gives a payment period's.
    assert fincalc.annuity_rate(0.12, 4, 12) == pytest.approx(0.03, rel=1e-15)
    assert fincalc.annuity_rate(0.12, 0, 12) == pytest.approx(math.expm1(0.12 / 12), rel=1e-14)
    assert fincalc.rate_per_payment_period(0.12, 4, 12) == fincalc.annuity_rate(0.12, 4, 12)
    assert fincalc.add_months(datetime.date(2024, 1, 31), 1) == datetime.date(2024, 2, 29)
    assert fincalc.add_days(datetime.date(2024, 2, 28), 2) == datetime.date(2024, 3, 1)
    assert fincalc.step_periods(datetime.date(2024, 1, 15), 2, 4) == datetime.date(2024, 7, 15)
    assert fincalc.parse_date("Y-m-d", "2024-03-05")[0] == datetime.datetime(2024, 3, 5)
    with pytest.raises(fincalc.Error):
        fincalc.effective_annual_rate(0.12, 400)
    assert fincalc.format_currency(-1234.5) == "-$1,234.50"
    assert fincalc.format_currency(1234.5, mode=-1) == "1,234.50"
    with pytest.raises(fincalc.Error):
        fincalc.format_currency(float("nan"))
