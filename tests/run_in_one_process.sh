#!/usr/bin/env bash
# Runs the whole test program once in one process, shuffled with a new seed each run, so a test that
# leaves state behind for a later one shows up in some order sooner or later. The seed is printed
# first; QUILLORY_SHUFFLE_SEED=<seed> replays that order. CTest's AllTestsInOneProcess.
#   tests/run_in_one_process.sh build/tests/tests [gtest options...]
set -euo pipefail
program=$1
shift
# GoogleTest takes seeds from 1 to 99999 (0 would have it pick one from the time and not say which).
seed=${QUILLORY_SHUFFLE_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "shuffle seed $seed (replay: QUILLORY_SHUFFLE_SEED=$seed ctest -R AllTestsInOneProcess, or $program --gtest_shuffle --gtest_random_seed=$seed)"
exec "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 "$@"
