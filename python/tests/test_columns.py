"""The Python host over whole columns: threads, names, pandas, dates, one
series per row, errors that travel, and a call that can be interrupted."""

import datetime
import os
import pickle
import signal
import subprocess
import sys
import time

import numpy as np
import pytest

import fincalc


def loans(n, seed=3):
    random = np.random.default_rng(seed)
    return random.integers(12, 361, n).astype(float), random.uniform(0.01, 0.12, n), random.uniform(1e3, 1e6, n)


def test_results_do_not_depend_on_the_thread_count():
    terms, rates, principals = loans(200_000)
    rates[::97] = np.nan  # failing rows among the others
    one, one_codes = fincalc.pvpayamount(12, 12, terms, rates, principals, 0, 0, threads=1, codes=True)
    for threads in (2, 3, 8):
        many, many_codes = fincalc.pvpayamount(12, 12, terms, rates, principals, 0, 0, threads=threads,
                                               codes=True)
        assert many.tobytes() == one.tobytes() and (many_codes == one_codes).all()
    flows = [np.array([-1000.0] + [110.0 + k % 7] * (k % 20 + 2)) for k in range(5000)]
    irr_one = fincalc.cfpinterest(12, flows, 0.1, 0, 0, 12, 0, threads=1)
    assert fincalc.cfpinterest(12, flows, 0.1, 0, 0, 12, 0, threads=4).tobytes() == irr_one.tobytes()
    assert irr_one[7] == fincalc.cfpinterest(12, flows[7], 0.1, 0, 0, 12, 0)


def test_the_thread_setting_and_its_variable():
    terms, rates, principals = loans(10_000)
    env = dict(os.environ, FINCALC_NUM_THREADS="3")
    code = ("import fincalc, numpy as np; r = fincalc.pvpayamount(12, 12, 360, 0.05, np.ones(10000), 0, 0); "
            "print(r[0] == fincalc.pvpayamount(12, 12, 360, 0.05, 1, 0, 0))")
    out = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True)
    assert out.stdout.strip() == "True", out.stderr
    with pytest.raises(ValueError):
        fincalc.pvpayamount(12, 12, terms, rates, principals, 0, 0, threads=0)


def test_arguments_by_name_and_by_position():
    positional = fincalc.pvpayamount(12, 12, 360, 0.06, 250000, 0, 0)
    named = fincalc.pvpayamount(comp_period=12, pay_period=12, no_pays=360, interest=0.06, pres_value=250000,
                                speriod_opt=0, timing=0)
    assert named == positional == fincalc.pvpayamount(12, 12, 360, 0.06, pres_value=250000, timing=0,
                                                      speriod_opt=0)
    with pytest.raises(TypeError, match="no argument 'rate'"):
        fincalc.pvpayamount(12, 12, 360, rate=0.06, pres_value=1, speriod_opt=0, timing=0)
    with pytest.raises(TypeError, match="two values for interest"):
        fincalc.pvpayamount(12, 12, 360, 0.06, 1, 0, 0, interest=0.06)
    with pytest.raises(TypeError, match="missing: timing"):
        fincalc.pvpayamount(12, 12, 360, 0.06, 1, 0)


def test_pandas_in_and_out():
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame({"term": [360, 240, None], "rate": [0.06, 0.05, 0.04]}, index=["a", "b", "c"])
    frame["term"] = frame["term"].astype("Int64")  # nullable: the missing term counts as NaN
    payments, codes = fincalc.pvpayamount(12, 12, frame["term"], frame["rate"], 1000, 0, 0, codes=True)
    assert isinstance(payments, pandas.Series) and list(payments.index) == ["a", "b", "c"]
    assert payments["a"] == fincalc.pvpayamount(12, 12, 360, 0.06, 1000, 0, 0)
    assert codes["c"] == fincalc.pvpayamount(12, 12, float("nan"), 0.04, 1000, 0, 0, codes=True)[1]
    assert fincalc.pvpayamount(12, 12, pandas.Index([360.0]), 0.06, 1000, 0, 0)[0] == payments["a"]


def test_dates_of_every_kind():
    pandas = pytest.importorskip("pandas")
    end = datetime.date(2034, 1, 15)
    expected = fincalc.dtperiods(datetime.date(2024, 1, 15), end, 2)
    for start in (np.datetime64("2024-01-15"), np.datetime64("2024-01-15T10:30", "m"),
                  np.datetime64("2024-01-15T00:00:00.5", "ns"), pandas.Timestamp("2024-01-15 23:59"),
                  datetime.datetime(2024, 1, 15, 12)):
        assert fincalc.dtperiods(start, end, 2) == expected, start
    days = np.array(["2024-01-15T06", "2025-01-15T18", "NaT"], dtype="datetime64[h]")
    got, codes = fincalc.dtperiods(days, end, 2, codes=True)
    assert list(got[:2]) == [expected, expected - 2] and codes[2] != 0


def test_one_series_per_row():
    flows = np.array([[-1000, 400, 400, 400], [-1000, 500, 400, 300]], dtype=float)
    per_row = fincalc.cfpinterest(1, fincalc.per_row(flows), 0.1, 0, 0, 1, 0)
    ragged = fincalc.cfpinterest(1, [[-1000, 400, 400, 400], [-1000, 500, 400, 300, 1]], 0.1, 0, 0, 1, 0)
    assert per_row[0] == ragged[0] == fincalc.cfpinterest(1, [-1000, 400, 400, 400], 0.1, 0, 0, 1, 0)
    assert per_row[1] == fincalc.cfpinterest(1, list(flows[1]), 0.1, 0, 0, 1, 0)
    # Seeds broadcast against the rows of series.
    assert fincalc.cfpinterest(1, fincalc.per_row(flows), [0.1, 0.2], 0, 0, 1, 0).shape == (2,)
    with pytest.raises(TypeError, match="per_row"):
        fincalc.cfpinterest(1, flows, 0.1, 0, 0, 1, 0)
    with pytest.raises(ValueError, match="broadcast"):
        fincalc.cfpinterest(1, fincalc.per_row(flows), [0.1, 0.2, 0.3], 0, 0, 1, 0)


def test_error_survives_pickling_with_its_fields():
    with pytest.raises(fincalc.Error) as raised:
        fincalc.pvpresentvalue(1000, 0.12, 12, 0, 400)
    back = pickle.loads(pickle.dumps(raised.value))
    assert type(back) is fincalc.Error
    assert (back.code, back.name, back.where, str(back)) == (47, "calculation error", "pvpresentvalue",
                                                             str(raised.value))
    assert (back.argument, back.reason) == ("comp_period", raised.value.reason) and back.reason


def test_negative_rates_are_rates():
    assert fincalc.effective_annual_rate(-0.12, 12) == pytest.approx((1 - 0.01) ** 12 - 1, rel=1e-14)
    assert fincalc.nominal_annual_rate(-0.5, 8) == -4.0  # a rate that equals a code
    assert fincalc.rate_per_compounding_period(-0.12, 4) == pytest.approx(-0.03)
    assert fincalc.rate_per_payment_period(-0.12, 12, 12) == pytest.approx(-0.01)
    for bad in (lambda: fincalc.effective_annual_rate(-1.5, 12), lambda: fincalc.effective_annual_rate(0.1, 400),
                lambda: fincalc.rate_per_compounding_period(-2, 4)):
        with pytest.raises(fincalc.Error):
            bad()


def test_helpers_refuse_with_the_library_error():
    with pytest.raises(fincalc.Error, match="outside the dates Python can hold"):
        fincalc.add_years(datetime.date(2024, 1, 1), 10000)
    with pytest.raises(fincalc.Error, match="not a datetime"):
        fincalc.parse_date("H:M", "12:30")
    start = time.monotonic()
    assert fincalc.format_currency(1234.5, 0, 2 ** 31 - 65) == "$1,234.50"
    assert time.monotonic() - start < 0.5


def test_a_long_call_stops_at_ctrl_c():
    code = ("import fincalc, numpy as np, sys; print('go', flush=True); "
            "fincalc.cfpinterest(12, [-1000.0] + [9.0] * 3000, np.zeros(3_000_000), 0, 0, 12, 0)")
    child = subprocess.Popen([sys.executable, "-c", code], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True)
    assert child.stdout.readline().strip() == "go"
    time.sleep(0.5)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    try:
        _, err = child.communicate(timeout=10)
    finally:
        child.kill()
    assert time.monotonic() - sent < 2.5  # about a second, with room for a loaded machine
    assert "KeyboardInterrupt" in err


def test_memory_running_out_is_an_error_not_an_abort():
    # Under an address-space limit, schedules of far more rows than fit: the
    # rows the limit refuses fail with the array error, or the call raises
    # MemoryError; the process goes on either way.
    code = ("import resource, fincalc, numpy as np\n"
            "resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))\n"
            "try:\n"
            "    rows, codes = fincalc.pvschedule(12, 12, np.full(150_000, 360.0), 0.06, 1000, 0, 6, 2, codes=True)\n"
            "    print('codes', sorted(set(codes.tolist()) - {0}))\n"
            "except MemoryError:\n"
            "    print('MemoryError')\n"
            "print('alive')\n")
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0 and out.stdout.splitlines()[-1] == "alive", (out.returncode, out.stderr[-1000:])
    assert out.stdout.splitlines()[0] in ("MemoryError", "codes [4803]"), out.stdout


def test_a_correlation_matrix_is_taken_as_its_upper_triangle():
    returns, shares, deviations = [0.1, 0.05, -0.02], [0.3, 0.5, 0.2], [0.2, 0.1, 0.05]
    folded = fincalc.pfreturn(returns, shares, deviations, [0.3, -0.2, 0.4])
    matrix = [[1, 0.3, -0.2], [0.3, 1, 0.4], [-0.2, 0.4, 1]]
    assert fincalc.pfreturn(returns, shares, deviations, matrix).tolist() == folded.tolist()
    with pytest.raises(TypeError, match="square"):
        fincalc.pfreturn(returns, shares, deviations, [[1, 0.3, 0.2]])
