// Opens the connection to the game server, one frame after start-up, and tells the screens when it comes and
// goes. It lasts for the whole run.
#pragma once

#include "core/prelude.h"
#include "online/session/pvp_util.h"

namespace korvane {

class QvNetMain : public Component {
 public:
  static void Describe(Schema<QvNetMain>& s);

  void OnCreated() override;
  void OnStarted() override;

  // Whether any of the texts spells that number.
  static bool IsExists(int number, const std::vector<std::string>& texts);

 private:
  Routine Connect();

  // An address given on the command line replaces it.
  std::string uri = PvpUtil::SERVER_URL_PVP;
};

}  // namespace korvane
