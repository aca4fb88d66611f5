// The commands of a play script that need nothing of the game.
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/back_key.h"
#include "drive/conditions.h"
#include "drive/selector.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/codec.h"
#include "engine/content/event_list.h"
#include "engine/content/scenes.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/render/screenshot.h"
#include "engine/scene/component.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/screen_reader.h"
#include "online/protocol/service_messages.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace engine;

constexpr float kUsualPatience = 20;
constexpr float kPatienceForTaps = 10;

// A place is "x,y" or a selector. An object is waited for until it can be reached and has stopped moving.
Vec2 PlaceOf(Session& session, const std::string& place) {
  const std::optional<Value> point = ParseJson("[" + place + "]");
  if (point && point->Items().size() == 2) return FromContent<Vec2>(*point);
  std::optional<Vec2> now;
  const auto hasSettled = [&] {
    const std::optional<Vec2> before = std::exchange(now, TapPointOf(place));
    return before && now && glm::distance(*before, *now) < 2;
  };
  if (!session.WaitUntil(hasSettled, kPatienceForTaps)) {
    throw Failure(Select(place).empty() ? "nothing active matches, in " + Scenes::Current()
                                        : "it is hidden, covered or no control");
  }
  return *now;
}

void WaitFor(Script& script, Words& words) {
  if (!words.Accept("until")) return script.session.Wait(words.NextNumber());
  const Words condition = words;
  Verdict verdict = Judge(script, words);
  const float patience = words.Accept("within") ? words.NextNumber() : kUsualPatience;
  const auto holds = [&] {
    Words again = condition;
    verdict = Judge(script, again);
    return verdict.holds;
  };
  if (!script.session.WaitUntil(holds, patience)) throw Failure("timed out: " + verdict.found);
}

// One of several players signs its pictures: "friends.png" of B is "friends-B.png".
std::filesystem::path Signed(const SessionOptions& options, const std::filesystem::path& path) {
  if (options.player.empty()) return path;
  std::filesystem::path signedPath = path;
  return signedPath.replace_filename(
      fmt::format("{}-{}{}", path.stem().string(), options.player, path.extension().string()));
}

// The build's pictures folder, and within it a folder of the language's code for a picture taken in another
// language than the game's first: the checks play each script in both, and a developer looks at both.
std::filesystem::path PicturesFolder() {
  std::filesystem::path folder = std::filesystem::path(Folders::Build()) / "pictures";
  const std::string& language = Localization::Language();
  if (language != Localization::Languages().front()) folder /= Localization::LanguageCode(language);
  return folder;
}

// A script names its picture, which is kept in the build's pictures folder for a developer to open: a path of
// its own choosing would leave it wherever that is, such as the temporary folder, for ever.
void TakePicture(Script& script, Words& words) {
  const std::filesystem::path folder = PicturesFolder();
  const std::string name = words.Next();
  const std::filesystem::path named = name;
  if (named.has_root_path() || std::find(named.begin(), named.end(), "..") != named.end()) {
    throw Failure(fmt::format(
        "picture \"{}\" is outside the pictures folder ({}): name it within, as in \"picture hangar.png\"",
        name, folder.string()));
  }
  const std::filesystem::path path = folder / Signed(script.session.options, named);
  SavePicture(path);
  fmt::print("saved {}\n", path.string());
}

// Laid out and worded as a player should read it.
void ExpectTidy() {
  std::vector<std::string> problems = ScreenReader::AuditLayout();
  std::ranges::move(ScreenReader::AuditWording(), std::back_inserter(problems));
  if (!problems.empty()) throw Failure(Join(problems, "\n    "));
}

void HangInGallery(Script& script, Words& words) {
  const std::string name = words.Next();
  const SessionOptions& options = script.session.options;
  // A gallery is in one language, though a script may audit its screens in several.
  if (!options.galleryFolder.empty() && Localization::Language() == LanguageNamed(options.language)) {
    const std::filesystem::path path = fmt::format("{}/{}.png", options.galleryFolder, name);
    std::filesystem::create_directories(path.parent_path());
    // The cases of a script run side by side and hang the same picture: each is written whole under a name
    // of its own and then put in place, so that the contact sheet never reads one half written.
    const std::filesystem::path written = fmt::format("{}.{}", path.string(), getpid());
    SavePicture(written);
    std::filesystem::rename(written, path);
  }
  ExpectTidy();
}

void Expect(Script& script, Words& words) {
  if (words.Accept("tidy")) {
    ExpectTidy();
  } else if (const Verdict verdict = Judge(script, words); !verdict.holds) {
    throw Failure(verdict.found);
  }
}

void PrintTree(const Object& object, int depth) {
  std::vector<std::string> classes;
  for (const auto& component : object.ComponentList())
    classes.push_back(component->Class().name);
  fmt::print("{:{}}{}{} ({:.2f}, {:.2f}) {}\n", "", depth * 2, object.name,
             object.IsActiveSelf() ? "" : " [off]", object.LocalPosition().x, object.LocalPosition().y,
             Join(classes, " "));
  if (!object.IsActiveSelf()) return;
  for (const Object* child : object.ChildList())
    PrintTree(*child, depth + 1);
}

void Print(Script& script, Words& words) {
  if (words.Accept("tree")) {
    if (!words.AtEnd()) return PrintTree(*SelectOne(words.Next()), 0);
    for (const Object* root : Scenes::Roots())
      PrintTree(*root, 0);
  } else if (!words.AtEnd()) {
    fmt::print("{}\n", WriteJson(Evaluate(script, words)));
  } else {
    fmt::print("scene {} at {:.2f} s\n", Scenes::Current(), Time::Now(TimeKind::Real));
    for (const ScreenReader::Text& label : ScreenReader::Texts()) {
      if (!label.covered) fmt::print("  text {} \"{}\"\n", label.object->Path(), label.text);
    }
    for (const ScreenReader::Tappable& control : ScreenReader::Tappables()) {
      fmt::print("  tap  {} at {:.0f},{:.0f}\n", control.object->Path(), control.point.x, control.point.y);
    }
  }
}

void MoveCalendar(Script& script, Words& words) {
  const std::map<std::string, double> hoursIn{{"days", 24}, {"hours", 1}, {"minutes", 1.0 / 60}};
  script.session.Game();
  const float amount = words.NextNumber();
  const auto unit = hoursIn.find(words.Next());
  if (unit == hoursIn.end()) throw Failure("expected days, hours or minutes");
  Calendar::Move(TimeSpan::FromHours(amount * unit->second));
  script.session.SyncServerCalendar();
}

void ControlServer(Script& script, Words& words) {
  support::LocalServer& server = script.session.Server();
  if (words.Accept("kill")) {
    server.Kill();
  } else if (words.Accept("restart")) {
    server.Restart();
  } else if (words.Accept("setting")) {
    server.SetSetting(words.Next());
  } else if (!words.Accept("on")) {
    std::vector<std::string> arguments;
    while (!words.AtEnd())
      arguments.push_back(words.Next());
    script.remembered["reply"] = Value(server.Operator(arguments));
  }
  Network::ExpectTraffic();
}

COMMAND("save", [](Script& script, Words& words) {
  for (const char* how : {"unreadable", "taken", "unwritable"}) {
    if (words.Accept(how)) return script.session.SpoilSave(how);
  }
  const Value given = ParseYaml(words.Rest(), "save");
  script.session.ApplySave(given.IsMap() ? given : NamedSave(given.AsText()));
});
COMMAND("server", ControlServer);
COMMAND("seed", [](Script& script, Words& words) {
  const float seed = words.NextNumber();
  if (seed < 0 || seed != std::floor(seed)) throw Failure("expected a whole number of 0 or more");
  script.session.DrawFrom(static_cast<uint64_t>(seed));
});
COMMAND("start", [](Script& script, Words& words) {
  script.session.Start(words.AtEnd() ? Session::kFirstScene : words.Next());
});
// "restart killed": the game dies between two frames, as a killed process does, before it starts again.
COMMAND("restart", [](Script& script, Words& words) {
  if (words.Accept("killed")) script.session.Game().Kill();
  script.session.Start();
});
COMMAND("include", [](Script& script, Words& words) {
  const std::string name = "steps/" + words.Next() + ".drive";
  const std::optional<std::string> text = ReadFile(Folders::Project() + "/tests/play/" + name);
  if (!text) throw Failure("there is no " + name);
  script.Play(*text, name);
});

COMMAND("wait", WaitFor);
COMMAND("tap", [](Script& script, Words& words) {
  const Vec2 point = PlaceOf(script.session, words.Next());
  const int times = words.Accept("times") ? RoundToInt(words.NextNumber()) : 1;
  for (int i = 0; i < times; ++i)
    script.session.Tap(point);
});
COMMAND("drag", [](Script& script, Words& words) {
  const Vec2 from = PlaceOf(script.session, words.Next());
  const Vec2 by{words.NextNumber(), words.NextNumber()};
  script.session.Drag(from, by, words.AtEnd() ? 0.3f : words.NextNumber());
});
COMMAND("wheel", [](Script& script, Words& words) {
  const Vec2 point = PlaceOf(script.session, words.Next());
  InputFeed::Wheel(point, words.NextNumber());
  script.session.Step();
});
COMMAND("type", [](Script& script, Words& words) {
  InputFeed::Type(ReplaceAll(ReplaceAll(words.Next(), "\\n", "\n"), "\\b", "\b"));
  script.session.Step();
});
COMMAND("back", [](Script& script, Words&) { script.session.PressBack(); });
COMMAND("dismiss", [](Script& script, Words& words) {
  if (Select(words.Next()).empty()) return;
  script.session.PressBack();
  script.session.Wait(korvane::BackKey::kMenuLockSeconds);
});
COMMAND("key", [](Script& script, Words& words) {
  const std::string key = words.Next();
  InputFeed::TrialKeyDown(key);
  script.session.Step();
  InputFeed::TrialKeyUp(key);
  script.session.Step();
});
COMMAND("pilot", [](Script& script, Words& words) {
  const std::optional<Pilot::Mode> mode = ParseEnum<Pilot::Mode>(words.Next());
  if (!mode) throw Failure("expected on, off or ram");
  script.session.pilot.mode = *mode;
});
COMMAND("focus",
        [](Script& script, Words& words) { script.session.Game().SetPaused(words.Next() == "off"); });
COMMAND("calendar", MoveCalendar);
// "sound off": from the next start, as on a machine without a sound device.
COMMAND("sound", [](Script& script, Words& words) { script.session.noSoundDevice = words.Next() == "off"; });
COMMAND("language", [](Script& script, Words& words) {
  // Before the start it would open a saved game in memory, in place of the run's own.
  script.session.Game();
  const std::string language = LanguageNamed(words.Next());
  Localization::SetLanguage(language);
  // As the settings' choice does, so that the server's words come in it too.
  korvane::TellServerLanguage(language);
});

COMMAND("expect", Expect);
COMMAND("remember", [](Script& script, Words& words) {
  const std::string name = words.Next();
  script.remembered[name] = Evaluate(script, words);
});
COMMAND("print", Print);
COMMAND("gallery", HangInGallery);
COMMAND("picture", TakePicture);

// These two reach past the player's controls, for fixtures.
COMMAND("spawn", [](Script&, Words& words) {
  const Ref<Object> parent = words.Accept("under") ? SelectOne(words.Next()) : nullptr;
  Instantiate(Template::FromValue(ParseYaml(words.Rest(), "spawn")), parent);
});
COMMAND("call", [](Script&, Words& words) {
  Reader reader{.self = SelectOne(words.Next()).Get()};
  EventList calls;
  ReadValue(calls, words.Rest(), reader);
  calls.Raise();
});

}  // namespace
}  // namespace drive
