// Waits, for ten seconds at most, until the login has settled whose saved game counts, and then opens the
// first screen: the tutorial for a new player, the map for a beginner, and else the home screen.
#pragma once

#include <string>

#include "core/prelude.h"

namespace korvane {

struct DataSync;

class InitScene : public Component {
 public:
  static void Describe(Schema<InitScene>& s);

  void OnCreated() override;
  void OnStarted() override;

 private:
  void OnSyncFromClientToServer();
  void OnSyncFromServerToClient(const DataSync& sync);
  Routine WaitForLogin();
  void LoadHome();
  Routine LoadWithTables(std::string scene);

  bool isIgnoreTutorial = false;
  RoutineHandle timeOut;
};

}  // namespace korvane
