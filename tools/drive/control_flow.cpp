// The two commands that make another line depend on the game: `if` and `while`.
#include <fmt/core.h>

#include "drive/conditions.h"
#include "engine/base/math.h"

namespace drive {
namespace {

constexpr int kUsualMostRounds = 100;

std::string LineAfter(std::string_view keyword, Words& words) {
  if (!words.Accept(keyword)) throw Failure(fmt::format("expected '{}'", keyword));
  return words.Rest();
}

COMMAND("if", [](Script& script, Words& words) {
  const bool holds = Judge(script, words).holds;
  // Read before the verdict is used, so a missing `then` fails even when the condition does not
  // hold.
  const std::string line = LineAfter("then", words);
  if (holds) script.PlayLine(line);
});

COMMAND("while", [](Script& script, Words& words) {
  // Judging uses up the condition's words, so this copy stays untouched for judging them again
  // after each round.
  const Words condition = words;
  Verdict verdict = Judge(script, words);
  const int mostRounds = words.Accept("most") ? engine::RoundToInt(words.NextNumber()) : kUsualMostRounds;
  const std::string line = LineAfter("do", words);
  for (int round = 0; verdict.holds; ++round) {
    // With `most 3` the line plays up to three times; only a condition that still holds after the
    // third throws.
    if (round == mostRounds) throw Failure(fmt::format("still so after {} rounds: {}", round, verdict.found));
    script.PlayLine(line);
    Words again = condition;
    verdict = Judge(script, again);
  }
});

}  // namespace
}  // namespace drive
