-- The payment of 100,000 loans in SQLite: the extension's pvpayamount
-- beside the plain SQL formula over the same columns. From the build tree:
--     sqlite3 :memory: < bench/sqlite_payments.sql
.load build/fincalc_sqlite
create table loans as
  with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999)
  select i, 1000.0 + i as p, 0.01 + (i % 100) / 1000.0 as rate, 12 + i % 349 as term from n;
.timer on
select sum(pvpayamount(12, 12, term, rate, p, 0, 0)) from loans;
select sum(pvpayamount(12, 12, term, rate, p, 0, 0)) from loans;
select sum(pvpayamount(12, 12, term, rate, p, 0, 0)) from loans;
select sum(p * (rate / 12) / (1 - pow(1 + rate / 12, -term))) from loans;
select sum(p * (rate / 12) / (1 - pow(1 + rate / 12, -term))) from loans;
select sum(p * (rate / 12) / (1 - pow(1 + rate / 12, -term))) from loans;
