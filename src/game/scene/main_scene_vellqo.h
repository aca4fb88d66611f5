// In a clan-war level the server decides whether the fight goes on. This component of the clan-war battle
// scenes hears the server's answers to the boss hits, and the loss of the connection, tells the player and
// ends the level.
#pragma once

#include "core/prelude.h"

namespace korvane {

struct SCClanWarTakeDamage;

class MainSceneVellqo : public Component {
 public:
  static void Describe(Schema<MainSceneVellqo>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnTakeDamage(const SCClanWarTakeDamage& answer);
  void OnDisconnect();
  // After a second of real time, for the battle may stand still by then.
  void LeaveSoon(const std::string& scene);

  // The level leaves already: a connection lost again before it goes has been told of.
  bool leaving = false;
};

}  // namespace korvane
