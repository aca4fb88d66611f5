// The player's program: reads the command line, opens the window and starts the first scene.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <random>

#include "engine/content/scenes.h"
#include "engine/platform/window.h"
#include "engine/scene/run.h"
#include "engine/time/calendar.h"

namespace {

// XDG_DATA_HOME set but empty counts as unset, hence the test of its first character. With
// HOME=/home/ann and no XDG_DATA_HOME the result is /home/ann/.local/share/korvane; with neither,
// the path is relative to the working directory.
std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return fmt::format("{}/korvane", data);
  const char* home = std::getenv("HOME");
  return fmt::format("{}/.local/share/korvane", home ? home : ".");
}

// The scene's name is checked before the window is made, so a mistyped one ends in main's error
// message without a window opening first.
void Play(const engine::RunOptions& options, const std::string& scene) {
  if (!engine::Scenes::Exists(scene))
    throw std::runtime_error(fmt::format("there is no scene \"{}\"", scene));
  engine::Window window("Korvane");
  engine::Run run(options);
  engine::Calendar::SetFromSystemClock();
  engine::Scenes::Load(scene);
  window.Play(run);
}

}  // namespace

// The kit's sample scenes, which run on their own.
const std::vector<std::string> kSamples = {"SampleTurns", "SamplePlayer", "SampleBoss", "Global", "Private"};

int main(int argc, char** argv) {
  engine::RunOptions options;
  options.dataFolder = UserDataFolder();
  options.offline = false;
  options.headless = false;
  options.seed = std::random_device()();
  std::string scene = "LoadStart";

  CLI::App app("Korvane, a space shooter. The mouse is your finger and Escape goes back.", "korvane");
  // capture_default_str copies the value that the option holds at this moment into the help text,
  // so the defaults have to be filled in above.
  app.add_option("--data", options.dataFolder, "Where the saved game lives")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--server", options.serverUrl, "The game server's address")->type_name("URL");
  app.add_flag("--offline", options.offline, "Play as if there were no network");
  app.add_option("--scene", scene, "The scene to start in")->type_name("NAME")->capture_default_str();
  std::string sample;
  app.add_option("--sample", sample, "A sample scene of the kit to open in place of the game")
      ->type_name("NAME")
      ->check(CLI::IsMember(kSamples));
  // The macro returns from main by itself, after --help as well as after a bad argument, so the
  // game starts only on a valid command line.
  CLI11_PARSE(app, argc, argv);
  // --sample wins when --scene is given too.
  if (!sample.empty()) scene = sample;

  try {
    Play(options, scene);
  } catch (const std::exception& error) {
    fmt::print(stderr, "korvane: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
