#include "drive/session.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "drive/saved_games.h"
#include "engine/base/folders.h"
#include "engine/base/time.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace engine;

// The pilot steers with finger 0.
constexpr int kTappingFinger = 1;
constexpr int kPressFrames = 2;

std::string CalendarText() {
  return Calendar::Now().Format("yyyy-MM-ddTHH:mm:ss");
}

int FramesIn(float seconds) {
  return RoundToInt(seconds * Time::kFramesPerSecond);
}

}  // namespace

// No game has run in this process, so its calendar stands where every game's starts.
void DateSharedServer(support::LocalServer& shared) {
  shared.SetCalendar(CalendarText());
}

Session::Session(SessionOptions given) : options(std::move(given)), seed(options.seed) {}

Session::~Session() {
  if (heldFolder >= 0) close(heldFolder);
}

void Session::ApplySave(Value values) {
  if (run) {
    ApplySavedGame(values);
  } else {
    pendingSaves.push_back(std::move(values));
  }
}

void Session::SpoilSave(std::string_view how) {
  if (run) throw Failure("the saved game is spoiled while the game is closed: quit first");
  const std::filesystem::path folder = options.dataFolder.empty() ? ownFolder.Path() : options.dataFolder;
  const std::filesystem::path save = folder / "save.db";
  std::filesystem::create_directories(folder);
  if (how == "unreadable") {
    std::filesystem::remove_all(save);
    std::ofstream(save) << std::string(5000, 'x');
  } else if (how == "taken") {
    if (heldFolder < 0) heldFolder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (heldFolder < 0 || flock(heldFolder, LOCK_EX | LOCK_NB) != 0)
      throw Failure("the data folder cannot be held");
  } else if (how == "unwritable") {
    // A folder where the file should be: nothing is read from it and nothing can be written.
    std::filesystem::remove_all(save);
    std::filesystem::create_directory(save);
  } else {
    throw Failure("expected save unreadable, taken or unwritable");
  }
}

support::LocalServer& Session::Server() {
  if (sharedServer) return *sharedServer;
  // A server of its own keeps the game's time and draws from the run's seed, so that what it answers does
  // not depend on the machine's speed.
  if (!ownServer)
    ownServer = std::make_unique<support::LocalServer>(
        std::vector<std::string>{"followGameClock=1", fmt::format("drawSeed={}", seed + 1)});
  return *ownServer;
}

void Session::SyncServerCalendar() {
  if (!IsOnline() || !Server().IsRunning()) return;
  // What the other players did is dated by the shared server's clock, which runs on the machine's and which
  // a game slower than real time lags behind: a game that starts or moves its calendar brings it forward,
  // never back.
  if (sharedServer)
    sharedServer->AdvanceCalendar(CalendarText());
  else
    Server().SetCalendar(CalendarText());
}

void Session::SetDeviceClock(TimeSpan by) {
  Calendar::Move(by);
  deviceClockAhead = deviceClockAhead + by;
  if (!ownServer) return;
  ownServer->SetCalendar(CalendarText());
  ownServer->StayAheadOfGame(static_cast<std::time_t>(-deviceClockAhead.TotalSeconds()));
}

void Session::DrawFrom(uint64_t given) {
  seed = given;
  starts = 0;
}

void Session::Start(const std::string& scene) {
  Launch();
  Scenes::Load(scene);
  Step();
}

std::string LanguageNamed(std::string_view nameOrCode) {
  for (const std::string& language : Localization::Languages()) {
    if (nameOrCode.empty() || nameOrCode == language || nameOrCode == Localization::LanguageCode(language))
      return language;
  }
  throw Failure("unknown language");
}

void Session::Launch() {
  const std::optional<DateTime> now = run ? std::optional(Calendar::Now()) : std::nullopt;
  run.reset();
  pilot = {};
  run.emplace(RunOptions{.dataFolder = options.dataFolder.empty() ? ownFolder.Path() : options.dataFolder,
                         .serverUrl = IsOnline() ? Server().Address() : "",
                         .offline = !IsOnline(),
                         .noSoundDevice = noSoundDevice,
                         .seed = seed + starts++});
  if (now) Calendar::Set(*now);
  SyncServerCalendar();
  if (!options.language.empty()) Localization::SetLanguage(LanguageNamed(options.language));
  for (const Value& values : std::exchange(pendingSaves, {}))
    ApplySavedGame(values);
}

Run& Session::Game() {
  if (!run) throw Failure("the game has not been started");
  return *run;
}

void Session::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The game then sees every answer in the same frame whatever the machine's speed.
    if (!Network::Settle(support::LocalServer::kLongestAnswer))
      throw Failure("the server did not answer in time");
    pilot.Steer();
    stepGame ? stepGame(Game()) : Game().Step();
    if (options.readsShownTexts) wording.Read(options.judgesShownLayout);
  }
}

void Session::Wait(float seconds) {
  Step(FramesIn(seconds));
}

bool Session::WaitUntil(const std::function<bool()>& condition, float mostSeconds) {
  for (int left = FramesIn(mostSeconds); !condition(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void Session::Tap(Vec2 point) {
  InputFeed::FingerDown(kTappingFinger, point);
  Step(kPressFrames);
  InputFeed::FingerUp(kTappingFinger, point);
  Step(kPressFrames);
}

void Session::Drag(Vec2 from, Vec2 by, float seconds) {
  InputFeed::FingerDown(kTappingFinger, from);
  Step();
  const int frames = std::max(FramesIn(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    InputFeed::FingerMove(kTappingFinger, from + by * (static_cast<float>(frame) / frames));
    Step();
  }
  InputFeed::FingerUp(kTappingFinger, from + by);
  Step(kPressFrames);
}

void Session::PressBack() {
  InputFeed::BackDown();
  Step(kPressFrames);
  InputFeed::BackUp();
  Step(kPressFrames);
}

Value NamedSave(const std::string& name) {
  return LoadYaml(Folders::Project() + "/tests/play/saves/" + name + ".yaml");
}

}  // namespace drive
