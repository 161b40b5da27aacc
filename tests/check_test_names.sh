#!/usr/bin/env bash
# Fails when a test of the test program is listed with its parameter as raw bytes ("N-byte object
# <…>", GoogleTest's print of a type it cannot show) or with a bare case number for a name: every
# parameterised case is named by its INSTANTIATE_TEST_SUITE_P's name generator and printed by a
# PrintTo. CTest's TestNamesAreReadable; the offending names are listed.
#   tests/check_test_names.sh build/tests/tests
set -euo pipefail
program=$1
listing=$("$program" --gtest_list_tests)
# The listing gives "Suite." lines, then the suite's tests indented: full names are put back together.
names=$(awk '/^[^ ]/ { suite = $1; next } { sub(/^ +/, ""); print suite $0 }' <<<"$listing")
unreadable=$(grep -E -e '-byte object' -e '^[^ ]+/[0-9]+ +# GetParam\(\)' <<<"$names" || true)
if [[ -n "$unreadable" ]]; then
  echo "check_test_names: these tests are named by a number or print their parameter as bytes;"
  echo "give their INSTANTIATE_TEST_SUITE_P a name generator and their parameter type a PrintTo:"
  echo "$unreadable"
  exit 1
fi
echo "check_test_names: $(wc -l <<<"$names") test names read, all readable"
