#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velnora on its embedded SQLite database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target velnora
exec "${VELNORA_BUILD_DIR:-build}/app/velnora" "$@"
