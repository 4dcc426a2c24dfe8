#!/usr/bin/env bash
# Stops the throwaway PostgreSQL server of scripts/pg-start.sh and removes its folder.
PGDIR=${VELNORA_PG_DIR:-$(cat /tmp/velnora-pg.current 2>/dev/null)}
[ -n "$PGDIR" ] && [ -d "$PGDIR/data" ] || exit 0
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
RUNAS=(); [ "$(id -u)" -eq 0 ] && RUNAS=(runuser -u postgres --)
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGDIR/data" -m fast stop >/dev/null 2>&1 || true
rm -rf "$PGDIR"
[ "$(cat /tmp/velnora-pg.current 2>/dev/null)" = "$PGDIR" ] && rm -f /tmp/velnora-pg.current
exit 0
