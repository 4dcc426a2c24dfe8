#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Database tests run on SQLite, and also on PostgreSQL when a throwaway server can be
# started on loopback (always in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
bash scripts/setup.sh
bash scripts/check-format.sh
python3 scripts/check-layers.py
# CI builds what compiles fastest and still tests the optimised program.
if [ "${CI:-}" = true ]; then
  export CMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release}
fi
bash scripts/build.sh
BUILD_DIR=${VELNORA_BUILD_DIR:-build}

export QT_QPA_PLATFORM=offscreen
PG_STARTED=""
if [ -z "${VELNORA_TEST_PG:-}" ]; then
  if source scripts/pg-start.sh; then PG_STARTED=1; fi
fi
cleanup() { [ -n "$PG_STARTED" ] && bash "$ROOT/scripts/pg-stop.sh" || true; }
trap cleanup EXIT

cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 600
