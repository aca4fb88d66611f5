// The leaderboards' loader. When the popup asks for a board it asks the server, unless the same board was
// asked for less than ten seconds ago and is the one that the lists keep: then it tells the lists to draw
// that again.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
struct Message;
}

namespace korvane {

class SendListenerManager : public Component {
 public:
  static void Describe(Schema<SendListenerManager>& s);

  // The campaign and 2v2 boards, and the 1v1 and mega-tournament ones.
  void LoadWorld(bool forced) { Load(0, false, forced); }
  void LoadLocal(bool forced) { Load(1, false, forced); }
  void LoadFacebook() { Load(2, false, false); }
  void LoadWorldPVP(bool forced) { Load(0, true, forced); }
  void LoadLocalPVP(bool forced) { Load(1, true, forced); }
  void LoadFacebookPVP() { Load(2, true, false); }

  void OnCreated() override;

 private:
  void Route(const Message& message, int tab, bool isMega);
  void Load(int tab, bool isPvpFamily, bool forced);

  std::string loadRank;
};

}  // namespace korvane
