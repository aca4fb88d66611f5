// A value from 0 to 1, shown by how much of an image is filled.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Image;

class ProgressBar : public Component {
 public:
  static void Describe(Schema<ProgressBar>& s);

  float Value() const;
  void SetValue(float value);

 private:
  Ref<Image> fill;
};

}  // namespace engine
