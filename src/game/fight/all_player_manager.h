// The way to the players of a level: the local one, and in 2v2 the copy of the partner.
#pragma once

#include "core/singleton.h"

namespace korvane {

class Aircraft;
class PlayerInit;

class AllPlayerManager : public Singleton<AllPlayerManager> {
 public:
  // Empty in a scene without a player; the ship also until the hub has built it.
  static Ref<PlayerInit> LocalPlayer();
  static Ref<Aircraft> LocalShip();

  void OnCreated() override;
  static void Describe(Schema<AllPlayerManager>& s);

  Ref<PlayerInit> playerCampaign;
  Ref<PlayerInit> playerCoop;
};

}  // namespace korvane
