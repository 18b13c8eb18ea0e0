"""The Python module and the SQLite extension in one process, loaded in
either order and used from several threads at once: neither host's
registration may take the pack away from the other."""

import os
import subprocess
import sys

import pytest

SCRIPT = r'''
import importlib, sqlite3, sys, threading
order, extension = sys.argv[1], sys.argv[2]

def connect():
    c = sqlite3.connect(":memory:", check_same_thread=False)
    c.enable_load_extension(True)
    c.load_extension(extension)
    return c

if order == "sqlite-first":
    first = connect()
    fincalc = importlib.import_module("fincalc")
else:
    fincalc = importlib.import_module("fincalc")
    first = connect()

def python_answers():
    return (fincalc.cfpvalue(0.12, 12, [100, 200, 300], 0, 0, 12),
            fincalc.pvschedule(12, 12, 3, 0.12, 1000, 0, 340.02, 2).tolist())

def sql_answers(c):
    pv = c.execute("select cfpvalue(0.12, 12, '[100, 200, 300]', 0, 0, 12)").fetchone()[0]
    rows = c.execute("select interest, principal, balance from pvschedule_rows "
                     "where arg1 = 12 and arg2 = 12 and arg3 = 3 and arg4 = 0.12 and arg5 = 1000 "
                     "and arg6 = 0 and arg7 = 340.02 and arg8 = 2 order by i").fetchall()
    return pv, [list(r) for r in rows]

expected_python, expected_sql = python_answers(), sql_answers(first)
assert expected_python == expected_sql, (expected_python, expected_sql)
failures = []

def work(k):
    try:
        c = connect()
        for _ in range(200):
            if k % 2:
                assert python_answers() == expected_python
            else:
                assert sql_answers(c) == expected_sql
    except Exception as e:  # reported by the main thread
        failures.append(repr(e))

threads = [threading.Thread(target=work, args=(k,)) for k in range(6)]
for t in threads: t.start()
for t in threads: t.join()
assert not failures, failures[:3]
print("ok")
'''


@pytest.mark.parametrize("order", ["sqlite-first", "python-first"])
def test_both_hosts_in_one_process(order):
    extension = os.environ.get("FINCALC_SQLITE_EXTENSION")
    if not extension:
        pytest.skip("the SQLite extension is not built")
    out = subprocess.run([sys.executable, "-c", SCRIPT, order, extension], capture_output=True, text=True,
                         timeout=120)
    assert out.stdout.strip() == "ok", out.stderr[-2000:]
