// What the match scripts need: match waves that the server publishes, and which sets the game flies.
#include <fstream>
#include <string>

#include "drive/script.h"
#include "online/session/pvp_data_helper.h"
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

// How many 1v1 wave sets a search proposes from.
READING("pvpWaveSets", [](const std::string&) {
  return Value(static_cast<int>(PvPDataHelper::Instance().waveCaches.size()));
});

}  // namespace
}  // namespace drive
