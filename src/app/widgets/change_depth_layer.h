// Lifts a popup over the others while it is enabled, and disables itself when the popup closes. Depths count
// from the panel above, so lifting the outermost panels lifts everything in them, skeletons included.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Panel;
}

namespace korvane {

class ChangeDepthLayer : public Component {
 public:
  static void Describe(Schema<ChangeDepthLayer>& s);
  // Adds the component where the popup has none. An empty popup is passed over.
  static void Lift(Ref<Object> popup, std::optional<int> depthAdd = {});

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static constexpr int kUsualLift = 5000;

  void LiftPanels(const Object& from);

  int depthAdd = kUsualLift;
  std::vector<Ref<Panel>> lifted;
};

}  // namespace korvane
