#!/usr/bin/env bash
# The unit tests' step (run_unit_tests) on a small test program of its own: a test that crashes first in its
# shard hides none of the shard's others, which are named and run past it, and fails the step; a thrown
# exception's message and a failed comparison's values reach the console.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

mkdir -p "$work/bin"
cat >"$work/tests.cpp" <<'TEXT'
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

TEST(Crashes, First) { std::raise(SIGSEGV); }
TEST(Throws, Message) { throw std::runtime_error("no such sprite: enemy_healer"); }
TEST(Compares, Values) {
  int kept = 3, counted = 4;
  EXPECT_EQ(kept, counted);
}
class Passes : public testing::TestWithParam<int> {};
TEST_P(Passes, Each) { EXPECT_GE(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Many, Passes, testing::Range(0, 30));
TEST(Never, DISABLED_Runs) {}
TEXT
clang++-19 -std=c++20 "$work/tests.cpp" -lgtest -lgtest_main -pthread -o "$work/bin/tests"

# expect NAME SHARDS COUNTS WORDS...: the step over SHARDS shards fails, ends with COUNTS, and what a failed step
# prints holds each of WORDS.
expect() {
  local name=$1 shards=$2 counts=$3 status=0 shown missing=()
  shift 3
  unit_test_shards=$shards run_unit_tests "$work" >"$work/step.log" 2>&1 || status=$?
  shown=$(what_failed "$work/step.log")
  for words in "$@"; do grep -qF -- "$words" <<<"$shown" || missing+=("$words"); done
  [ "$(tail -n 1 "$work/step.log")" = "$counts" ] || missing+=("$counts")
  if [ "$status" -ne 0 ] && [ ${#missing[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$name" "ended $status; not shown: ${missing[*]}" "$shown"
  fi
}

# One shard, whose first test crashes and so would hide all the others; and four, one of which it is in.
for shards in 1 4; do
  expect "a crash first in one of $shards shards" "$shards" "30 passed, 3 failed" \
    "[ RUN      ] Crashes.First" "(it ended here)" "had not run" "Many/Passes.Each/29" \
    'C++ exception with description "no such sprite: enemy_healer"' "Which is: 3" "Which is: 4"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
