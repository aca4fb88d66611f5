// A crackling bolt between two objects, drawn for as long as it is enabled, and the tracker that points
// a bolt at its targets.
#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace engine {

class Camera;
class RandomStream;

class LightningBolt : public Renderer {
 public:
  LightningBolt();
  static void Describe(Schema<LightningBolt>& s);

  void Draw(DrawList& list) override;
  void OnEnabled() override;
  void OnLateFrame() override;

  // Its own object when empty.
  Ref<Object> source;
  // If this leaves the scene, the bolt stays on the spot where it last was.
  Ref<Object> destination;
  // When set, a bolt that is outside this camera's view is not drawn.
  Ref<Camera> camera;
  // Of the white core, in world units; the glow around it takes the colour.
  float width = 0.07f;
  // How far it strays from the straight line, as a share of its length.
  float jaggedness = 0.14f;
  int forks = 3;

 private:
  void DrawArc(DrawList& list, RandomStream& random, Vec2 from, Vec2 to, float thickness,
               int forkCount) const;

  std::optional<Vec2> end;
  int seed = 0;
};

class LightningTracker : public Component {
 public:
  static void Describe(Schema<LightningTracker>& s);

  void OnFrame() override;

  // The one on the same object when empty.
  Ref<LightningBolt> bolt;
  // An empty target leaves that end of the bolt alone.
  Ref<Object> startTarget;
  Ref<Object> endTarget;
};

}  // namespace engine
