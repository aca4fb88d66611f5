// The clan popup's war tab, a switch between two views. Between war weeks, and for a clan or a member who
// does not take part, it shows the intro (intro.h): the league, the season's reward, the registration. During
// a week it shows the day view (day_view.h). Everything comes from the server's last state
// (Online().clanWar.clanwarInfo), asked for whenever the tab shows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "online/state/online_state.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanWarInfo;
struct SCClanWarInfo;
class DayCollection;

// "25:01:01": the war's waits count hours, not wrapped at a day.
std::string WarCountdown(int64_t seconds);
// "3 days", or "1 day".
std::string WarDaysText(int64_t seconds);
// The server's seconds, held within an int.
int WarSeconds(int64_t seconds);

// Counts a label down in steps of a second of real time, against the device clock, and shows the final
// text once the count has passed 0.
Routine CountDownLabel(Ref<Label> label, int64_t remaining, std::function<std::string(int64_t)> show,
                       std::string finalText);

// Lights the tier's stars: "I" the middle one, "II" the outer ones, "III" all three.
void ShowTierStars(const std::vector<Ref<Object>>& stars, std::string_view tier);

class ContentWar : public Component {
 public:
  static void Describe(Schema<ContentWar>& s);

  void ShowIntro();
  void ShowDayCollection();
  void ShowInfo();
  void ButtonShowReward();
  void ButtonShowHistory();
  void ButtonShowLeaderBoard();

  // Asks again for a war that could not be asked for, of which nothing was known.
  void AskAgainIfMissing();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void OnClanWarInfo();
  void RefreshInfo();
  // Asks for the war's state, unless an ask waits.
  void AskState();
  void ShowNoClanNotice();
  Routine RefreshNextFrame();
  Routine WaitToStart(int64_t seconds);

  Ref<Object> intro;
  Ref<Object> dayCollection;
  Ref<DayCollection> dayCollectionScript;
  Ref<Object> lDontHaveClan;
  Ref<Label> lNotLoaded;
  bool missing = false;
  RoutineHandle waiting;
  BackKey backKey;
  Relogin relogin;
  // The account and the state of its war that the day's view was drawn for.
  std::string drawnFor;
  std::shared_ptr<const SCClanWarInfo> drawnState;
};

}  // namespace korvane
