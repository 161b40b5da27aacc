#!/usr/bin/env bash
# Runs one fuzz harness once over every file of the given folders (missing folders are skipped):
# status 0 when none crashed, hung or asked for too much memory. CTest's fuzz_replay.<harness> tests.
#   tests/fuzz/replay.sh build/fuzz/HARNESS DIR...
set -euo pipefail
harness=$1
shift
[[ -x "$harness" ]] || { echo "replay: no harness $harness (scripts/setup.sh builds build/fuzz)"; exit 1; }
files=()
for dir in "$@"; do
  [[ -d "$dir" ]] && while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$dir" -type f ! -name '*.md' -print0 | sort -z)
done
((${#files[@]})) || { echo "replay: no inputs in $*"; exit 1; }
# Files given one by one are each run once, and the harness writes nothing.
exec "$harness" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "${files[@]}"
