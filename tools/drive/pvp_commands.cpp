// What the match scripts need: match waves that the server publishes, and which sets the game flies.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "drive/script.h"
#include "engine/base/run_wide.h"
#include "online/pvp_data_helper.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace korvane;

// "publishPvpWaves 10000 {a: {extends: pvp/waves/duel2}}": a bundle of wave sets by name, as that version.
COMMAND("publishPvpWaves", [](Script& script, Words& words) {
  const std::string version = std::to_string(static_cast<long long>(words.NextNumber()));
  const support::TemporaryFolder folder;
  const std::string file = folder.Path() + "/pvpdata.yaml";
  std::ofstream(file) << words.Rest();
  script.session.Server().Operator({"pvp-waves", file, "--version", version});
});

// The set that a match level started by a script flies, from the next start on.
int scriptedWaveSet = 0;

ON_RUN_START {
  PvPDataHelper::Instance().SetWaveCacheIndexForPvP(scriptedWaveSet);
}

// "pvpWaveSet 3": match levels fly the fourth league's set, in a fresh order.
COMMAND("pvpWaveSet", [](Script&, Words& words) {
  scriptedWaveSet = static_cast<int>(words.NextNumber());
  PvPDataHelper::Instance().SetWaveCacheIndexForPvP(scriptedWaveSet);
});

// "paced 12": plays that many seconds at about the wall clock's pace, for what comes in real time: the 2v2
// relay's datagrams, which unpaced frames would outrun. The server's own waits end by "server time-out".
COMMAND("paced", [](Script& script, Words& words) {
  constexpr int kLongest = 120;
  constexpr std::chrono::microseconds kFrame{16667};
  const int frames =
      static_cast<int>(std::clamp(words.NextNumber(), 0.0f, static_cast<float>(kLongest)) * 60);
  // Each frame waits for its own moment on the wall clock, so that the time that the frames take on a busy
  // machine does not add up to a game slower than the server.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= frames; ++frame) {
    script.session.Step();
    std::this_thread::sleep_until(start + frame * kFrame);
  }
});

// How many 1v1 wave sets a search proposes from.
READING("pvpWaveSets", [](const std::string&) {
  return Value(static_cast<int>(PvPDataHelper::Instance().waveCaches.size()));
});

// The set and the order of waves that the coming or running match flies, as the server chose them: "2:3,1,4".
READING("pvpMatchWaves", [](const std::string&) {
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  return Value(std::to_string(waves.GetWaveCacheIndexForPvP()) + ":" + waves.GetDataForPvP());
});

}  // namespace
}  // namespace drive
