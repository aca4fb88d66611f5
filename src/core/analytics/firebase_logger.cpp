/*
 * Sends a small set of events to the analytics service, each with one parameter. Every event goes
 * through Send, which drops it while the service is not started. Clicks and videos first raise a
 * counter in the saved game, so counting goes on even when sending does not. Only FirstInApp looks
 * at whether the event was passed on.
 */
#include "core/analytics/firebase_logger.h"

#include "core/prelude.h"
#include "core/save/bounded_sum.h"
#include "core/save/player_code.h"
#include "services/analytics.h"

namespace korvane {
namespace {

using Type = FirebaseLogType;
using SubType = FirebaseLogSubType;

// False when the event was dropped.
bool Send(Type type, SubType parameter, const Value& value) {
  if (!KorvaneFirebaseLogger::isFirebaseInitialized) return false;
  services::Analytics::Get().LogEvent(EnumName(type), EnumName(parameter), value);
  return true;
}

// The store may hold any number.
int CountUp(std::string_view key) {
  // The bounded sum keeps a huge stored number from overflowing when 1 is added.
  const int count = BoundedSum(KorvaneFirebaseLogger::Load(key), 1);
  KorvaneFirebaseLogger::Save(key, count);
  return count;
}

// The counter is raised before Send decides anything. After two dropped clicks, the third one
// sends 3, so the service still learns the full count.
void Click(SubType button, std::string_view counterKey) {
  Send(Type::ButtonClick, button, CountUp(counterKey));
}

}  // namespace

RUN_WIDE(KorvaneFirebaseLogger::isFirebaseInitialized);

void KorvaneFirebaseLogger::ClickBtnChest() {
  Click(SubType::ButtonChest, "ClickBtnChest");
}

void KorvaneFirebaseLogger::ClickBtnGemTop() {
  Click(SubType::ButtonGemTop, "ClickBtnGemTop");
}

void KorvaneFirebaseLogger::ClickBtnGoldTop() {
  Click(SubType::ButtonGoldTop, "ClickBtnGoldTop");
}

void KorvaneFirebaseLogger::ClickBtnHardMode() {
  // The small first letter belongs to the key of the saved counter, here and in the hell mode
  // below. Another spelling would name a different counter.
  Click(SubType::ButtonHardMode, "clickBtnHardMode");
}

void KorvaneFirebaseLogger::ClickBtnHellMode() {
  Click(SubType::ButtonHellMode, "clickBtnHellMode");
}

void KorvaneFirebaseLogger::ClickBtnLuckyWheel() {
  Click(SubType::ButtonLuckyWheel, "ClickBtnLuckyWheel");
}

void KorvaneFirebaseLogger::ClickBtnStarterPack() {
  Click(SubType::ButtonStarterPack, "ClickBtnStarterPack");
}

void KorvaneFirebaseLogger::ClickBtnPremiumPack() {
  Click(SubType::ButtonPremiumPack, "ClickBtnPremiumPack");
}

void KorvaneFirebaseLogger::ClickBtnVipPack() {
  Click(SubType::ButtonVipPack, "ClickBtnVipPack");
}

void KorvaneFirebaseLogger::Watch20AdsPerDay() {
  constexpr int kManyVideos = 20;
  const int count = CountUp(kVideosTodayKey);
  // Videos 1 to 19 are only counted; the 20th sends 20, the 21st sends 21, and so on.
  if (count >= kManyVideos) Send(Type::DailyEvent, SubType::Watch20Ads, count);
}

void KorvaneFirebaseLogger::FinishDailyLogin7Days() {
  Send(Type::FinishEvent, SubType::FinishDailyLogin7Day, save::PlayerCode());
}

void KorvaneFirebaseLogger::FinishLevel10() {
  Send(Type::FinishEvent, SubType::FinishLevel10, save::PlayerCode());
}

// The parameter carries the level itself, where the other finish events carry the player's code or
// a time.
void KorvaneFirebaseLogger::FinishMaxLevel(int maxLevel) {
  Send(Type::FinishEvent, SubType::FinishMaxLevel, maxLevel);
}

void KorvaneFirebaseLogger::FinisthTutorial() {
  // Nothing here remembers that the event was sent, so the caller must see to it that it is called
  // once.
  Send(Type::FinishEvent, SubType::FinishTutorial, Time::Now(TimeKind::Real));
}

void KorvaneFirebaseLogger::FirstInApp(std::string_view productName) {
  // The order matters: the mark is set only after Send succeeds. A purchase made before the
  // service starts leaves the count at 0, so the next purchase can still send the event.
  if (InAppCount() == 0 && Send(Type::FinishEvent, SubType::FirstInApp, std::string(productName)))
    SetInAppCount(1);
}

void KorvaneFirebaseLogger::ThirtyMinutesPerDay(FirebaseLogSubType day) {
  Send(Type::ThirtyMinutesPerDay, day, save::PlayerCode());
}

}  // namespace korvane
