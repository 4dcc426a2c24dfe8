# Sourced: starts a throwaway PostgreSQL server on loopback and exports VELNORA_TEST_PG.
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$PGBIN" ] || { echo "PostgreSQL server not installed; database tests run on SQLite only"; return 1; }
PGPORT=${VELNORA_PG_PORT:-55432}
PGDIR=$(mktemp -d /tmp/velnora-pg.XXXXXX)
chmod 755 "$PGDIR"
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then chown postgres "$PGDIR"; RUNAS=(runuser -u postgres --); fi
"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGDIR/data" -U postgres -A trust >/dev/null || return 1
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDIR/data" -o "-p $PGPORT -k $PGDIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" -l "$PGDIR/log" -w start >/dev/null || { cat "$PGDIR/log"; return 1; }
echo "$PGDIR" > /tmp/velnora-pg.current
export VELNORA_TEST_PG="host=127.0.0.1;port=$PGPORT;user=postgres"
echo "PostgreSQL test server on 127.0.0.1:$PGPORT"
return 0
