/*
 * Judges the day before when a new day starts, counts today's seconds of play, and connects the
 * analytics and push services once they are available. The streak and the seconds are kept through
 * the logger's storage, while the running count lives in timePlayLevel until it reaches its goal
 * or the game quits.
 */
#include "core/remote/firebase_remote.h"

#include "core/remote/push_topics.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "services/analytics.h"

namespace korvane {
namespace {

using Logger = KorvaneFirebaseLogger;

constexpr std::string_view kSecondsKey = "timePlayLevel";
constexpr std::string_view kStreakKey = "CountDay";
constexpr int kSecondsForADay = 1800;
// A negative streak is final: JudgeYesterday returns before adding a day, and OnCreated starts no
// count.
constexpr int kStreakOver = -1;
constexpr int kFirstMilestone = 3;
constexpr int kLastMilestone = 7;

// A fresh install has no yesterday to judge.
bool IsNewDay() {
  return CacheGame::GetLastDayOpenGame() != 0 && CacheGame::IsNewDay();
}

// Moves the streak on, and gives the milestone that it reached.
std::optional<FirebaseLogSubType> JudgeYesterday() {
  if (Logger::Load(kSecondsKey) < kSecondsForADay) Logger::Save(kStreakKey, kStreakOver);
  const int days = Logger::Load(kStreakKey);
  if (days < 0) return std::nullopt;
  // The streak is judged by its value before this step: 3 is stored as 4 and reports Day3, and 7
  // is stored as -1 and reports Day7.
  Logger::Save(kStreakKey, days == kLastMilestone ? kStreakOver : BoundedSum(days, 1));
  Logger::Save(kSecondsKey, 0);
  if (days == kFirstMilestone) return FirebaseLogSubType::Day3;
  if (days == kLastMilestone) return FirebaseLogSubType::Day7;
  return std::nullopt;
}

FireBaseRemote::TokenSender& TheTokenSender() {
  // A static inside the function exists by the first call, even when SendTokenWith runs while
  // other files' globals are still being set up.
  static FireBaseRemote::TokenSender send = nullptr;
  return send;
}

}  // namespace

REGISTER_COMPONENT(FireBaseRemote);

void FireBaseRemote::OnCreated() {
  PersistentSingleton::OnCreated();
  if (!IsInstance()) return;
  if (IsNewDay()) {
    Logger::Save(Logger::kVideosTodayKey, 0);
    milestone = JudgeYesterday();
  }
  // This must follow the judgement, which clears the seconds that the routine loads and may end
  // the streak.
  if (Logger::Load(kStreakKey) >= 0) StartRoutine(CountPlayTime());

  services::Analytics::Get().CheckDependencies([self = Ref<FireBaseRemote>(this)](int status) {
    Log::Debug("The analytics service's status is {}", status);
    if (self && status == services::Analytics::kAvailable) self->InitializeFirebase();
  });
}

bool FireBaseRemote::SendTokenWith(TokenSender send) {
  TheTokenSender() = send;
  return true;
}

void FireBaseRemote::OnApplicationQuit() {
  // Keeps an unfinished count: after 900 seconds, the next start on the same day goes on from 900.
  Logger::Save(kSecondsKey, timePlayLevel);
}

void FireBaseRemote::InitializeFirebase() {
  Logger::isFirebaseInitialized = true;
  if (milestone) Logger::ThirtyMinutesPerDay(*milestone);
  // The handler is set before Initialize connects the push service, so that an early token finds
  // it.
  KSDK::Notification::OnTokenReceived = [self = Ref<FireBaseRemote>(this)](const std::string& token) {
    if (self && TheTokenSender()) self->StartRoutine(TheTokenSender()(token));
  };
  KSDK::Notification::Initialize();
}

Routine FireBaseRemote::CountPlayTime() {
  timePlayLevel = Logger::Load(kSecondsKey);
  while (timePlayLevel < kSecondsForADay) {
    co_await RealSeconds(1);
    ++timePlayLevel;
  }
  Logger::Save(kSecondsKey, timePlayLevel);
}

}  // namespace korvane
