#!/usr/bin/env bash
# Fails when a C++ source differs from .clang-format. With no arguments every tracked source is
# checked; otherwise only the files named.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.cpp' '*.h'); fi
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/velnora-format.log; then
  grep -E '^[^ ].*: (error|warning):' /tmp/velnora-format.log | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  echo "Run: clang-format -i <file> (see .clang-format)"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
