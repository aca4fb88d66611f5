// What the older rig's weapons are worth in a level.
#pragma once

#include "kit/singleton.h"

namespace korvane {

class GetDataShopToMain : public Singleton<GetDataShopToMain> {
 public:
  int powerWingman3Laser = 0;
};

}  // namespace korvane
