#include "drive/monkey.h"

#include <fmt/core.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/server_clock.h"
#include "core/save/wallet.h"
#include "core/scene_names.h"
#include "drive/copies.h"
#include "drive/hostile_server.h"
#include "drive/monkey_watch.h"
#include "drive/selector.h"
#include "engine/base/folders.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/time/calendar.h"
#include "engine/ui/screen_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/fight/main_scene.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/social.h"
#include "services/store.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace engine;
using Control = ScreenReader::Tappable;

// After this long in one scene the monkey wants out, and it has so many actions to get there.
constexpr double kLongestStaySeconds = 180;
constexpr int kActionsToLeave = 1500;
// How much it then prefers a control that has led to another scene before.
constexpr float kPullOfAnExit = 50;
// Of its time, so that the menus get the rest.
constexpr double kShareOfFlying = 0.6;
constexpr size_t kActionsRemembered = 14;
constexpr int kFramesToTakeOff = 4;
constexpr int kSecondFinger = 2;
// How far a notch of the wheel moves a list that does not snap.
constexpr float kNotchLength = 120;
// The server's tricks draw from a stream of their own, so that they do not follow the taps.
constexpr uint64_t kHostileSeedOffset = 7'000'003;
// What a copy of the saved game holds over the saved game as it stands: nothing, or a save's values.
constexpr const char* kCopyOfOtherClaims = "taken_copy";
constexpr const char* kCopies[] = {"", kCopyOfOtherClaims, "evolving_copy", "spent_copy"};
// Longer than the currency bar takes to count to a new total.
constexpr float kLongestCountSeconds = 3;
// Longer than what a tap begins takes to end by itself: the store's payment, a spin of the lucky wheel.
constexpr float kSettlingSeconds = 10;
// Of the game's time, that the game awaits answers: each action ends by its answer or fails at its own
// limit, and the game's clock waits for the server's answers however busy the machine, so a wait past a few
// of those limits is a fault, which names what it awaited.
constexpr float kLongestAnswerSeconds = 3 * korvane::Online::kAnswerSeconds;
// Of the wall's time, that a monkey of the crowd waits for the others to hold still, and that one holds for
// another at most: the others are processes of their own, which a busy machine runs as it will. Past it the
// return is not judged, and nothing fails.
constexpr auto kLongestHold = std::chrono::seconds(60);
// Of the wall's time, that a restart of the crowd's server takes at most, and the file that counts them.
constexpr auto kLongestRestart = 2 * support::LocalServer::kLongestAnswer;
constexpr const char* kServerStarts = "server.starts";
// What the server's copy of the saved game keeps beside the purse, that the game holds as the copy at its
// sequence: tickets and items, the events' items and claims, the chests and gifts claimed, the ships, drones
// and wings owned, and the ids of what was paid, granted or marked. No daily counter or timer, which a new
// day or the device's clock moves in the game alone.
constexpr const char* kFiguresKept[] = {
    "spinTickets",
    "numberItemLife",
    "numberItemPowerUp",
    "numberItemEmp",
    "eventResource_2_2020",
    "item_Accumulated_Daily_2_2020",
    "item_Accumulated_OneTime_2_2020",
    "claim_Accumulated_2_2020",
    "exchange_times_2_2020",
    "rankRewardsClaim_12_2019",
    "rotateEventResource",
    "rotateEventClaims",
    "starsChestNormal",
    "starsChestHard",
    "starsChestHell",
    "isClaimWelcomeGift",
    "alreadyClaimFirstGiftEngines",
    "listAirCraft",
    "listWing",
    "listWingman",
    "purchasesSettled",
    "lettersClaimed",
    "ordersGranted",
    "claimsMarked",
    "cardsTaken",
    "noticesPaid",
};
// The figure of the claims marked, which the game holds before the server does.
constexpr std::string_view kMarksAhead = "claimsMarked";
// How far a player sets his device's clock back or forward between two starts.
constexpr int kMostClockHours = 72;
// The test social network's accounts that the monkeys sign in to: one of each monkey's name, and a second one
// for a monkey alone, so that each may sign in to another's account, or to its own on another device.
constexpr const char* kSocialPassword = "monkey-pass";
constexpr char kSocialSheet[] = "social_login/inputName";
// Controls that open the social login sheet where one shows, and then the ways to one from home.
constexpr const char* kSocialLogins[] = {"profile/buttonFacebook", "buttonLoginFacebook",
                                         "popupCommunity/sShareFB", "B_Community", "btnMore"};

// Whether a saved amount is below another; one that is not a whole number is below none.
bool IsLess(const std::string& amount, const std::string& than) {
  const std::optional<int64_t> value = engine::ParseInt64(amount);
  const std::optional<int64_t> other = engine::ParseInt64(than);
  return value && other && *value < *other;
}

// What the battle has picked up and not yet paid into the saved game.
int UnpaidGold() {
  const Ref<korvane::MainScene> battle = korvane::MainScene::Instance();
  return battle ? battle->settlement.UnpaidGold() : 0;
}

// The purse's counters, of the menus' currency bar and of the battle, that do not show what the saved game
// holds (with the battle's unpaid gold), with what they show.

std::vector<std::string> PurseMisshown() {
  using korvane::BuyType;
  using korvane::Wallet;
  const std::pair<const char*, int64_t> counters[] = {
      {"@PanelCoinGem/lNumCoinTop", Wallet::Balance(BuyType::Gold)},
      {"@PanelCoinGem/lNumGemTop", Wallet::Balance(BuyType::Gem)},
      {"@PanelCoinGem/lNumEnergyTop", Wallet::Balance(BuyType::Energy)},
      {"objectUICampaign/Gold/lnumCoin", int64_t{Wallet::Balance(BuyType::Gold)} + UnpaidGold()},
      {"objectUICampaign/Gems/lnumGem", Wallet::Balance(BuyType::Gem)},
  };
  std::vector<std::string> off;
  for (const auto& [counter, held] : counters) {
    const std::optional<std::string> text = TextOf(counter);
    if (!text) continue;
    std::string digits = *text;
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    if (digits != std::to_string(held))
      off.push_back(fmt::format("{} shows \"{}\" of {}", counter, *text, held));
  }
  return off;
}

// Monkeys that play at once share a server, and leave their codes in a folder for the others to type.
struct Crowd {
  support::LocalServer& server;
  std::string folder;
};

class Monkey {
 public:
  Monkey(const MonkeyOptions& monkey, const SessionOptions& options, const Crowd* crowd = nullptr)
      : options(monkey),
        crowd(crowd),
        session(options),
        dice(options.seed),
        hostile(options.seed + kHostileSeedOffset) {}

  void Play(const std::string& save, Outcome& outcome) {
    if (save != MonkeyOptions::kNewGame) session.ApplySave(NamedSave(save));
    if (crowd) {
      session.ShareServer(crowd->server);
    } else if (options.online || options.hostile) {
      session.Server();
    }
    if (options.hostile) hostile.Intercept();
    session.stepGame = [this](Run& game) {
      game.Step();
      WatchTheDayGoOn();
    };
    try {
      session.Start();
      // Time does not run out on a monkey that may be trapped.
      while ((Played() < options.minutes * 60 || WantsOut()) && outcome.failures.empty()) {
        TakeTurn();
        outcome.TakeFaults();
        for (const std::string& flaw : session.wording.TakeFlaws())
          outcome.failures.push_back("shown: " + flaw);
      }
    } catch (const Failure& failure) {
      outcome.failures.emplace_back(failure.what());
    }
    if (!outcome.failures.empty()) outcome.failures.push_back("after\n    " + Join(lastActions, "\n    "));
    if (!outcome.failures.empty() && options.hostile)
      outcome.failures.push_back("while\n    " + Join(hostile.LastTricks(), "\n    "));
    fmt::print(
        "{}: {} taps, {} copies, {} sign-ins ({} to another account), {} returns judged, {} server restarts "
        "({} ways back judged, {} as a result opened), {} days turned, the longest wait for answers {:.1f} "
        "s, {} "
        "kinds of control in {}{}\n",
        outcome.name, taps, copies, signIns, accountsTaken, returnsJudged, serverRestarts, waysBackJudged,
        resultDrops, daysTurned, longestWait, timesTapped.size(), watch.Tour(),
        options.hostile ? "; " + hostile.Tally() : "");
  }

 private:
  struct Action {
    void (Monkey::*take)();
    float weight;
    // While it wants out. Nothing that a trapped player should not have to do counts here.
    float weightToLeave;
  };

  double Played() const { return playedBeforeThisStart + Time::Now(TimeKind::Real); }
  bool Chance(float probability) { return dice.Value() < probability; }
  Vec2 AnyPoint() { return {dice.Range(-360.f, 360.f), dice.Range(-640.f, 640.f)}; }
  bool WantsOut() const { return Played() - enteredAt > kLongestStaySeconds; }

  size_t Draw(const std::vector<float>& weights) {
    float roll = dice.Value() * std::accumulate(weights.begin(), weights.end(), 0.f);
    size_t drawn = 0;
    while (drawn + 1 < weights.size() && (roll -= weights[drawn]) >= 0)
      ++drawn;
    return drawn;
  }

  void Note(const std::string& action) {
    lastActions.push_back(fmt::format("{:.1f} s, {}: {}", Played(), Scenes::Current(), action));
    if (options.trace) fmt::print("  {}{}\n", crowd ? session.options.player + " " : "", lastActions.back());
    if (lastActions.size() > kActionsRemembered) lastActions.erase(lastActions.begin());
  }

  void TakeTurn() {
    const bool owesFlying = flown < Played() * kShareOfFlying;
    if (!Chance(owesFlying ? 0.6f : 0.1f) || !Fly()) Act();
    // Mostly a person's pace, sometimes faster than any popup opens, sometimes a look around.
    const float longestPauses[] = {0.05f, 0.7f, 5};
    session.Wait(dice.Range(0.f, longestPauses[Draw({25, 70, 5})]));
    // A push is handled in a frame of a running game, whose end saves what it did: none comes to a game that
    // is closing, and a kill at the next turn finds it saved, as it would any frame's work.
    if (options.hostile && !Run::WantsToQuit() && hostile.PushNow()) session.Step();
    watch.Inspect();
    CheckThePurse();
    WatchTheDay();
    if (crowd) ShareCode();
    if (crowd) HoldForOthers();
    JudgeTheWayBack();
    if (session.IsOnline() && TapPointOf(kSocialSheet) && Chance(0.3f)) SignIn();
    if (Run::WantsToQuit()) Restart();
    CheckTheWayOut();
    NoteWhereListsStand();
  }

  void Act() {
    // clang-format off
    static constexpr Action kActions[] = {
        {&Monkey::TapControl, 74, 70},
        {&Monkey::TapTwoAtOnce, 3, 0},
        {&Monkey::TapAnywhere, 5, 5},
        {&Monkey::Drag, 7, 3},
        {&Monkey::TurnWheel, 3, 8},
        {&Monkey::GoBack, 7, 20},
        {&Monkey::Type, 1, 0},
        {&Monkey::LookAway, 0.7f, 0},
        {&Monkey::LetTimePass, 0.25f, 0},
        {&Monkey::TurnTheDay, 0.15f, 0},
        {&Monkey::Restart, 0.15f, 0},
        {&Monkey::TripServer, 0.2f, 0},
        {&Monkey::TakeCopy, 1, 0},
        {&Monkey::ForceThePurse, 0.3f, 0},
        {&Monkey::SignIn, 0.5f, 0},
    };
    // clang-format on
    std::vector<float> weights;
    for (const Action& action : kActions)
      weights.push_back(WantsOut() ? action.weightToLeave : action.weight);
    (this->*kActions[Draw(weights)].take)();
  }

  // A restart, and the start-up that follows it, change the scene by themselves: what was tapped then is no
  // way out, and learning it would pull a trapped monkey back to it for good.
  void CheckTheWayOut() {
    if (scene != Scenes::Current()) {
      const bool isLeftByATap =
          !lastTapped.empty() && !IsStartUp(scene) && KindOf(scene) != KindOf(Scenes::Current());
      if (isLeftByATap) {
        exits.insert(lastTapped);
        // A way out often takes two taps, such as a level and then its start button.
        if (!tappedBefore.empty()) exits.insert(tappedBefore);
      }
      EnterScene();
    }
    if (!WantsOut() || ++actionsToLeave < kActionsToLeave) return;
    std::vector<std::string> names;
    for (const Control& control : ScreenReader::Tappables())
      names.push_back(control.object->Path());
    throw Failure(fmt::format("this screen cannot be left by {}; the ways out that it knows are {}",
                              Join(names, ", "), Join({exits.begin(), exits.end()}, ", ")));
  }

  // Where each list stood when it first showed in this scene, before any finger moved it.
  void NoteWhereListsStand() {
    for (const Control& control : ScreenReader::Tappables())
      if (const auto view = control.object->GetComponent<ScrollView>())
        entryOffsets.try_emplace(control.object->Path(), view->Offset());
  }

  static bool IsStartUp(std::string_view name) {
    return name == korvane::SceneNames::kLoadStart || name == korvane::SceneNames::kInit;
  }

  void EnterScene() {
    scene = Scenes::Current();
    enteredAt = Played();
    actionsToLeave = 0;
    entryOffsets.clear();
  }

  float AppealOf(const std::string& kind) const {
    const auto known = timesTapped.find(kind);
    const float novelty = 1.f / (1 + (known == timesTapped.end() ? 0 : known->second));
    return WantsOut() && exits.contains(kind) ? novelty * kPullOfAnExit : novelty;
  }

  // The kinds of control that have been tapped least are the likeliest, and a long list counts for a few.
  Vec2 ChooseControl(std::string_view how) {
    const std::vector<Control> controls = ScreenReader::Tappables();
    if (controls.empty()) return AnyPoint();
    std::vector<std::string> kinds;
    for (const Control& control : controls)
      kinds.push_back(KindOf(control.object->Path()));
    std::vector<float> weights;
    for (const std::string& kind : kinds)
      weights.push_back(AppealOf(kind) / std::sqrt(static_cast<float>(std::ranges::count(kinds, kind))));
    const size_t chosen = Draw(weights);
    tappedBefore = std::exchange(lastTapped, kinds[chosen]);
    ++timesTapped[lastTapped];
    Note(fmt::format("{} {}", how, controls[chosen].object->Path()));
    return controls[chosen].point;
  }

  // Until the game awaits no answer: throws Failure, naming the requests still awaited, past the limit.
  void AwaitAnswers(const std::string& when) {
    const auto& net = korvane::NetManager::Instance();
    const double since = Played();
    const bool isAnswered = session.WaitUntil([&net] { return !net.IsWaitingAny(); }, kLongestAnswerSeconds);
    longestWait = std::max(longestWait, Played() - since);
    if (isAnswered) return;
    throw Failure(fmt::format("{}, the game still awaited the answers to {} after {:.0f} s", when,
                              Join(net.Awaited(), ", "), kLongestAnswerSeconds));
  }

  void Tap(Vec2 point) {
    ++taps;
    session.Tap(point);
  }

  void TapControl() {
    const Vec2 point = ChooseControl("tap");
    Tap(point);
    if (!Chance(0.12f)) return;
    const int more = Chance(0.7f) ? 1 : dice.Range(2, 12);
    Note(fmt::format("and {} more there", more));
    for (int i = 0; i < more; ++i)
      Tap(point);
  }

  void TapTwoAtOnce() {
    const Vec2 held = ChooseControl("hold");
    InputFeed::FingerDown(kSecondFinger, held);
    if (Chance(0.5f)) {
      Tap(ChooseControl("meanwhile tap"));
    } else {
      GoBack();
    }
    InputFeed::FingerUp(kSecondFinger, held);
    session.Step();
  }

  void TapAnywhere() {
    const Vec2 point = AnyPoint();
    Note(fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
    Tap(point);
  }

  void Drag() {
    const Vec2 from = AnyPoint();
    const Vec2 by = AnyPoint() - from;
    Note(fmt::format("drag {:.0f},{:.0f} {:.0f} {:.0f}", from.x, from.y, by.x, by.y));
    session.Drag(from, by, dice.Range(0.05f, 0.6f));
  }

  // The list in front, by a little or to one of its ends.
  void TurnWheel() {
    Vec2 point = AnyPoint();
    Ref<ScrollView> view;
    std::string path;
    for (const Control& control : ScreenReader::Tappables()) {
      if (!control.object->GetComponent<ScrollView>()) continue;
      point = control.point;
      view = control.object->GetComponent<ScrollView>();
      path = control.object->Path();
    }
    float notches = dice.Range(-8.f, 8.f) * (Chance(0.4f) ? 200 : 1);
    const auto entry = entryOffsets.find(path);
    if (view && entry != entryOffsets.end()) {
      // A way out is likelier where the list stood when the screen opened, as on a map that opens at the
      // level to play: one looking for the way out turns back towards it, and not past it, or a long map
      // would throw it from one end to the other for good.
      const float distance = view->Offset() - entry->second;
      if (WantsOut() && std::abs(distance) > 1)
        notches = std::copysign(std::min(std::abs(notches), std::abs(distance) / kNotchLength), distance);
    }
    Note(fmt::format("wheel {:.0f},{:.0f} {:.1f}", point.x, point.y, notches));
    InputFeed::Wheel(point, notches);
    session.Step();
  }

  void GoBack() {
    Note("back");
    session.PressBack();
  }

  void Type() {
    static constexpr const char* kTexts[] = {"Ace\n",       "\b\b\b\b",       "-1",
                                             "99999999999", "[ff0000]%{x}{}", "ñ€語"};
    const std::vector<std::string> codes = OthersCodes();
    if (!codes.empty() && Chance(0.6f)) {
      const std::string& code = codes[dice.Range(0, static_cast<int>(codes.size()))];
      Note("type the code " + code);
      InputFeed::Type(code);
    } else {
      Note("type");
      InputFeed::Type(kTexts[dice.Range(0, static_cast<int>(std::size(kTexts)))]);
    }
    session.Step();
  }

  void ShareCode() {
    const std::string code = korvane::CachePvp::Code();
    if (code.empty() || code == sharedCode) return;
    sharedCode = code;
    std::ofstream(fmt::format("{}/{}.code", crowd->folder, session.options.player)) << code;
  }

  std::vector<std::string> OthersCodes() const {
    std::vector<std::string> codes;
    if (!crowd) return codes;
    for (const std::string& name : ListFiles(crowd->folder, ".code")) {
      const std::string code = ReadFile(fmt::format("{}/{}.code", crowd->folder, name)).value_or("");
      if (name != session.options.player && !code.empty()) codes.push_back(code);
    }
    return codes;
  }

  void LookAway() {
    Note("focus off and on");
    session.Game().SetPaused(true);
    session.Game().SetPaused(false);
  }

  void LetTimePass() {
    const int hours = dice.Range(1, 60);
    Note(fmt::format("calendar {} hours", hours));
    Calendar::Move(TimeSpan::FromHours(hours));
    session.SyncServerCalendar();
  }

  // The clocks of game and server go to a few seconds before the server's next midnight, and the game learns
  // the server's time at a login again: the day then turns while it plays, as a player's does past midnight.
  // Half of the time a game alone loses its connection again just as the day has turned, so that the login
  // that follows names the server's whole second, which may stand before midnight by a fraction.
  void TurnTheDay() {
    const DateTime reached = korvane::ServerClock::Reached();
    const float before = dice.Range(2.f, 30.f);
    TimeSpan by = reached.Date().AddDays(1) - reached - TimeSpan::FromSeconds(before);
    if (by < TimeSpan()) by = by + TimeSpan::FromDays(1);
    Note(fmt::format("the day turns in {:.1f} s", before));
    ++daysTurned;
    Calendar::Move(by);
    session.SyncServerCalendar();
    if (!session.IsOnline() || options.hostile || (crowd && !HoldOthers("the day turns unseen by a login")))
      return;
    const HeldStill holding{crowd ? this : nullptr};
    RestartTheServer();
    if (crowd || !Settle("logging in before midnight") || Chance(0.5f)) return;
    const int day = korvane::ServerClock::Today();
    session.WaitUntil([day] { return korvane::ServerClock::Today() != day; }, before + kSettlingSeconds);
    session.Wait(dice.Range(0.f, 1.f));
    Note("the day has turned: server restart");
    RestartTheServer();
  }

  // After each frame: the server's day as the game counts it, from its last login on by its own time, never
  // turns back where the server's clock follows the game's and the device's has not been set back. A day that
  // turned back and then again, within one wait for a login, begins its resets and pays its gifts twice.
  void WatchTheDayGoOn() {
    const int today = korvane::ServerClock::Today();
    if (!crowd && !options.hostile && today < dayReached)
      throw Failure(fmt::format("the server's day turned back from {} to {}", dayReached, today));
    dayReached = std::max(dayReached, today);
  }

  // The home screen begins a day that turns while it stands, within a few seconds: a day begun only at the
  // next start keeps the day before's.
  void WatchTheDay() {
    const int today = korvane::ServerClock::Today();
    if (Scenes::Current() != korvane::SceneNames::kHome || !korvane::CacheGame::IsNewDay()) {
      dayOwedSince = -1;
    } else if (dayOwedSince < 0) {
      dayOwedSince = Played();
    } else if (Played() - dayOwedSince > kLongestCountSeconds) {
      throw Failure(fmt::format("the home screen stood {:.1f} s on the server's day {}, not begun",
                                Played() - dayOwedSince, today));
    }
  }

  // Half of the time the game is killed rather than closed, and now and then the device's clock is set back
  // or forward while it is down; a server of its own keeps its own clock. A killed game pays nothing as it
  // goes, as a closed one may (a spin under way), and its next start finds what it held; a closed one's finds
  // no less of anything, since closing takes nothing.
  void Restart() {
    const bool isKilled = session.IsStarted() && Chance(0.5f);
    const int clockHours = Chance(0.3f) ? dice.Range(-kMostClockHours, kMostClockHours + 1) : 0;
    Note(fmt::format("restart{}{}", isKilled ? " killed" : "",
                     clockHours != 0 ? fmt::format(", the device's clock {:+} hours", clockHours) : ""));
    playedBeforeThisStart = Played();
    std::map<std::string, std::string> held = Spendables();
    // Where another device of the crowd plays this account, its return is judged against the server's copy,
    // with the others held still so that only this game changes that copy meanwhile.
    const bool judgesReturn = session.IsOnline() && !korvane::CachePvp::Code().empty() &&
                              std::ranges::count(OthersCodes(), korvane::CachePvp::Code()) > 0 &&
                              HoldOthers("the return is not judged");
    const HeldStill holding{judgesReturn ? this : nullptr};
    if (isKilled) session.Game().Kill();
    if (clockHours != 0) session.SetDeviceClock(TimeSpan::FromHours(clockHours));
    // With no time of the server's yet, the server's day is the device's.
    if (clockHours < 0) dayReached = 0;
    session.Start();
    std::vector<std::string> changed;
    for (const auto& [name, amount] : Spendables()) {
      const bool isWrong = isKilled ? amount != held[name] : IsLess(amount, held[name]);
      if (isWrong) changed.push_back(fmt::format("{} {} of {}", name, amount, held[name]));
    }
    if (!changed.empty())
      throw Failure(
          fmt::format("the start after the {} found {}", isKilled ? "kill" : "close", Join(changed, ", ")));
    if (judgesReturn) JudgeTheReturn(held);
    lastTapped.clear();
    tappedBefore.clear();
    EnterScene();
  }

  // The first device of an account that another has played since comes back: its login takes the server's
  // copy, which is newer, or keeps its own and uploads it. Once that has settled, the game and the server's
  // copy agree on their figures (the purse, and what else the copy keeps) where they stand at one sequence;
  // a game past the server's holds the server's copy, forced on a refused upload, or kept its own, with
  // changes not yet uploaded, and holds no less than it held; none stays behind the server's copy.
  void JudgeTheReturn(const std::map<std::string, std::string>& held) {
    if (!Settle("back")) return;
    const std::string code = korvane::CachePvp::Code();
    const StoredCopy stored = ReadStoredCopy(code);
    ++returnsJudged;
    const int64_t own = korvane::CachePvp::sequence();
    if (own < stored.sequence) {
      throw Failure(
          fmt::format("back to the account {} that another device played, the game stays at the "
                      "sequence {}, behind the server's copy at {}",
                      code, own, stored.sequence));
    }
    // An upload that the server refuses, as it lacks another device's charge that its purse cannot pay, is
    // answered with the server's copy at the upload's sequence: the game then holds that copy.
    if (stored.IsHeld()) {
      return Note(
          fmt::format("back: at {}, the server's copy at {} holds its figures", own, stored.sequence));
    }
    if (own == stored.sequence && !HoldsCopyUnheard()) {
      throw Failure(
          fmt::format("back to the account {} that another device played, at the server's sequence {} the "
                      "game holds {}",
                      code, own, Join(stored.Differences(), ", ")));
    }
    Note(fmt::format("back: the game keeps its own, at {} {} the server's {}", own,
                     own == stored.sequence ? "with a copy that the server never held, at" : "past",
                     stored.sequence));
    std::vector<std::string> fewer;
    for (const auto& [name, amount] : Spendables()) {
      if (name != "energy" && IsLess(amount, held.at(name)))
        fewer.push_back(fmt::format("{} {} of {}", name, amount, held.at(name)));
    }
    if (!fewer.empty())
      throw Failure(
          fmt::format("back to the account {}, the game kept its own and holds {}", code, Join(fewer, ", ")));
    JudgeAnUpload(fmt::format("back to the account {}, the game kept its own and", code));
  }

  // The copies that the monkey hands the game come from no server: until its next upload, which raises its
  // sequence, the game holds at the server's sequence figures that the server never held.
  bool HoldsCopyUnheard() const { return copiedAt == korvane::CachePvp::sequence(); }

  // An upload now settles which copy stands: the server stores it, or refuses it and answers with its own
  // copy, and either way the two then hold one set of figures.
  void JudgeAnUpload(std::string_view what) {
    auto& net = korvane::NetManager::Instance();
    bool isUploaded = false;
    net.onRequest = [&isUploaded](const korvane::CSMessage& request) {
      isUploaded |= request.event == "update_player";
    };
    korvane::PvpUtil::SendUpdatePlayer(korvane::PvpUtil::WHY_OTHER);
    net.onRequest = nullptr;
    if (!isUploaded) return Note("its upload cannot go now: judged no further");
    if (!Settle("after its upload")) return;
    const StoredCopy stored = ReadStoredCopy(korvane::CachePvp::Code());
    Note(fmt::format("uploaded at {}: the server's copy stands at {}", korvane::CachePvp::sequence(),
                     stored.sequence));
    if (!stored.IsHeld()) {
      throw Failure(fmt::format("{} after its upload, where the server's copy stands at {}, holds {}", what,
                                stored.sequence, Join(stored.Differences(), ", ")));
    }
  }

  // The server's copy of an account, as far as the game can be judged against it: the purse, and beside it
  // what the saved game holds that the copy keeps (kFiguresKept).
  struct StoredCopy {
    int64_t sequence = 0;
    std::map<std::string, std::string> figures;

    // What the game holds, in the same terms.
    static std::map<std::string, std::string> Held() {
      std::map<std::string, std::string> figures = {
          {"gold", std::to_string(korvane::Wallet::Balance(korvane::BuyType::Gold))},
          {"gems", std::to_string(korvane::Wallet::Balance(korvane::BuyType::Gem))}};
      TakeFigures(ParseJson(korvane::PlayerDataUtil::GetPlayerProfileData().ToString()), figures);
      return figures;
    }
    static void TakeFigures(const std::optional<Value>& profile,
                            std::map<std::string, std::string>& figures) {
      for (const char* name : kFiguresKept)
        figures[name] = profile && profile->IsMap() ? WriteJson((*profile)[name]) : "none";
    }
    // Where the game holds other figures, each with the copy's, or nothing. A claim is marked as its popup
    // shows and reaches the server with its pay: the game may hold marks that the copy lacks, but none less,
    // but for the copy's oldest, which the game's list, full, let go for as many newer ones.
    std::vector<std::string> Differences() const {
      std::vector<std::string> differences;
      for (const auto& [name, held] : Held()) {
        const auto stored = figures.find(name);
        if (stored != figures.end() && name == kMarksAhead && HoldsAll(held, stored->second)) continue;
        if (stored == figures.end() || stored->second != held)
          differences.push_back(fmt::format("{} {} of the server's {}", name, held,
                                            stored == figures.end() ? "none" : stored->second));
      }
      return differences;
    }
    bool IsHeld() const { return Differences().empty(); }

    // Whether a list of ids, as JSON, holds every id of another, but for as many of the other's first as it
    // holds ids that the other lacks.
    static bool HoldsAll(const std::string& list, const std::string& of) {
      const std::optional<Value> ids = ParseJson(list);
      const std::optional<Value> others = ParseJson(of);
      if (!ids || !others || !ids->IsList() || !others->IsList()) return list == of;
      const auto isIn = [](const Value& id, const Value::List& in) { return std::ranges::count(in, id) > 0; };
      const auto newer =
          std::ranges::count_if(ids->Items(), [&](const Value& id) { return !isIn(id, others->Items()); });
      const Value::List& theirs = others->Items();
      for (size_t at = 0; at < theirs.size(); ++at) {
        if (!isIn(theirs[at], ids->Items()) && std::cmp_greater_equal(at, newer)) return false;
      }
      return true;
    }
  };

  StoredCopy ReadStoredCopy(const std::string& code) {
    const std::optional<Value> stored = ParseJson(session.Server().Operator({"account", code}));
    if (!stored || !stored->IsMap() || !(*stored)["sequence"].IsInt())
      throw Failure(fmt::format("the server knows no account {} that the game came back to", code));
    const Value& player = (*stored)["player"];
    const auto count = [&player](std::string_view field) {
      return std::to_string(player[field].IsInt() ? player[field].AsInt() : 0);
    };
    StoredCopy copy{(*stored)["sequence"].AsInt(), {{"gold", count("gold")}, {"gems", count("diamond")}}};
    StoredCopy::TakeFigures(ParseJson(player["data"].IsText() ? player["data"].AsText() : ""), copy.figures);
    return copy;
  }

  // Until the game is logged in and awaits nothing, what one answer begins (the upload of a copy taken) a
  // frame after it included: false, with a note of what it awaited, past the limit.
  bool Settle(std::string_view when) {
    const auto& net = korvane::NetManager::Instance();
    const auto isSettled = [&net] {
      return net.IsOnline() && !net.IsWaitingAny() && korvane::CachePvp::takenCopyUnsent() == 0;
    };
    for (int settling = 0; settling < 2; ++settling) {
      const double since = Played();
      const bool isDone = session.WaitUntil(isSettled, kLongestAnswerSeconds);
      longestWait = std::max(longestWait, Played() - since);
      if (!isDone) {
        Note(fmt::format("{}, not settled in {:.0f} s ({}online, awaiting {}): not judged", when,
                         kLongestAnswerSeconds, net.IsOnline() ? "" : "not ", Join(net.Awaited(), ", ")));
        return false;
      }
      session.Wait(0.5f);
    }
    return true;
  }

  // The crowd's files of one monkey: its code, that it wants the others still (hold), that it holds still for
  // another (held), and that it has ended (done).
  std::string CrowdFile(const std::string& player, std::string_view kind) const {
    return fmt::format("{}/{}.{}", crowd->folder, player, kind);
  }

  // Asks the others of the crowd to hold still, each at the end of its turn, where the server has handled all
  // that it sent: false where they did not within the limit, or where one asked first whose name comes
  // before, for which this one then holds in its turn.
  bool HoldOthers(std::string_view otherwise) {
    const std::string& me = session.options.player;
    std::ofstream(CrowdFile(me, "hold")) << korvane::CachePvp::Code();
    const auto until = std::chrono::steady_clock::now() + kLongestHold;
    for (;;) {
      bool isHeld = true;
      for (int i = 0; i < options.players; ++i) {
        const std::string other(1, static_cast<char>('A' + i));
        isHeld &= other == me || std::filesystem::exists(CrowdFile(other, "held")) ||
                  std::filesystem::exists(CrowdFile(other, "done"));
      }
      if (isHeld) return true;
      const bool isYielding = std::ranges::any_of(ListFiles(crowd->folder, ".hold"),
                                                  [&me](const std::string& other) { return other < me; });
      if (isYielding || std::chrono::steady_clock::now() > until) {
        Note(fmt::format(
            "{}: {}", isYielding ? "another monkey holds the crowd first" : "the others did not hold still",
            otherwise));
        std::filesystem::remove(CrowdFile(me, "hold"));
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Lets the others go on, once each has seen it.
  void ReleaseOthers() {
    std::filesystem::remove(CrowdFile(session.options.player, "hold"));
    const auto until = std::chrono::steady_clock::now() + kLongestHold;
    while (!ListFiles(crowd->folder, ".held").empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // Releases the others however the judgement ends.
  struct HeldStill {
    Monkey* monkey;
    ~HeldStill() {
      if (monkey) monkey->ReleaseOthers();
    }
  };

  // At the end of a turn, where another monkey of the crowd asks: this game stands still, its frames and
  // its requests with it, until that one lets go, or for so long at most.
  void HoldForOthers() {
    const std::string& me = session.options.player;
    for (const std::string& other : ListFiles(crowd->folder, ".hold")) {
      if (other == me) continue;
      // What its last frame sent, the server handles first.
      Network::Settle(support::LocalServer::kLongestAnswer);
      std::ofstream(CrowdFile(me, "held")) << other;
      const auto until = std::chrono::steady_clock::now() + kLongestHold;
      while (std::filesystem::exists(CrowdFile(other, "hold")) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::filesystem::remove(CrowdFile(me, "held"));
    }
  }

  // A copy of the saved game arrives, as after another device's upload or the server's answer to a charge.
  // What it holds is the saved game's at once, and the purse's counters show that once they have counted.
  void TakeCopy() {
    const std::string over = kCopies[dice.Range(0, static_cast<int>(std::size(kCopies)))];
    // Half of the copies come once what the last taps began has ended (a purchase that the store pays, a
    // spin), and are followed: the game then grants nothing more, as an order or a claim that the saved game
    // held is granted once. But a claim that the taken copy lacks is granted again into it.
    const bool isFollowed = Chance(0.5f);
    if (isFollowed) {
      Note("leave it be");
      session.Wait(kSettlingSeconds);
      // A request that the taps sent (a card that the server charges) ends with its answer, which comes in
      // the server's time and not the game's.
      AwaitAnswers("before a copy");
    }
    Note(over.empty() ? "copy of the saved game" : "copy " + over);
    ++copies;
    std::vector<Value> saves;
    if (!over.empty()) saves.push_back(NamedSave(over));
    std::map<std::string, std::string> copied;
    // Another device of the crowd that plays this account uploads when it will, and the server answers this
    // game's next upload with that device's newer copy, which it takes.
    const bool isShared = std::ranges::count(OthersCodes(), korvane::CachePvp::Code()) > 0;
    const bool mayGrant = !isFollowed || over == kCopyOfOtherClaims || isShared ||
                          !services::Store::Get().Unfinished().empty() ||
                          korvane::NetManager::Instance().IsWaitingAny();
    Take(CopyWith(saves, [&copied] { copied = Spendables(); }));
    copiedAt = korvane::CachePvp::sequence();
    std::vector<std::string> wrong;
    for (const auto& [name, amount] : Spendables()) {
      if (amount != copied[name])
        wrong.push_back(fmt::format("{} {} of the copy's {}", name, amount, copied[name]));
    }
    if (!wrong.empty()) throw Failure("the copy taken left " + Join(wrong, ", "));
    session.Wait(1);
    session.WaitUntil([] { return PurseMisshown().empty(); }, kLongestCountSeconds);
    if (const std::vector<std::string> off = PurseMisshown(); !off.empty())
      throw Failure("after a copy " + Join(off, ", "));
    for (const auto& [name, amount] : mayGrant ? std::map<std::string, std::string>{} : Spendables()) {
      if (amount != copied[name] && name != "energy")
        wrong.push_back(fmt::format("{} {} of the copy's {}", name, amount, copied[name]));
    }
    if (!wrong.empty()) throw Failure("a moment after the copy, the saved game holds " + Join(wrong, ", "));
  }

  // The purse's counters show what the saved game holds once they have had the time to count to its last
  // total, after every turn and not only after a copy: a screen that stands on the figures of before fails
  // where it shows.
  void CheckThePurse() {
    const std::vector<std::string> off = PurseMisshown();
    std::map<std::string, std::string> held = Spendables();
    held["unpaid gold"] = std::to_string(UnpaidGold());
    if (off.empty() || held != purseCountedTo) {
      purseCountedTo = held;
      purseCountedSince = Played();
    } else if (Played() - purseCountedSince > kLongestCountSeconds) {
      throw Failure(fmt::format("for {:.1f} s ", Played() - purseCountedSince) + Join(off, ", "));
    }
  }

  // Half of the time the server is killed holding the answers to a tap, so that what it did is done and the
  // game learns it only by asking again after the restart. A crowd's server is theirs together: the others
  // hold still meanwhile, so that none is judged against a server that is down, and then each comes back.
  void TripServer() {
    if (!session.IsOnline() || (crowd && !HoldOthers("the server is not restarted"))) return;
    const HeldStill holding{crowd ? this : nullptr};
    if (Chance(0.5f)) {
      Note("server answers hold");
      session.Server().Operator({"answers", "hold"});
      TapControl();
      session.Wait(dice.Range(0.f, 2.f));
    }
    Note("server restart");
    RestartTheServer();
  }

  // The connection drops as a result screen opens, which pays and uploads in its first frame, half of the
  // time with the server holding its answers, so that the server has acted and the game learns it only by
  // asking again; its way back is then judged.
  void DropAsTheResultOpens() {
    if (crowd && !HoldOthers("the connection stays")) return;
    const HeldStill holding{crowd ? this : nullptr};
    if (Chance(0.5f)) {
      Note("server answers hold");
      session.Server().Operator({"answers", "hold"});
    }
    const bool opened = session.WaitUntil([] { return IsResultShown(); }, kSettlingSeconds);
    Note(opened ? "the result opens: server restart" : "no result opened: server restart");
    ++resultDrops;
    RestartTheServer();
  }

  // A level's result: the win or lose popup of the battle, or a mode's own scene after it.
  static bool IsResultShown() {
    const Ref<korvane::MainScene> battle = korvane::MainScene::Instance();
    if (!battle) return true;
    const auto shows = [](const Ref<Object>& popup) { return popup && popup->IsActiveInScene(); };
    return shows(battle->popupWin) || shows(battle->popupLose);
  }

  static bool IsLevelOver() {
    const Ref<korvane::MainScene> battle = korvane::MainScene::Instance();
    return battle && battle->gameFinished;
  }

  // Kills the server and starts it again; the game's way back to it is judged at the end of the turn, but
  // against a hostile server, which answers what it will.
  void RestartTheServer() {
    ++serverRestarts;
    if (crowd) {
      RestartTheCrowdsServer();
    } else {
      session.Server().Restart();
      owesWayBack = !options.hostile;
    }
    Network::ExpectTraffic();
  }

  // The crowd's server is a child of the process that started the crowd, which restarts it when asked.
  void RestartTheCrowdsServer() {
    // What this game sent, the server handles first, as a server of its own is killed.
    Network::Settle(support::LocalServer::kLongestAnswer);
    const std::string asked = CrowdFile(session.options.player, "restart");
    std::ofstream(asked).flush();
    const auto until = std::chrono::steady_clock::now() + kLongestRestart;
    while (std::filesystem::exists(asked)) {
      if (std::chrono::steady_clock::now() > until)
        throw Failure(fmt::format("the crowd's server did not start again within {} s",
                                  std::chrono::seconds(kLongestRestart).count()));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // How often the crowd's server has started again.
  int CrowdServerStarts() const {
    return static_cast<int>(
        ParseInt64(ReadFile(fmt::format("{}/{}", crowd->folder, kServerStarts)).value_or("0")).value_or(0));
  }

  // Once the crowd's server has started again, each game of the crowd comes back to it: it logs in again,
  // and an upload then leaves it and the server's copy with one set of figures; at one sequence before that
  // upload they agree already. The others hold still meanwhile, so that only this game changes its copy.
  void JudgeTheWayBack() {
    if (const int starts = crowd ? CrowdServerStarts() : 0; starts > serverStartsSeen) {
      serverStartsSeen = starts;
      owesWayBack = true;
    }
    if (!owesWayBack || !session.IsOnline()) return;
    const std::string code = korvane::CachePvp::Code();
    if (code.empty()) {
      owesWayBack = false;
      return;
    }
    if (crowd && !HoldOthers("the way back is judged later")) return;
    const HeldStill holding{crowd ? this : nullptr};
    owesWayBack = false;
    if (!Settle("back after the server's restart")) {
      if (korvane::NetManager::Instance().IsOnline()) return;
      throw Failure(
          fmt::format("after the server started again, the game did not log in to it again within {:.0f} s",
                      2 * kLongestAnswerSeconds));
    }
    ++waysBackJudged;
    const StoredCopy stored = ReadStoredCopy(code);
    const int64_t own = korvane::CachePvp::sequence();
    if (own == stored.sequence && !stored.IsHeld() && !HoldsCopyUnheard()) {
      throw Failure(
          fmt::format("after the server started again, the game at the server's sequence {} holds {}", own,
                      Join(stored.Differences(), ", ")));
    }
    Note(fmt::format("back after the server's restart, at {}: the server's copy stands at {}", own,
                     stored.sequence));
    JudgeAnUpload("after the server started again, the game");
  }

  // The server's operator overwrites the purse of a game that is logged in, which then shows what it holds as
  // after any change: a change made past the screen's counters, as a duel's stake or a reward is too.
  void ForceThePurse() {
    // A hostile server tells the game what it will, and only a game logged in hears the operator.
    const std::string code = korvane::CachePvp::Code();
    if (!session.IsOnline() || options.hostile || code.empty() || !korvane::NetManager::Instance().IsOnline())
      return;
    const auto near = [this](korvane::BuyType currency) {
      return std::to_string(std::max(korvane::Wallet::Balance(currency) + dice.Range(-500, 501), 0));
    };
    const std::string gold = near(korvane::BuyType::Gold);
    const std::string gems = near(korvane::BuyType::Gem);
    Note(fmt::format("server forces gold {}, gems {}", gold, gems));
    // The server may not yet see a game online that has not yet seen its connection drop, as just after a
    // restart of the crowd's server: it refuses, and nothing is forced.
    try {
      session.Server().Operator({"force-update", "--to", code, "--gold", gold, "--gem", gems});
    } catch (const std::runtime_error& refused) {
      if (std::string_view(refused.what()).find("is not online") == std::string_view::npos) throw;
      Note("the server sees it offline: nothing forced");
    }
  }

  // Signs in to one of the crowd's accounts of the test social network, or makes it, where the sheet shows or
  // a control opens it: a sign-up of a name taken, with its password, signs in. A device that is bound to no
  // account takes the game account that the social account is bound to, or binds that one to its own; a bound
  // device stays on its account whatever the sheet signs in to.
  void SignIn() {
    if (!session.IsOnline()) return;
    for (int step = 0; step < 3 && !TapPointOf(kSocialSheet); ++step) {
      const auto opener =
          std::ranges::find_if(kSocialLogins, [](const char* way) { return TapPointOf(way).has_value(); });
      if (opener == std::end(kSocialLogins)) return;
      Note(fmt::format("tap {}", *opener));
      Tap(*TapPointOf(*opener));
      session.Wait(1);
    }
    const std::optional<Vec2> name = TapPointOf(kSocialSheet);
    const std::optional<Vec2> password = TapPointOf("social_login/inputPassword");
    const std::optional<Vec2> signUp = TapPointOf("social_login/buttonSignUp");
    if (!name || !password || !signUp) return;
    const std::string account = AccountToSignIn();
    Note(fmt::format("sign in as {}", account));
    Tap(*name);
    InputFeed::Type(std::string(20, '\b') + account);
    session.Step();
    Tap(*password);
    InputFeed::Type(kSocialPassword);
    session.Step();
    Tap(*signUp);
    const std::string left = korvane::CachePvp::Code();
    const bool wasBound = !korvane::CachePvp::FacebookId().empty();
    session.WaitUntil([] { return !TapPointOf(kSocialSheet); }, kLongestCountSeconds);
    if (TapPointOf(kSocialSheet)) return;
    ++signIns;
    if (const std::optional<services::SocialUser> user = services::Social::Get().User())
      accountsOfIds[user->id] = account;
    // The login that takes the account follows the sheet's answer, in the server's time.
    session.Wait(2);
    AwaitAnswers(fmt::format("after a sign-in as {}", account));
    const std::string code = korvane::CachePvp::Code();
    if (code == left) {
      const bool isBound = !korvane::CachePvp::FacebookId().empty();
      Note(fmt::format("signed in as {}: {}", account,
                       wasBound  ? "the device stays on its account, bound already"
                       : isBound ? "bound to the device's account"
                                 : "bound to nothing, as the screen that asked has closed"));
      return;
    }
    ++accountsTaken;
    Note(fmt::format("signed in as {}: the device takes the account {}, leaving {}", account, code, left));
    CheckTheAccountTaken(left);
  }

  // Which account it signs in to: a player signs in as himself, and the crowd's last monkey is its first's
  // second device, so that the one of the two that signs in later takes the account that the other bound. A
  // bound device signs in as it is bound; now and then any signs in to any account.
  std::string AccountToSignIn() {
    const int accounts = std::max(crowd ? options.players : 1, 2);
    const std::string any = fmt::format("Monkey {}", static_cast<char>('A' + dice.Range(0, accounts)));
    if (!crowd || Chance(0.2f)) return any;
    const auto bound = accountsOfIds.find(korvane::CachePvp::FacebookId());
    if (bound != accountsOfIds.end()) return bound->second;
    const bool isSecondDevice =
        session.options.player == std::string(1, static_cast<char>('A' + accounts - 1));
    return "Monkey " + (isSecondDevice ? std::string("A") : session.options.player);
  }

  // Once a sign-in has moved the game to another account, what shows is that account's: the purse shows
  // the saved game that the device now holds, and no text outside a list of players names the account left.
  void CheckTheAccountTaken(const std::string& left) {
    session.WaitUntil([] { return PurseMisshown().empty(); }, kLongestCountSeconds);
    if (const std::vector<std::string> off = PurseMisshown(); !off.empty())
      throw Failure("after a sign-in took another account, " + Join(off, ", "));
    std::vector<std::string> stale;
    for (const ScreenReader::Text& shown : ScreenReader::Texts()) {
      // A list's rows are of players, the account left now one of them, as a board shows its row as
      // another's: the account's own texts stand outside them.
      if (shown.object->GetComponentInParent<ScrollView>()) continue;
      if (!shown.covered && NamesCode(shown.text, left))
        stale.push_back(fmt::format("{} \"{}\"", shown.object->Path(), shown.text));
    }
    if (!stale.empty())
      throw Failure(fmt::format("after a sign-in took the account {}, the account left, {}, shows in {}",
                                korvane::CachePvp::Code(), left, Join(stale, ", ")));
  }

  // Whether a text holds the code as a number of its own, not as a part of a longer one.
  static bool NamesCode(std::string_view text, std::string_view code) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t at = text.find(code); !code.empty() && at != std::string_view::npos;
         at = text.find(code, at + 1)) {
      const size_t end = at + code.size();
      if ((at == 0 || !isDigit(text[at - 1])) && (end == text.size() || !isDigit(text[end]))) return true;
    }
    return false;
  }

  // False where there is no ship to fly. Half of the flights last until the level is won or lost.
  bool Fly() {
    const double start = Played();
    const bool rams = Chance(0.25f);
    session.pilot.mode = rams ? Pilot::Mode::ram : Pilot::Mode::on;
    session.Step(kFramesToTakeOff);
    const bool isFlying = session.pilot.IsFlying();
    if (isFlying) {
      Note(rams ? "ram" : "fly");
      const bool drops = session.IsOnline() && !options.hostile && Chance(0.3f);
      session.WaitUntil([this, drops] { return !session.pilot.IsFlying() || (drops && IsLevelOver()); },
                        Chance(0.5f) ? 120 : dice.Range(1.f, 20.f));
      if (drops && IsLevelOver()) DropAsTheResultOpens();
      flown += Played() - start;
      watch.InspectFlight(Played() - start);
    }
    session.pilot.mode = Pilot::Mode::off;
    return isFlying;
  }

  const MonkeyOptions options;
  const Crowd* crowd;
  std::string sharedCode;
  // Outlives the session, whose battle reports to it.
  MonkeyWatch watch;
  Session session;
  RandomStream dice;
  HostileServer hostile;
  int taps = 0;
  int copies = 0;
  int signIns = 0;
  int accountsTaken = 0;
  int returnsJudged = 0;
  int serverRestarts = 0;
  int waysBackJudged = 0;
  int resultDrops = 0;
  int daysTurned = 0;
  // The starts of the crowd's server that it has seen, and whether its way back to the last is still to
  // judge.
  int serverStartsSeen = 0;
  bool owesWayBack = false;
  // The latest server's day that the game counted, and since when the home screen has stood on a day not
  // begun (-1: it stands on none).
  int dayReached = 0;
  double dayOwedSince = -1;
  // The game's sequence as it last took a copy, or none.
  int64_t copiedAt = -1;
  // Of the game's time, in a wait for the server's answers.
  double longestWait = 0;
  // The test network's accounts that it signed in to, by their social ids.
  std::map<std::string, std::string> accountsOfIds;
  std::map<std::string, std::string> purseCountedTo;
  double purseCountedSince = 0;
  double playedBeforeThisStart = 0;
  double flown = 0;
  std::string scene;
  double enteredAt = 0;
  int actionsToLeave = 0;
  std::vector<std::string> lastActions;
  std::map<std::string, int> timesTapped;
  std::string lastTapped;
  std::string tappedBefore;
  std::set<std::string> exits;
  std::map<std::string, float> entryOffsets;
};

// Each monkey of the crowd is a process of its own, since a process holds one game; they play at once and
// leave their failures in the crowd's folder.
Outcome PlayInCrowd(const MonkeyOptions& monkey, const SessionOptions& options, const std::string& name) {
  support::LocalServer server;
  DateSharedServer(server);
  const support::TemporaryFolder folder;
  const Crowd crowd{server, folder.Path()};
  std::map<pid_t, std::string> players;
  std::fflush(stdout);
  for (int i = 0; i < monkey.players; ++i) {
    SessionOptions own = options;
    own.player = std::string(1, static_cast<char>('A' + i));
    own.seed = options.seed + 1000 * i;
    const std::string save = monkey.saves[(options.seed - 1 + i) % monkey.saves.size()];
    const pid_t child = fork();
    if (child < 0) throw Failure("cannot start a player");
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      Outcome outcome{fmt::format("{} {}", name, own.player)};
      // A step that failed past the monkey's own checks, as a program that the session runs, fails this
      // player too, and the others wait for it no more: one that ended without its word held the others a
      // minute at each of their turns, for good.
      try {
        Monkey(monkey, own, &crowd).Play(save, outcome);
      } catch (const std::exception& failure) {
        outcome.failures.emplace_back(failure.what());
      }
      // The others wait for it to hold still no more.
      std::ofstream(fmt::format("{}/{}.done", crowd.folder, own.player)).flush();
      outcome.TakeFaults();
      Value::List failures(outcome.failures.begin(), outcome.failures.end());
      std::ofstream(fmt::format("{}/{}.failures", crowd.folder, own.player)) << WriteJson(failures);
      std::fflush(stdout);
      _exit(0);
    }
    players[child] = own.player;
  }
  Outcome outcome{name};
  // Until all have ended, restarting the server where one asks; never waiting for any child, which could be
  // the server.
  std::map<pid_t, int> ended;
  int starts = 0;
  while (ended.size() < players.size()) {
    for (const auto& [id, player] : players) {
      int status = 0;
      if (!ended.contains(id) && waitpid(id, &status, WNOHANG) == id) ended[id] = status;
    }
    for (const std::string& asking : ListFiles(crowd.folder, ".restart")) {
      try {
        server.Restart();
      } catch (const std::runtime_error& failure) {
        outcome.failures.push_back(
            fmt::format("{}: the server did not start again: {}", asking, failure.what()));
      }
      const std::string count = fmt::format("{}/{}", crowd.folder, kServerStarts);
      std::ofstream(count + ".new") << ++starts;
      std::filesystem::rename(count + ".new", count);
      std::filesystem::remove(fmt::format("{}/{}.restart", crowd.folder, asking));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (const auto& [id, player] : players) {
    const int status = ended[id];
    const std::optional<Value> failures =
        ParseJson(ReadFile(fmt::format("{}/{}.failures", crowd.folder, player)).value_or(""));
    if (!failures || !WIFEXITED(status)) {
      outcome.failures.push_back(fmt::format(
          "{}: {}", player, WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "ended without a word"));
      continue;
    }
    for (const Value& failure : failures->Items())
      outcome.failures.push_back(fmt::format("{}: {}", player, failure.AsText()));
  }
  return outcome;
}

}  // namespace

std::vector<Job> MonkeyJobs(const MonkeyOptions& monkey, SessionOptions options) {
  std::vector<Job> jobs;
  for (int i = 0; i < monkey.seeds; ++i, ++options.seed) {
    const std::string save = monkey.saves[(options.seed - 1) % monkey.saves.size()];
    const std::string name = monkey.players > 1
                                 ? fmt::format("seed {} ({} players)", options.seed, monkey.players)
                                 : fmt::format("seed {} ({})", options.seed, save);
    jobs.push_back({name, [=] {
                      if (monkey.players > 1) return PlayInCrowd(monkey, options, name);
                      Outcome outcome{name};
                      Monkey(monkey, options).Play(save, outcome);
                      outcome.TakeFaults();
                      return outcome;
                    }});
  }
  return jobs;
}

}  // namespace drive
