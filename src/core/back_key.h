// The back key as a chain of ordered rows. A scene, or a popup with a chain of its own, keeps one of these
// and asks it in every frame; the first row that holds acts, and the press is spent:
//
//   if (!backKey.Accept()) return;
//   backKey.Walk({
//       {PopupManager::IsClaimPopupActive},                                    // swallows the press
//       {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
//       {BackKey::Otherwise, [this] { Leave(); }},
//   });
//
// Once a row has acted, every chain waits, so one press is one step whichever chain runs first. A row
// without an action holds up only its own chain, which leaves the press to the popup that it yields to.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

namespace korvane {

class BackKey {
 public:
  static constexpr float kMenuLockSeconds = 0.38f;
  enum class Trigger { Held, Pressed };

  struct Row {
    std::function<bool()> holds;
    std::function<void()> action = {};
    // Written to the debug log when the row takes the key, so that a report tells where a press went.
    std::string_view line = {};
  };

  static bool Otherwise() { return true; }
  // While this holds, no chain takes the key: for what covers the whole screen, such as an advert, from a
  // layer above. Call it once, at load: static const bool held = BackKey::HoldWhile(...).
  static bool HoldWhile(std::function<bool()> isHolding);
  // Stands for several rows in one place of a chain. It looks at them at once, so it serves for one walk.
  static Row FirstOf(std::initializer_list<Row> rows);

  // A key that stays down acts again after each lock, unless only a new press counts. The lock is real time.
  explicit BackKey(float lockSeconds = kMenuLockSeconds, Trigger trigger = Trigger::Held)
      : lockSeconds(lockSeconds), trigger(trigger) {}

  bool Accept();
  // False where no row holds.
  bool Walk(std::initializer_list<Row> rows) const;

 private:
  float lockSeconds;
  Trigger trigger;
  double readyAt = 0;
};

}  // namespace korvane
