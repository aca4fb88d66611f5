// The headless player: the real game, from real content, without a window and faster than real time.
#include <fmt/core.h>

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/tables/serializable_set.h"
#include "drive/content_check.h"
#include "drive/flight.h"
#include "drive/gallery.h"
#include "drive/jobs.h"
#include "drive/monkey.h"
#include "drive/script.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "online/protocol/message.h"

namespace {

// The run's own pictures folder, which nothing reads once drive ends.
struct RemovedAtEnd {
  std::filesystem::path folder;
  ~RemovedAtEnd() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

using namespace drive;

int PrintTables() {
  fmt::print("{}\n", korvane::SerializableSet::Packaged().ToBundle());
  return 0;
}

// The records of the wire, for the server's check of what the game sends.
int PrintWire() {
  fmt::print("{}\n", engine::WriteJson(korvane::DescribeWire()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A share keeps its picture in the user's pictures folder; a test keeps it in one of its own.
  const std::filesystem::path pictures =
      std::filesystem::temp_directory_path() / fmt::format("korvane-pictures-{}", getpid());
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  const RemovedAtEnd removed{pictures};
  CLI::App app("Plays Korvane without a window. docs/drive.md tells more.", "drive");
  app.require_subcommand(1)->fallthrough();
  SessionOptions options;
  int atOnce = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  bool verbose = false;
  app.add_option("--seed", options.seed, "The seed of the game's random numbers");
  app.add_option("--data", options.dataFolder, "The folder of the saved game (default: a fresh one)");
  app.add_option("--language", options.language, "Play in this language");
  app.add_option("-j,--jobs", atOnce, "How many games to play at once")->check(CLI::PositiveNumber);
  app.add_flag("-v,--verbose", verbose, "Show the game's log");

  std::vector<std::string> scripts;
  CLI::App* run = app.add_subcommand("run", "Play scripts");
  run->add_option("scripts", scripts, "Files, folders, or - for the standard input")->required();
  run->add_flag("--update-digests", options.updateDigests, "Store the digests that `digest` lines find");
  std::string endedPath;
  run->add_option(
      "--ended", endedPath,
      "Play only the scripts that this file does not name as ended, and name each there as it ends");
  bool listing = false;
  run->add_flag("--list", listing, "Print the name of each script, or of each of its cases, and play none");

  CLI::App* content = app.add_subcommand("content", "Load and check all content");
  std::string serverWords;
  content->add_option("--server-words", serverWords,
                      "A table of the server's words to judge in place of server/lib/spanish.json");

  CLI::App* tables = app.add_subcommand("tables", "Print content/tables as a bundle for the server");

  CLI::App* wire = app.add_subcommand("wire", "Print the records of the wire, with their events, as JSON");

  std::vector<std::string> scenes;
  FlightOptions flight;
  CLI::App* level = app.add_subcommand("level", "Let the pilot fly levels");
  level->add_option("scenes", scenes, "Such as Level7, 'Level{1..14}' or all")->required();
  level->add_option("--difficulty", flight.difficulty)->check(CLI::IsMember({"Normal", "Hard", "Hell"}));
  level->add_option("--loadout", flight.loadout)->check(CLI::IsMember({"start", "par", "max"}));
  level->add_option("--ship-level", flight.shipLevel, "Of the ship, whatever the loadout's")
      ->check(CLI::PositiveNumber);
  level->add_option("--ship", flight.ship, "The aircraft type flown instead of the loadout's")
      ->check(CLI::Range(1, 12));
  level->add_option("--pilot", flight.pilot, "Casual has a person's reflexes; with off, the ship never moves")
      ->check(CLI::IsMember({"on", "casual", "off", "ram"}));
  level->add_option("--expect", flight.expected, "Any other end is a failure")
      ->check(CLI::IsMember({"won", "lost"}));

  CLI::App* gallery = app.add_subcommand("gallery", "Save the scripts' pictures, and contact sheets of them");
  gallery->add_option("folder", options.galleryFolder, "Where the pictures go")->required();
  gallery->add_option("scripts", scripts, "Files or folders (default: all of tests/play)");

  MonkeyOptions monkeyOptions;
  CLI::App* monkey = app.add_subcommand("monkey", "Tap, drag and go back at random");
  monkey->add_option("--minutes", monkeyOptions.minutes, "Of game time")->required();
  monkey->add_option("--seeds", monkeyOptions.seeds, "How many seeds to try, counting up from --seed");
  monkey->add_option("--save", monkeyOptions.saves,
                     "Of tests/play/saves, or new; the seeds take them in turn");
  monkey->add_flag("--trace", monkeyOptions.trace, "Print every action");
  monkey->add_flag("--online", monkeyOptions.online, "With a local server");
  monkey->add_flag("--hostile", monkeyOptions.hostile,
                   "Online, with a server that spoils, repeats and invents its answers");
  monkey->add_option("--players", monkeyOptions.players, "So many at once, against one local server")
      ->check(CLI::Range(1, 8));

  CLI11_PARSE(app, argc, argv);
  engine::Log::SetTerminalLevel(engine::Log::Level::Silent);
  if (verbose) engine::Log::SetObserver([](auto, std::string_view line) { fmt::print("  log  {}\n", line); });
  // Games that share a save cannot run side by side.
  if (!options.dataFolder.empty()) atOnce = 1;

  // What scripts show is read whole, and so are the monkey's texts, as it reaches what no script does: a rich
  // save's screens, a language switched under an open screen. Not their layout, which its taps at random
  // times arrange as no player would, as a toast that one tap brought over a popup that the next opened; nor
  // against a hostile server, whose spoiled answers the game need only survive; nor the pilot's levels.
  options.readsShownTexts = *run || *gallery || (*monkey && !monkeyOptions.hostile);
  options.judgesShownLayout = *run || *gallery;
  Report report;
  try {
    if (*tables) return PrintTables();
    if (*wire) return PrintWire();
    if (*run && listing) {
      for (const Job& job : ScriptJobs(scripts, options))
        fmt::print("{}\n", job.name);
      return 0;
    }
    if (*run) {
      const EndedJobs ended(endedPath);
      RunJobs(ended.Left(ScriptJobs(scripts, options)), atOnce, report, endedPath.empty() ? nullptr : &ended);
    }
    if (*level) RunJobs(FlightJobs(scenes, flight, options), atOnce, report);
    if (*gallery) {
      if (scripts.empty()) scripts.push_back(engine::Folders::Project() + "/tests/play");
      RunJobs(ScriptJobs(scripts, options), atOnce, report);
      SaveContactSheets(options.galleryFolder);
    }
    if (*content) CheckContent(report, serverWords);
    if (*monkey) RunJobs(MonkeyJobs(monkeyOptions, options), atOnce, report);
  } catch (const std::exception& problem) {
    report.Add({"drive", {problem.what()}});
  }
  return report.Close();
}
