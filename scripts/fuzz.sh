#!/usr/bin/env bash
# Runs the fuzz harnesses of build/fuzz (tests/fuzz/README.md): each for a given time, a few at a time.
#   scripts/fuzz.sh [-t SECONDS] [-j N] [HARNESS...]     (defaults: 300 seconds each, 2 at a time, all)
# New inputs that reach new code go to build/fuzz-corpus/<harness>/ (kept between runs, not committed;
# the committed seeds of tests/fuzz/corpus/<harness>/ are read, never written). Crashes, hangs and
# runaway allocations go to build/fuzz-findings/<harness>/. At the end: executions per harness, and
# status 1 when anything was found.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLORY_BUILD_DIR:-$root/build}"
seconds=300
jobs=2
while getopts "t:j:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,3p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for source in "$root"/tests/fuzz/harnesses/*.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi
for h in "${harnesses[@]}"; do
  [[ -x "$build/fuzz/$h" ]] || { echo "fuzz: no harness $build/fuzz/$h (run scripts/setup.sh)"; exit 2; }
done

logs="$build/fuzz-logs"
mkdir -p "$logs"
run_one() {
  local h=$1
  local corpus="$build/fuzz-corpus/$h" findings="$build/fuzz-findings/$h"
  mkdir -p "$corpus" "$findings"
  local seeds=("$root/tests/fuzz/corpus/$h")
  [[ -d "$root/tests/fuzz/crashes/$h" ]] && seeds+=("$root/tests/fuzz/crashes/$h")
  # A reader's refusal is quick and small: 10 s for one input or 1 GB asked at once is a finding.
  "$build/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$logs/$h.log" 2>&1 || true
}
export -f run_one
export build root seconds logs
echo "fuzz: ${#harnesses[@]} harnesses, $seconds s each, $jobs at a time; logs in $logs"
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

found=0
printf '%-16s %14s %10s  %s\n' harness executions corpus findings
for h in "${harnesses[@]}"; do
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$h.log" | grep -o '[0-9]*$' || true)
  artifacts=$(find "$build/fuzz-findings/$h" -type f | wc -l)
  problem=$(grep -m1 -o 'ERROR: [A-Za-z]*Sanitizer: [a-z-]*\|ERROR: libFuzzer: [a-z-]*\|runtime error: .*' "$logs/$h.log" || true)
  printf '%-16s %14s %10s  %s\n' "$h" "${executions:-?}" "$(find "$build/fuzz-corpus/$h" -type f | wc -l)" \
    "$( ((artifacts)) && echo "$artifacts in build/fuzz-findings/$h: $problem" || echo none)"
  ((artifacts)) && found=1
done
exit $found
