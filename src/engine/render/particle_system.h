// Sparks, smoke and glints. An effect is usually one system with a few more on its children, which
// play and stop with it. Particles draw from the cosmetic random stream, and nothing that the game can
// ask a system depends on what they drew.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/renderer.h"

namespace engine {

struct Affine;
struct SpriteInfo;

// Each particle takes its own value between the two. Content writes a number or [from, to].
struct ParticleRange {
  ParticleRange(float value = 0) : from(value), to(value) {}
  ParticleRange(float from, float to) : from(from), to(to) {}

  float Pick() const;

  float from;
  float to;
};

struct ParticleBurst {
  static void Describe(Schema<ParticleBurst>& s);

  float time = 0;
  int count = 0;
};

enum class WithChildren { No, Yes };

class ParticleSystem : public Renderer {
 public:
  static void Describe(Schema<ParticleSystem>& s);

  // Starts from the beginning, unless it is emitting already or its object is inactive.
  void Play(WithChildren children = WithChildren::Yes);
  // Ends the emission; the particles that are out live on.
  void Stop(WithChildren children = WithChildren::Yes);
  void Clear(WithChildren children = WithChildren::Yes);
  void Restart();
  // Moves on by this much in place of this frame's own step, for effects on another clock.
  void Advance(float seconds, WithChildren children = WithChildren::Yes);
  void Emit(int count);

  // Emitting, or a particle may still be out.
  bool IsAlive(WithChildren children = WithChildren::Yes) const;
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  void Draw(DrawList& list) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnLateFrame() override;
  void OnDisabled() override;

  // When it emits. Times are seconds.
  bool playOnEnable = true;
  bool loop = false;
  // A looping system starts as if it had been running.
  bool prewarm = false;
  bool unscaled = false;
  float startDelay = 0;
  // Of one round of emission. At 0 a system that does not loop ends with its last burst.
  float duration = 0;
  // Particles a second.
  float rate = 0;
  // Particles at the start of each round, and at later times in it.
  int burst = 0;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 256;

  // How a particle starts, in local units and degrees. `color` tints them all.
  std::vector<SpriteName> sprites;
  ParticleRange lifetime = 0.5f;
  // The longer side of its sprite.
  ParticleRange size = 0.3f;
  // It heads within `spread` around `direction`, from `radius` out along that heading.
  float direction = 0;
  float spread = 360;
  ParticleRange radius;
  ParticleRange speed;
  // It also starts anywhere in a box of this size.
  Vec2 box{0};
  ParticleRange rotation;
  // Its sprite's top points the way it was sent.
  bool aligned = false;
  // It stays where it was left when the object moves on.
  bool worldSpace = false;

  // How it goes on. The keys of a list are spread evenly over its life, and multiply.
  ParticleRange spin;
  // Its speed falls by e^-drag a second.
  float drag = 0;
  Vec2 gravity{0};
  std::vector<float> sizeOverLife;
  std::vector<float> alphaOverLife{1, 0};
  std::vector<Color> colorOverLife;

 private:
  // Its whole flight follows from how it started, so a frame that is not drawn costs it nothing.
  struct Particle {
    const SpriteInfo* sprite;
    double birth;
    float lifetime;
    Vec2 origin;
    Vec2 velocity;
    float size;
    float rotation;
    float spin;
  };

  void Step(float seconds);
  void EmitDue(float seconds);
  float RoundLength() const;
  int MostAlive() const;
  void AddParticle(double birth);
  void DrawParticle(DrawList& list, const Particle& particle, const Affine& toWorld) const;

  std::vector<Particle> particles;
  double clock = 0;
  double aliveUntil = 0;
  // Since Play, the delay included.
  double playTime = 0;
  bool emitting = false;
  int64_t advancedFrame = -1;
};

}  // namespace engine
