// The bullet sprites of the older rig, each list in the order of the upgrade levels.
#pragma once

#include <vector>

#include "core/singleton.h"

namespace korvane {

class SpriteBulletHellPlayer : public Singleton<SpriteBulletHellPlayer> {
 public:
  void OnCreated() override;
  static void Describe(Schema<SpriteBulletHellPlayer>& s);

  // That of the ship being flown, if it has one of its own.
  std::vector<SpriteName> listSpriteBulletUse;
  std::vector<SpriteName> listSpriteBulletWingman1;
  std::vector<SpriteName> listSpriteBulletWingman2;
  std::vector<SpriteName> listSpriteBulletWingman4;

 private:
  // By ship type, from 1.
  std::vector<std::vector<SpriteName>> listSpriteBulletPlane;
};

}  // namespace korvane
