// One teammate's event as the match keeps it for its next frame: a skill, a power-up or the shield.
#pragma once

namespace korvane {

struct ObjectDataUDP {
  int code = 0;
  int type = 0;
  // The skill kind, the power-up amount or the shield switch (1 on, 0 off).
  int id = 0;
  int score = 0;
  int hp = 0;
};

}  // namespace korvane
