#!/usr/bin/env bash
# Runs a command against a PostgreSQL 15 + PostGIS 3 server of its own:
# the server lives in a temporary folder, listens only on a Unix socket in
# that folder (no TCP port, no system service) and is stopped when the
# command ends, whether it passed, failed or was interrupted.
#
#   with-postgis.sh COMMAND [ARGS...]
#
# PostgreSQL refuses to run as root: as root, the server runs as the
# unprivileged "postgres" user and its folder belongs to that user. The
# command runs as the caller and finds the server through:
#   FC2GPX_PG_SOCKET    the socket folder (libpq's host)
#   FC2GPX_PG_ADMIN     a superuser that logs in without password
#   FC2GPX_PG_READER, FC2GPX_PG_READER_PASSWORD
#                       a role that logs in with its password only
#   FC2GPX_PG_DATABASE  a database with PostGIS, owned by the admin
#   FC2GPX_PG_PLAIN     a database without PostGIS
set -euo pipefail

pgbin=/usr/lib/postgresql/15/bin
if [ ! -x "$pgbin/pg_ctl" ] || [ ! -e /usr/share/postgresql/15/extension/postgis.control ]; then
  echo "PostgreSQL 15 with PostGIS 3 is not installed: run scripts/install-deps.sh" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fc2gpx-pg.XXXXXX")
chmod 755 "$work"
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$work"
  as_server=(runuser -u postgres --)
fi
data="$work/data"

stop_server() {
  if [ -f "$data/postmaster.pid" ]; then
    "${as_server[@]}" "$pgbin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

admin=fc2gpx_admin
"${as_server[@]}" "$pgbin/initdb" -D "$data" -U "$admin" -A trust --no-sync -E UTF8 --locale=C.UTF-8 \
  >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; exit 1; }
# The admin logs in without password; every other role needs its password.
cat >"$data/pg_hba.conf" <<EOF
local all $admin trust
local all all scram-sha-256
EOF
"${as_server[@]}" "$pgbin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$work' -c fsync=off -c full_page_writes=off" \
  start >/dev/null || { cat "$work/server.log" >&2; exit 1; }

reader=fc2gpx_reader
reader_password="Rd-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')-pw"
sql() { "$pgbin/psql" -h "$work" -U "$admin" -d "$1" -v ON_ERROR_STOP=1 -q -c "$2"; }
sql postgres "CREATE ROLE $reader LOGIN PASSWORD '$reader_password'"
sql postgres "CREATE DATABASE gis"
sql gis "CREATE EXTENSION postgis"
sql postgres "CREATE DATABASE plain"

export FC2GPX_PG_SOCKET="$work" FC2GPX_PG_ADMIN="$admin" FC2GPX_PG_READER="$reader" \
  FC2GPX_PG_READER_PASSWORD="$reader_password" FC2GPX_PG_DATABASE=gis FC2GPX_PG_PLAIN=plain
unset PGHOST PGPORT PGUSER PGDATABASE PGPASSWORD PGSERVICE PGSERVICEFILE PGPASSFILE
"$@"
