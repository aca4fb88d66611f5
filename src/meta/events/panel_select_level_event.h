// The level event's part of the level-start popup: the tickets that the server keeps for the player, on the
// Start button, and the time until the next one. Play asks the server to spend a ticket, and the level loads
// once it has: the Summer level, or in the Halloween season the Halloween level, which each ship flies twice
// on each of the server's days.
#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "online/protocol/event_messages.h"

namespace korvane {

class PanelSelectLevelEvent : public Component {
 public:
  static constexpr char kLevelScene[] = "LevelEventCorona";
  // In the Halloween season, on the same tickets; each ship flies it a few times a day.
  static constexpr char kHalloweenScene[] = "LevelEventHalloween";
  static constexpr int kHalloweenFlightsADay = 2;

  // What the selected ship has left today.
  static int HalloweenFlightsLeft();

  static void Describe(Schema<PanelSelectLevelEvent>& s);

  // The last answer about the tickets; empty before the first.
  static std::shared_ptr<SCSelectLvEventInfo> Ci();
  // The Play button of the level-start popup in the event's mode.
  static void Play();

  void OnEnabled() override;
  void OnDisabled() override;

  void OnSelectLvEventInfo(std::shared_ptr<SCSelectLvEventInfo> answer);
  void OnSelectLvEventTicket(const SCSelectLvEventTicket& answer);
  Routine CountDownGainTicket();

 private:
  // Flies one of the tickets that the server has taken.
  static void FlyTakenTicket();
  void ShowCountdown(bool shown);
  // The tickets left at the server, on the Start button.
  void ShowTickets(int tickets);

  Ref<Label> lCountdown;
  Ref<Label> lGainTicket;
  Ref<Label> lStart;
  Ref<Label> lRules1;
  Ref<Label> lRules2;
  // The portrait of the boss that ends the event's level.
  Ref<Image> sBoss;
  DisposableCoroutine countDownGainTicket;
  int64_t timeRemainingGainTicket = 0;
};

}  // namespace korvane
