# Sourced: starts a throwaway PostgreSQL server on loopback and exports VELNORA_TEST_PG.
# VELNORA_PG_FSYNC=on makes it flush commits to disk (off by default: tests need no durability).
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$PGBIN" ] || { echo "PostgreSQL server not installed; database tests run on SQLite only"; return 1; }
# The wanted port (default 55432) when free, else any free one: another server or run may hold it.
PGPORT=$(python3 - "${VELNORA_PG_PORT:-55432}" <<'PY'
import socket, sys
for port in (int(sys.argv[1]), 0):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
        print(s.getsockname()[1])
        break
    except OSError:
        pass
    finally:
        s.close()
PY
)
PGDIR=$(mktemp -d /tmp/velnora-pg.XXXXXX)
chmod 755 "$PGDIR"
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then chown postgres "$PGDIR"; RUNAS=(runuser -u postgres --); fi
"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGDIR/data" -U postgres -A trust >/dev/null || { rm -rf "$PGDIR"; return 1; }
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDIR/data" -o "-p $PGPORT -k $PGDIR -c listen_addresses=127.0.0.1 -c fsync=${VELNORA_PG_FSYNC:-off} -c max_connections=200" -l "$PGDIR/log" -w start >/dev/null || { cat "$PGDIR/log"; rm -rf "$PGDIR"; return 1; }
# pg-stop.sh finds this server by VELNORA_PG_DIR (so parallel runs stop their own), else by the file.
export VELNORA_PG_DIR=$PGDIR
echo "$PGDIR" > /tmp/velnora-pg.current
export VELNORA_TEST_PG="host=127.0.0.1;port=$PGPORT;user=postgres"
echo "PostgreSQL test server on 127.0.0.1:$PGPORT"
return 0
