#!/usr/bin/env bash
# Configures and builds into ./build (or $VELNORA_BUILD_DIR); arguments go to the build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VELNORA_BUILD_DIR:-build}
# A new build folder is a Release build (optimised, no debug information: the fastest to
# compile); one configured before keeps its type unless CMAKE_BUILD_TYPE names another.
TYPE=${CMAKE_BUILD_TYPE:-}
if [ -z "$TYPE" ] && [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  TYPE=Release
fi
cmake -S . -B "$BUILD_DIR" -G Ninja ${TYPE:+-DCMAKE_BUILD_TYPE=$TYPE} >/dev/null
cmake --build "$BUILD_DIR" "$@"
