// Makes a part of a drone or a wing look its rank: each has seven drawings, C to X.
#pragma once

#include <string>

#include "core/device_types.h"
#include "core/prelude.h"

namespace korvane {

class RankLook : public Component {
 public:
  // Every such part at or below that object, active or not.
  static void ShowAll(const Object& device, Rank rank);
  static void Describe(Schema<RankLook>& s);

 private:
  std::string SpriteAt(Rank rank) const;

  // For the object's SpriteRenderer. "#" stands for the rank's number.
  std::string sprite;
};

}  // namespace korvane
