#!/usr/bin/env bash
# Benchmark of the PostgreSQL extension on a throwaway cluster (not a test:
# it checks the answers agree, times the queries and prints a table).
#
#   host/postgres/bench/bench.sh [BUILD] [ROWS] [ACCOUNTS]
#
# BUILD is a configured build directory (a Release one gives the figures;
# default build-release), ROWS the loans (default 10,000,000), ACCOUNTS the
# accounts with ten yearly flows each (default 100,000). Each query runs
# three times and the fastest run counts (psql's \timing, on the server's
# own machine).
# - payments: sum(pvpayamount(...)) over the loans beside the plain SQL
#   formula on the same table, serially and with 1, 2, 4 and 8 parallel
#   workers (forced: the table's parallel_workers and no parallel costs),
#   with the leader taking part in the scan (the default) and without;
# - IRR per account: cfpinterest over array_agg(amount ORDER BY day) per
#   account, the irr and xirr aggregates, and cfpinterest over a table of
#   one array per account serially and with 8 workers.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build-release}"
rows="${2:-10000000}"
accounts="${3:-100000}"
pg_config="$(sed -n 's/^FINCALC_PG_CONFIG:FILEPATH=//p' "$build/CMakeCache.txt")"
[ -n "$pg_config" ] || { echo "bench: $build was not configured with the PostgreSQL extension"; exit 2; }
cmake --build "$build" --target fincalc_postgres >/dev/null

source "$root/tests/postgres/cluster.sh"
trap cluster_stop EXIT
trap 'exit 130' INT TERM
cluster_start "$build" "$pg_config" cmake "shared_buffers = '2GB'" "max_worker_processes = 16" \
  "max_parallel_workers = 16" "work_mem = '256MB'"

sql() { psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$cluster_socket" -U fincalc postgres "$@"; }

# The fastest of three runs of a query after the given settings, in ms.
best_ms() {
  local settings="$1" query="$2" out
  out="$({ echo "$settings"; echo '\timing on'; for _ in 1 2 3; do echo "$query;"; done; } | sql)" ||
    { echo "bench: $query failed" >&2; exit 1; }
  sed -n 's/^Time: \([0-9.]*\) ms.*/\1/p' <<<"$out" | sort -g | head -n 1
}

sql -c "CREATE EXTENSION fincalc"
echo "making $rows loans and $accounts accounts"
sql -c "CREATE TABLE loans AS SELECT i AS id, (12 * (1 + i % 30))::int4 AS term,
          (0.02 + (i % 80) / 1000.0)::float8 AS rate, (10000 + (i % 5000) * 100)::float8 AS principal
        FROM generate_series(1, $rows) i" -c "VACUUM ANALYZE loans"
sql -c "CREATE TABLE flows AS SELECT a AS account, '2015-01-01'::date + 365 * y + a % 30 AS day,
          (CASE WHEN y = 0 THEN -1000 - a % 500 ELSE 100 + (a * y) % 90 END)::float8 AS amount
        FROM generate_series(1, $accounts) a, generate_series(0, 9) y" -c "VACUUM ANALYZE flows"
sql -c "CREATE TABLE accounts AS SELECT account, array_agg(amount ORDER BY day) AS flows FROM flows GROUP BY account" \
  -c "VACUUM ANALYZE accounts"

payment="pvpayamount(12, 12, term, rate, principal, 0, 0)"
formula="principal * (rate / 12) / (1 - power(1 + rate / 12, -term))"
agree="$(sql -c "SELECT max(abs($payment - $formula) / ($formula)) FROM loans")"
echo "largest relative difference between the payment and the formula: $agree"

forced="SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0; SET min_parallel_table_scan_size = 0;"
# One table with the leader taking part in the scan (the default: N workers
# are N + 1 processes), one with the workers alone.
for leader in on off; do
  echo
  echo "parallel_leader_participation = $leader"
  echo "| workers | pvpayamount (ms) | SQL formula (ms) | ratio | pvpayamount speed-up over 1 worker |"
  echo "|---|---|---|---|---|"
  one_worker=""
  for workers in 0 1 2 4 8; do
    [ "$leader" = off ] && [ "$workers" -eq 0 ] && continue
    sql -c "ALTER TABLE loans SET (parallel_workers = $workers)"
    settings="SET max_parallel_workers_per_gather = $workers; SET parallel_leader_participation = $leader; $forced"
    ours="$(best_ms "$settings" "SELECT sum($payment) FROM loans")"
    plain="$(best_ms "$settings" "SELECT sum($formula) FROM loans")"
    [ "$workers" -eq 1 ] && one_worker="$ours"
    speedup="-"
    [ -n "$one_worker" ] && speedup="$(awk -v a="$one_worker" -v b="$ours" 'BEGIN { printf "%.2fx", a / b }')"
    label="$workers"
    [ "$workers" -eq 0 ] && label="0 (serial)"
    awk -v w="$label" -v a="$ours" -v b="$plain" -v s="$speedup" \
      'BEGIN { printf "| %s | %.0f | %.0f | %.2f | %s |\n", w, a, b, a / b, s }'
  done
done

echo
echo "| IRR per account, $accounts accounts of 10 flows | ms |"
echo "|---|---|"
serial="SET max_parallel_workers_per_gather = 0;"
row() { printf "| %s | %.0f |\n" "$1" "$(best_ms "$2" "$3")"; }
row "cfpinterest(1, array_agg(amount ORDER BY day), ...) GROUP BY account" "$serial" \
  "SELECT count(cfpinterest(1, f, 0.1, 0, 0, 1, 0)) FROM (SELECT array_agg(amount ORDER BY day) f FROM flows GROUP BY account) a"
row "array_agg(amount ORDER BY day) GROUP BY account alone" "$serial" \
  "SELECT count(f) FROM (SELECT array_agg(amount ORDER BY day) f FROM flows GROUP BY account) a"
row "irr(amount ORDER BY day) GROUP BY account" "$serial" \
  "SELECT count(r) FROM (SELECT irr(amount ORDER BY day) r FROM flows GROUP BY account) a"
row "xirr(amount, day) GROUP BY account" "$serial" "SELECT count(r) FROM (SELECT xirr(amount, day) r FROM flows GROUP BY account) a"
row "cfpinterest over a table of arrays, serial" "$serial" \
  "SELECT count(cfpinterest(1, flows, 0.1, 0, 0, 1, 0)) FROM accounts"
sql -c "ALTER TABLE accounts SET (parallel_workers = 8)"
row "cfpinterest over a table of arrays, 8 workers" "SET max_parallel_workers_per_gather = 8; $forced" \
  "SELECT count(cfpinterest(1, flows, 0.1, 0, 0, 1, 0)) FROM accounts"
