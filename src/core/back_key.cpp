/*
 * Decides whether the back key counts in this frame and which row of a chain answers it. Accept
 * sets the chain's own lock, and Walk copies that lock to all chains once a row acts, so Walk must
 * follow an Accept that returned true.
 */
#include "core/back_key.h"

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/input/input.h"

namespace korvane {
namespace {

double everyChainReadyAt = 0;
RUN_WIDE(everyChainReadyAt);

std::vector<std::function<bool()>>& Holders() {
  static std::vector<std::function<bool()>> holders;
  return holders;
}

}  // namespace

bool BackKey::HoldWhile(std::function<bool()> isHolding) {
  Holders().push_back(std::move(isHolding));
  return true;
}

bool BackKey::Accept() {
  if (std::ranges::any_of(Holders(), [](const auto& isHolding) { return isHolding(); })) return false;
  const bool isDown = trigger == Trigger::Held ? Input::BackHeld() : Input::BackPressed();
  const double now = Time::Now(TimeKind::Real);
  // The later of the two locks counts. After a press at 10.0 with a lock of 0.38, the key works
  // again from about 10.38.
  if (!isDown || now + Time::kTolerance < std::max(readyAt, everyChainReadyAt)) return false;
  readyAt = now + lockSeconds;
  return true;
}

BackKey::Row BackKey::FirstOf(std::initializer_list<Row> rows) {
  const auto row = std::ranges::find_if(rows, [](const Row& candidate) { return candidate.holds(); });
  return row != rows.end() ? *row : Row{[] { return false; }};
}

bool BackKey::Walk(std::initializer_list<Row> rows) const {
  const Row row = FirstOf(rows);
  // This asks the chosen row a second time, so its condition must have no side effects.
  if (!row.holds()) return false;
  if (!row.line.empty()) Log::Debug("{}", row.line);
  if (row.action) {
    everyChainReadyAt = readyAt;
    row.action();
  }
  return true;
}

}  // namespace korvane
