// One player at one machine: a data folder, perhaps a server, and the game, which may be restarted. All
// that it does to the game goes through touches and keys, as a person's would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drive/pilot.h"
#include "drive/shown_wording.h"
#include "engine/base/value.h"
#include "engine/scene/run.h"
#include "engine/time/date_time.h"
#include "support/temporary_folder.h"

namespace support {
class LocalServer;
}

namespace drive {

// An expectation that did not hold, or a step that could not be taken.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SessionOptions {
  uint64_t seed = 1;
  // Empty: a fresh one.
  std::string dataFolder;
  // Empty: the game's own choice.
  std::string language;
  // Where `gallery` lines save their pictures. Empty: they only audit the layout.
  std::string galleryFolder;
  // One of several players in a script, who signs its pictures. Empty: the only one.
  std::string player;
  // `digest` lines write what they find, in place of comparing it.
  bool updateDigests = false;
  // Every text of our own that shows is judged by the wording check (see ShownWording).
  bool readsShownTexts = false;
  // And so is the layout of the screen where a text settles, and a toast that lies over a control.
  bool judgesShownLayout = false;
};

// "Spanish" for "Spanish" or "es", and the game's first language for nothing.
std::string LanguageNamed(std::string_view nameOrCode);

// Dates a server that several games share by the day on which every game starts. From then on a game that
// starts only brings it forward to its own calendar, never back past what the others did by it.
void DateSharedServer(support::LocalServer& shared);

class Session {
 public:
  static constexpr const char* kFirstScene = "LoadStart";

  explicit Session(SessionOptions options);
  ~Session();

  // The next start begins with these values; a running game gets them at once.
  void ApplySave(engine::Value values);
  // The next start finds its saved game unreadable or where nothing can be written, or every start from the
  // next finds its folder held by another copy of the game, as a player's machine may leave it. Only while
  // the game is closed.
  void SpoilSave(std::string_view how);
  // Starts the server if need be. The game goes online at its next start.
  support::LocalServer& Server();
  // Plays online against a server that other players share, and that someone else starts and stops.
  void ShareServer(support::LocalServer& shared) { sharedServer = &shared; }
  bool IsOnline() const { return sharedServer || ownServer; }
  // Gives the server, if there is one, the game's date and time; a shared one is only brought forward.
  void SyncServerCalendar();
  // As a player who sets his device's clock: the game's calendar moves, and a server of its own stays where
  // it stood, now and after its restarts. Before a start, as a clock is set between two starts.
  void SetDeviceClock(engine::TimeSpan by);

  // The next starts, and a server of its own started after this, draw from `seed` in place of the run's
  // --seed: for a script whose check rests on what the fight draws.
  void DrawFrom(uint64_t seed);

  // Quits a running game first. The calendar goes on from where it was.
  void Start(const std::string& scene = kFirstScene);
  // Without a scene, for a caller that has more to set up before it loads one.
  void Launch();
  engine::Run& Game();
  // Closes the game, as a player who leaves it; it is offline until the next start.
  void Quit() { run.reset(); }
  bool IsStarted() const { return run.has_value(); }

  void Step(int frames = 1);
  void Wait(float seconds);
  // False if the time ran out.
  bool WaitUntil(const std::function<bool()>& condition, float mostSeconds);

  void Tap(engine::Vec2 point);
  void Drag(engine::Vec2 from, engine::Vec2 by, float seconds);
  void PressBack();

  const SessionOptions options;
  Pilot pilot;
  // Plays each frame of the game in place of Game().Step(), when set: the bench times them.
  std::function<void(engine::Run&)> stepGame;
  ShownWording wording;
  // The next start finds no sound device.
  bool noSoundDevice = false;

 private:
  support::TemporaryFolder ownFolder;
  // The data folder held as another copy of the game holds it: -1 for none.
  int heldFolder = -1;
  std::vector<engine::Value> pendingSaves;
  std::unique_ptr<support::LocalServer> ownServer;
  support::LocalServer* sharedServer = nullptr;
  std::optional<engine::Run> run;
  uint64_t seed;
  int starts = 0;
  // How far the device's clock has been set from the server's.
  engine::TimeSpan deviceClockAhead;
};

// A saved game of tests/play/saves.
engine::Value NamedSave(const std::string& name);

}  // namespace drive
