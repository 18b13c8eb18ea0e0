#!/usr/bin/env bash
# Runs the server tests: a throwaway cluster with the extension installed
# from the build, the test program against its socket, and then a look at
# the server's log for a backend that ended by a signal. The server is
# stopped and the cluster removed on every path out of this script.
# Arguments: the build directory, pg_config, cmake, the test program, then
# any arguments for it (a --gtest_filter, say).
set -euo pipefail
build="$1" pg_config="$2" cmake="$3" program="$4"
shift 4
source "$(dirname "$0")/cluster.sh"
trap cluster_stop EXIT
trap 'exit 130' INT TERM

cluster_start "$build" "$pg_config" "$cmake" "max_worker_processes = 8" "max_parallel_workers = 8"
status=0
FINCALC_PG_SOCKET="$cluster_socket" "$program" "$@" || status=$?
if cluster_log | grep -E "terminated by signal|PANIC|server processes terminated"; then
  echo "the server log shows a backend that ended abnormally"
  status=1
fi
[ "$status" -eq 0 ] || { echo "== server log"; cluster_log | tail -n 40; }
exit "$status"
