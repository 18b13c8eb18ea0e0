# A throwaway PostgreSQL cluster with the extension installed, for the
# server tests and the benchmark. Source it, then:
#
#   cluster_start BUILD PG_CONFIG CMAKE [SETTING ...]   # e.g. "shared_buffers = '1GB'"
#   ... psql -h "$cluster_socket" -U fincalc postgres ...
#   cluster_stop
#
# The server (15 looks for extensions only in its own share directory) runs
# from a staging tree: the build installed with DESTDIR (component
# postgres: the library and the extension, at their installed paths under
# the stage), a copy of the system's `postgres` binary at its own path
# under the stage, and links to the system's other library and share files.
# A binary finds its share and library directories relative to its own
# place, so the copy reads the staged extension. The cluster lives in a
# temporary directory and listens only on a socket there (no TCP port);
# run as root, initdb and the server run as `nobody`. cluster_stop stops it;
# should the calling shell die without that, a watcher does it.

cluster_dir=""
cluster_socket=""
cluster_bindir=""
cluster_as=()

# Links every entry of the system's directory $1 into the staged $2 that
# the stage does not hold itself.
cluster_link_missing() {
  local from="$1" to="$2" entry
  mkdir -p "$to"
  for entry in "$from"/*; do
    [ -e "$to/$(basename "$entry")" ] || ln -s "$entry" "$to/"
  done
}

cluster_start() {
  local build="$1" pg_config="$2" cmake="$3"
  shift 3
  local pkglibdir sharedir stage setting
  cluster_bindir="$("$pg_config" --bindir)"
  pkglibdir="$("$pg_config" --pkglibdir)"
  sharedir="$("$pg_config" --sharedir)"
  cluster_dir="$(mktemp -d "${TMPDIR:-/tmp}/fincalc-pg.XXXXXX")"
  chmod 755 "$cluster_dir"
  stage="$cluster_dir/stage"

  DESTDIR="$stage" "$cmake" --install "$build" --component postgres >/dev/null
  mkdir -p "$stage$cluster_bindir"
  cp "$cluster_bindir/postgres" "$stage$cluster_bindir/postgres"
  cluster_link_missing "$pkglibdir" "$stage$pkglibdir"
  cluster_link_missing "$sharedir/extension" "$stage$sharedir/extension"
  cluster_link_missing "$sharedir" "$stage$sharedir"

  mkdir "$cluster_dir/data" "$cluster_dir/run"
  cluster_socket="$cluster_dir/run"
  cluster_as=()
  if [ "$(id -u)" -eq 0 ]; then
    command -v runuser >/dev/null || { echo "cluster: running as root needs runuser to start the server as nobody"; return 1; }
    chown nobody "$cluster_dir/data" "$cluster_dir/run"
    cluster_as=(runuser -u nobody --)
  fi
  "${cluster_as[@]}" "$cluster_bindir/initdb" -D "$cluster_dir/data" -U fincalc -A trust -E UTF8 --locale=C \
    --no-sync >"$cluster_dir/initdb.log" 2>&1 || { cat "$cluster_dir/initdb.log"; return 1; }
  {
    echo "listen_addresses = ''"
    echo "unix_socket_directories = '$cluster_socket'"
    echo "fsync = off"
    for setting in "$@"; do echo "$setting"; done
  } >>"$cluster_dir/data/postgresql.conf"
  cluster_watch
  "${cluster_as[@]}" "$cluster_bindir/pg_ctl" -D "$cluster_dir/data" -l "$cluster_socket/server.log" -w -t 60 \
    -p "$stage$cluster_bindir/postgres" start >/dev/null || { cat "$cluster_socket/server.log"; return 1; }
}

# Stops the server and removes the cluster once the shell that started it
# has gone without doing so (killed by a signal it cannot trap, say): a
# watcher outside this shell's process tree, so that killing the tree (as
# ctest does to a test that runs out of time) leaves it running.
cluster_watch() {
  command -v setsid >/dev/null || return 0
  setsid -f bash -c '
    owner="$1" dir="$2" pg_ctl="$3"
    shift 3
    while kill -0 "$owner" 2>/dev/null; do sleep 1; done
    if [ -f "$dir/data/postmaster.pid" ]; then "$@" "$pg_ctl" -D "$dir/data" -m immediate -w stop; fi
    rm -rf "$dir"' cluster-watch "$$" "$cluster_dir" "$cluster_bindir/pg_ctl" "${cluster_as[@]}" \
    </dev/null >/dev/null 2>&1
}

# The server's log: what it said while the cluster ran.
cluster_log() { cat "$cluster_socket/server.log"; }

# Stops the server at once and removes the cluster; safe to call when the
# start failed half way, and more than once.
cluster_stop() {
  [ -n "$cluster_dir" ] || return 0
  if [ -f "$cluster_dir/data/postmaster.pid" ]; then
    "${cluster_as[@]}" "$cluster_bindir/pg_ctl" -D "$cluster_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$cluster_dir"
  cluster_dir=""
}
