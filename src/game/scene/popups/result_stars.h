// The current level's three stars on a result screen, each with the caption that says how it is earned.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class ResultStars : public Component {
 public:
  static void Describe(Schema<ResultStars>& s);

  void ShowHeld();
  // Saves those that this win has earned at once, and stamps them in one after another.
  void AwardNew();
  void SkipAhead();
  // "1,0,1".
  static std::string HeldAsText();

 private:
  // Stars count from 0 here.
  static bool IsHeld(int star);
  void Stamp(int star, float delay);
  void Light(int star);

  std::vector<Ref<Image>> stars;
  std::vector<Ref<Label>> captions;
  // Beside the captions.
  std::vector<Ref<Image>> marks;
  std::vector<Tween> stamps;
};

}  // namespace korvane
