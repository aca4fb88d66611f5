// A component of a projectile that an enemy's touch sets off: the star bomb, the blaster's shell.
#pragma once

namespace korvane {

class Detonator {
 public:
  virtual void Detonate() = 0;

 protected:
  ~Detonator() = default;
};

}  // namespace korvane
