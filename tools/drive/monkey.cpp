#include "drive/monkey.h"

#include <fmt/core.h>

#include "drive/saved_games.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/screen_reader.h"

namespace drive {
namespace {

using namespace engine;

// With the same controls in the same scene for this long, the screen cannot be left.
constexpr double kLongestStandstill = 360;
constexpr size_t kActionsRemembered = 12;

class Monkey {
 public:
  explicit Monkey(const SessionOptions& options) : session(options), dice(options.seed) {}

  void Play(const MonkeyOptions& options, Outcome& outcome) {
    if (!options.save.empty()) session.ApplySave(NamedSave(options.save));
    if (options.online) session.Server();
    session.Start();
    while (played < options.minutes * 60 && outcome.failures.empty()) {
      const double before = Time::Now(TimeKind::Real);
      Act();
      session.Wait(dice.Value() < 0.1f ? dice.Range(1.f, 8.f) : dice.Range(0.f, 0.6f));
      played += Time::Now(TimeKind::Real) - before;
      Inspect(outcome);
      if (Run::WantsToQuit()) session.Start();
    }
    if (!outcome.failures.empty()) {
      outcome.failures.push_back(fmt::format("at {:.0f} s, after:\n    {}", played, Join(actions, "\n    ")));
    }
    fmt::print("{}: {} scenes, {} different controls\n", outcome.name, scenesSeen.size(), timesTapped.size());
  }

 private:
  Vec2 AnyPoint() { return {dice.Range(-360.f, 360.f), dice.Range(-640.f, 640.f)}; }

  void Note(const std::string& action) {
    actions.push_back(Scenes::Current() + ": " + action);
    if (actions.size() > kActionsRemembered) actions.erase(actions.begin());
  }

  void Act() {
    const std::vector<ScreenReader::Tappable> controls = ScreenReader::Tappables();
    const float roll = dice.Value();
    if (roll < 0.65f && !controls.empty()) {
      TapOneOf(controls);
    } else if (roll < 0.75f) {
      Note("tap anywhere");
      session.Tap(AnyPoint());
    } else if (roll < 0.9f) {
      Note("drag");
      session.Drag(AnyPoint(), AnyPoint(), dice.Range(0.05f, 0.6f));
    } else if (roll < 0.96f) {
      Note("back");
      session.PressBack();
    } else {
      // Long enough for some levels to be won or lost.
      Note("fly");
      session.pilot.mode = dice.Value() < 0.7f ? Pilot::Mode::on : Pilot::Mode::ram;
      session.Step(kPressFrames);
      session.WaitUntil([this] { return !session.pilot.IsFlying(); }, dice.Range(5.f, 180.f));
      session.pilot.mode = Pilot::Mode::off;
    }
  }

  // Of two drawn, the less often tapped, so that rare controls get their turn.
  void TapOneOf(const std::vector<ScreenReader::Tappable>& controls) {
    const auto draw = [&] { return &controls[dice.Range(0, static_cast<int>(controls.size()))]; };
    const auto taps = [&](const auto* control) {
      const auto found = timesTapped.find(control->object->Path());
      return found == timesTapped.end() ? 0 : found->second;
    };
    const ScreenReader::Tappable* control = std::ranges::min({draw(), draw()}, {}, taps);
    ++timesTapped[control->object->Path()];
    Note("tap " + control->object->Path());
    session.Tap(control->point);
    if (dice.Value() < 0.1f) session.Tap(control->point);
  }

  void Inspect(Outcome& outcome) {
    outcome.TakeFaults();
    for (const char* currency : {"gold", "gems", "energy"}) {
      if (ReadSavedValue(currency).value().starts_with('-'))
        outcome.failures.push_back(fmt::format("negative {}", currency));
    }
    scenesSeen.insert(Scenes::Current());
    std::string screen = Scenes::Current();
    for (const ScreenReader::Tappable& control : ScreenReader::Tappables())
      screen += control.object->name;
    if (screen != std::exchange(lastScreen, screen)) lastChange = played;
    if (played - lastChange > kLongestStandstill) outcome.failures.push_back("this screen cannot be left");
  }

  static constexpr int kPressFrames = 4;

  Session session;
  RandomStream dice;
  double played = 0;
  double lastChange = 0;
  std::string lastScreen;
  std::vector<std::string> actions;
  std::map<std::string, int> timesTapped;
  std::set<std::string> scenesSeen;
};

}  // namespace

Outcome PlayAtRandom(const MonkeyOptions& monkey, const SessionOptions& options) {
  Outcome outcome{fmt::format("seed {}", options.seed)};
  Monkey(options).Play(monkey, outcome);
  outcome.TakeFaults();
  return outcome;
}

}  // namespace drive
