"""fincalc.dask on a real cluster: a LocalCluster of two worker processes of
two threads each, over a million rows in many partitions. Every row is the
single-process call's answer on the same row."""

import datetime

import numpy as np
import pandas as pd
import pytest

dd = pytest.importorskip("dask.dataframe")
da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")

import fincalc  # noqa: E402
import fincalc.dask as fd  # noqa: E402

ROWS = 1_000_000


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True, dashboard_address=None,
                                  silence_logs=40) as cluster, distributed.Client(cluster) as c:
        yield c


@pytest.fixture(scope="module")
def loans():
    random = np.random.default_rng(5)
    frame = pd.DataFrame({
        "term": random.integers(12, 361, ROWS).astype(float),
        "rate": random.uniform(0.01, 0.12, ROWS),
        "principal": random.uniform(1e3, 1e6, ROWS),
        "maturity": pd.to_datetime("2030-01-15") + pd.to_timedelta(random.integers(0, 3650, ROWS), unit="D"),
    })
    frame.loc[123_457, "rate"] = np.nan  # a bad row among good ones
    return frame


def test_payments_and_bond_prices_are_the_single_calls(client, loans):
    frame = dd.from_pandas(loans, npartitions=24)
    payments = fd.apply("pvpayamount", frame, 12, 12, "term", "rate", "principal", 0, 0, codes=True)
    got = payments.compute()
    expected, codes = fincalc.pvpayamount(12, 12, loans.term, loans.rate, loans.principal, 0, 0, codes=True)
    assert got["pvpayamount"].to_numpy().tobytes() == expected.to_numpy().tobytes()
    assert (got["code"].to_numpy() == codes.to_numpy()).all()
    assert got["code"][123_457] != 0 and got["code"][123_456] == 0 and got["code"][123_458] == 0

    purchase = datetime.date(2025, 6, 1)
    prices = fd.apply("bndprice", frame, 1000, "rate", 2, 0.05, 2, "maturity", purchase, 0).compute()
    single = fincalc.bndprice(1000, loans.rate, 2, 0.05, 2, loans.maturity, purchase, 0)
    assert prices.to_numpy().tobytes() == single.to_numpy().tobytes()


def test_arrays(client, loans):
    terms = da.from_array(loans.term.to_numpy(), chunks=100_000)
    rates = da.from_array(loans.rate.to_numpy(), chunks=150_000)
    got = fd.apply("pvpayamount", None, 12, 12, terms, rates, 250_000, 0, 0).compute()
    assert got.tobytes() == fincalc.pvpayamount(12, 12, loans.term.to_numpy(), loans.rate.to_numpy(), 250_000,
                                                0, 0).tobytes()


def test_an_irr_per_account_from_a_flows_table(client):
    accounts = 200_000
    random = np.random.default_rng(9)
    lengths = random.integers(2, 9, accounts)
    account = np.repeat(np.arange(accounts), lengths)
    day = np.concatenate([np.arange(n) for n in lengths])
    amount = np.where(day == 0, -1000.0, random.uniform(100, 400, account.size))
    flows = pd.DataFrame({"account": account, "day": day, "amount": amount}).sample(frac=1, random_state=2)
    assert len(flows) >= ROWS / 2
    irr = fd.per_group("cfpinterest", dd.from_pandas(flows, npartitions=16), "account", "amount",
                       1, fd.SERIES, 0.1, 0, 0, 1, 0, order="day").compute().sort_index()
    ordered = flows.sort_values(["account", "day"])
    offsets = np.r_[0, np.cumsum(lengths)]
    expected = fincalc.cfpinterest(1, fincalc.per_row(ordered.amount.to_numpy(), offsets=offsets), 0.1, 0, 0, 1, 0)
    assert list(irr.index) == list(range(accounts))
    assert irr.to_numpy().tobytes() == expected.tobytes()


def test_an_irr_per_row_from_a_column_of_lists(client):
    random = np.random.default_rng(4)
    series = [np.r_[-1000.0, random.uniform(50, 300, n)] for n in random.integers(1, 15, 20_000)]
    frame = pd.DataFrame({"flows": series, "seed": random.uniform(0.0, 0.2, len(series))})
    got = fd.apply("cfpinterest", dd.from_pandas(frame, npartitions=9), 1, "flows", "seed", 0, 0, 1, 0,
                   codes=True).compute()
    expected, codes = fincalc.cfpinterest(1, frame.flows, frame.seed, 0, 0, 1, 0, codes=True)
    assert got["cfpinterest"].to_numpy().tobytes() == expected.to_numpy().tobytes()
    assert (got["code"].to_numpy() == codes.to_numpy()).all()


def test_a_schedule_per_loan(client, loans):
    sample = loans.iloc[:2000].copy()
    sample["payment"] = np.round(fincalc.pvpayamount(12, 12, sample.term, sample.rate, sample.principal, 0, 0), 2)
    rows = fd.rows("pvschedule", dd.from_pandas(sample, npartitions=7), 12, 12, "term", "rate", "principal", 0,
                   "payment", 2).compute()
    for loan in (0, 1, 1999):
        one = rows[rows.row == loan].sort_values("i")
        s = sample.iloc[loan]
        expected = fincalc.pvschedule(12, 12, s.term, s.rate, s.principal, 0, s.payment, 2)
        assert one[["interest", "principal", "balance"]].to_numpy().tobytes() == expected.tobytes()
    assert len(rows) == int(sample.term.sum())


def test_a_worker_error_arrives_as_fincalc_error(client, loans):
    frame = dd.from_pandas(loans, npartitions=24)
    with pytest.raises(fincalc.Error) as raised:
        fd.apply("pvpayamount", frame, 12, 12, "term", "rate", "principal", 0, 0, errors="raise").compute()
    assert type(raised.value) is fincalc.Error and raised.value.code == 47
    assert "123457" in str(raised.value)


def test_a_worker_without_the_library_names_what_it_tried():
    missing = "/nonexistent/libfincalc.so.1"
    with distributed.LocalCluster(n_workers=1, threads_per_worker=1, processes=True, dashboard_address=None,
                                  silence_logs=40, env={"FINCALC_LIBRARY": missing}) as cluster, \
            distributed.Client(cluster):
        frame = dd.from_pandas(pd.DataFrame({"p": [1000.0, 2000.0]}), npartitions=1)
        with pytest.raises(ImportError, match=missing):
            fd.apply("pvpayamount", frame, 12, 12, 360, 0.06, "p", 0, 0).compute()
