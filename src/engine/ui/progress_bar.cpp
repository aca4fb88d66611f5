/*
 * Keeps no value of its own: reads and writes go straight to the fill image, which the schema
 * requires.
 */
#include "engine/ui/progress_bar.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"

namespace engine {

void ProgressBar::Describe(Schema<ProgressBar>& s) {
  s.Base<Component>().Fields(FIELD(fill).Required());
  s.Operations(OP(SetValue));
}
REGISTER_COMPONENT(ProgressBar);

float ProgressBar::Value() const {
  return fill->FillAmount();
}

void ProgressBar::SetValue(float value) {
  fill->SetFillAmount(value);
}

}  // namespace engine
