/*
 * Emits particles along a clock of its own and works out their flight from how they started. Once
 * a frame Step moves the clock, drops the particles that have expired and lets EmitDue add those
 * whose moment has come. Draw then computes position, size and tint from each particle's age,
 * without changing any particle. Play, Stop, Clear, Advance and IsAlive can also reach the systems
 * on active objects below. Advance marks the frame, so that OnLateFrame does not step the system a
 * second time.
 */
#include "engine/render/particle_system.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_shapes.h"

namespace engine {

template <>
struct Codec<ParticleRange> {
  static void Read(ParticleRange& target, const Value& value, Reader& reader) {
    Vec2 ends(0);
    ReadValue(ends, value, reader);
    target = {ends.x, ends.y};
  }
};

namespace {

constexpr float kDefaultLoopLength = 1;

// An inactive child hides its whole subtree, while an active child without a system is still
// searched further down.
template <class Visit>
void ForEachBelow(const Object& object, const Visit& visit) {
  for (const Object* child : object.ChildList()) {
    if (!child->IsActiveSelf()) continue;
    if (const Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>()) visit(*system);
    ForEachBelow(*child, visit);
  }
}

template <class System, class Visit>
void ForEachSystem(System& first, WithChildren children, const Visit& visit) {
  visit(first);
  if (children == WithChildren::Yes) ForEachBelow(*first.object, visit);
}

// Keys are spread evenly from 0 to 1. With keys 0, 1, 0.5 and life 0.75 the position is 1.5,
// halfway between the last two, which gives 0.75. At life 1 the min keeps the second index inside
// the list.
template <class T>
T Sample(const std::vector<T>& keys, float life, T whenEmpty) {
  if (keys.empty()) return whenEmpty;
  const size_t last = keys.size() - 1;
  const float position = Clamp01(life) * last;
  const size_t index = static_cast<size_t>(position);
  return Lerp(keys[index], keys[std::min(index + 1, last)], position - index);
}

}  // namespace

float ParticleRange::Pick() const {
  // A range with equal ends takes nothing from the random stream.
  return from == to ? from : Lerp(from, to, Random::Cosmetic().Value());
}

void ParticleBurst::Describe(Schema<ParticleBurst>& s) {
  s.Fields(FIELD(time), FIELD(count));
}

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
  s.Base<Renderer>().Fields(FIELD(playOnEnable), FIELD(loop), FIELD(prewarm), FIELD(unscaled));
  s.Fields(FIELD(startDelay), FIELD(duration), FIELD(rate), FIELD(burst), FIELD(bursts), FIELD(maxParticles));
  s.Fields(FIELD(sprites).Named("sprite"), FIELD(lifetime), FIELD(size), FIELD(direction), FIELD(spread));
  s.Fields(FIELD(radius), FIELD(speed), FIELD(box), FIELD(rotation), FIELD(aligned), FIELD(worldSpace));
  s.Fields(FIELD(spin), FIELD(drag), FIELD(gravity));
  s.Fields(FIELD(sizeOverLife), FIELD(alphaOverLife), FIELD(colorOverLife));
  s.Operations(OP_AS("Play", [](ParticleSystem& self) { self.Play(); }),
               OP_AS("Stop", [](ParticleSystem& self) { self.Stop(); }), OP(Restart), OP(Emit));
  s.Check([](ParticleSystem& system) {
    const bool emits = system.rate > 0 || system.burst > 0 || !system.bursts.empty();
    if (emits && system.sprites.empty()) throw std::invalid_argument("particles need a sprite");
    // Without a loop, a duration or a later burst the round has length 0, and the flow of
    // particles would end before it began.
    if (system.rate > 0 && system.RoundLength() <= 0)
      throw std::invalid_argument("a rate needs a duration or loop");
  });
}
REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Play(WithChildren children) {
  ForEachSystem(*this, children, [](ParticleSystem& system) {
    if (system.emitting || !system.object->IsActiveInScene()) return;
    system.emitting = true;
    system.playTime = 0;
  });
}

void ParticleSystem::Stop(WithChildren children) {
  ForEachSystem(*this, children, [](ParticleSystem& system) { system.emitting = false; });
}

void ParticleSystem::Clear(WithChildren children) {
  ForEachSystem(*this, children, [](ParticleSystem& system) {
    system.particles.clear();
    // Makes IsAlive false at once for a system that is not emitting.
    system.aliveUntil = system.clock;
  });
}

// Stop has to come first, because Play passes over a system that is still emitting.
void ParticleSystem::Restart() {
  Stop();
  Clear();
  Play();
}

void ParticleSystem::Advance(float seconds, WithChildren children) {
  ForEachSystem(*this, children, [seconds](ParticleSystem& system) {
    // Set even when seconds is 0, so Advance(0) holds the system still for this frame.
    system.advancedFrame = Time::Frame();
    system.Step(seconds);
  });
}

void ParticleSystem::Emit(int count) {
  for (int added = 0; added < count; ++added)
    AddParticle(clock);
}

bool ParticleSystem::IsAlive(WithChildren children) const {
  bool alive = false;
  ForEachSystem(*this, children, [&alive](const ParticleSystem& system) {
    alive = alive || system.emitting || system.clock < system.aliveUntil;
  });
  return alive;
}

// Room for as many as its emission can have out at once, so that the list does not grow in a fight.
void ParticleSystem::OnCreated() {
  particles.reserve(MostAlive());
}

void ParticleSystem::OnEnabled() {
  if (playOnEnable) Play(WithChildren::No);
}

// Emitting this late lets whoever spawned the effect place and tune it first.
void ParticleSystem::OnLateFrame() {
  if (advancedFrame != Time::Frame()) Step(unscaled ? Time::kRealDelta : Time::Delta());
}

void ParticleSystem::OnDisabled() {
  Stop(WithChildren::No);
  Clear(WithChildren::No);
}

void ParticleSystem::Step(float seconds) {
  if (seconds <= 0) return;
  // playTime is 0 only until the first step after Play. Lengthening that step by the longest
  // lifetime makes EmitDue add what would still be out: with lifetime 2 and a step of 0.02, 2.02
  // seconds of emission.
  if (emitting && playTime == 0 && loop && prewarm) seconds += std::max(lifetime.from, lifetime.to);
  clock += seconds;
  std::erase_if(particles,
                [this](const Particle& particle) { return clock >= particle.birth + particle.lifetime; });
  if (emitting) EmitDue(seconds);
}

// A set duration wins. Otherwise the last burst decides, with at least one second for a loop: a
// burst at 1.5 gives 1.5, one at 0.4 gives 1. A loop therefore never has length 0, which EmitDue
// divides by.
float ParticleSystem::RoundLength() const {
  if (duration > 0) return duration;
  float length = loop ? kDefaultLoopLength : 0;
  for (const ParticleBurst& later : bursts)
    length = std::max(length, later.time);
  return length;
}

// A round's particles, times the rounds that a particle may outlive, and never more than the cap. Emit
// may still add more.
int ParticleSystem::MostAlive() const {
  const double longestLife = std::max(lifetime.from, lifetime.to);
  const double length = RoundLength();
  double perRound = burst + std::ceil(rate * length);
  for (const ParticleBurst& later : bursts)
    perRound += later.count;
  // One round more than a life spans, as emission may start partway through one: life 2.5 and
  // length 1 give 3 + 1 = 4. The sums are doubles, so a large product is clamped before it becomes
  // an int.
  const double rounds = loop && length > 0 ? std::ceil(longestLife / length) + 1 : 1;
  return static_cast<int>(std::clamp(perRound * rounds, 0.0, static_cast<double>(std::max(maxParticles, 0))));
}

// Adds the particles whose moment lies in the step just taken, each as old as it would be by now.
void ParticleSystem::EmitDue(float seconds) {
  const double from = playTime - startDelay;
  playTime += seconds;
  const double to = playTime - startDelay;
  if (to <= 0) return;

  const double length = RoundLength();
  const auto emitAt = [&](double moment, int count) {
    // The step covers from up to but not including to. The next step starts at exactly this to, so
    // a moment on the border is emitted once.
    if (moment < from || moment >= to) return;
    for (int added = 0; added < count; ++added)
      AddParticle(clock - (to - moment));
  };
  const auto emitBursts = [&](double roundStart) {
    emitAt(roundStart, burst);
    for (const ParticleBurst& later : bursts)
      emitAt(roundStart + later.time, later.count);
  };

  if (loop) {
    // Starts one round early, for bursts still to come in the round under way. With length 1 and
    // from 2.5 it starts at round 2, whose burst at 0.7 is due at 2.7.
    for (double round = std::max(0.0, std::ceil(from / length) - 1); round * length < to; ++round) {
      emitBursts(round * length);
    }
  } else {
    emitBursts(0);
    // Still emitting when to equals length, because a burst at exactly that time is due only in
    // the next step.
    emitting = to <= length;
  }
  if (rate <= 0) return;
  const double flowEnd = loop ? to : std::min(to, length);
  // Particle nth is due at nth / rate. Rounding down may start one too early, which emitAt drops:
  // at rate 10, a step from 0.25 to 0.45 tries 0.2 and adds 0.3 and 0.4.
  for (double nth = std::floor(std::max(0.0, from) * rate); nth / rate < flowEnd; ++nth)
    emitAt(nth / rate, 1);
}

void ParticleSystem::AddParticle(double birth) {
  // Uses the longest possible lifetime and comes before the checks below, so IsAlive does not
  // depend on the lifetime drawn or on the cap.
  aliveUntil = std::max(aliveUntil, birth + std::max(lifetime.from, lifetime.to));
  if (sprites.empty() || ParticleCount() >= maxParticles) return;

  RandomStream& random = Random::Cosmetic();
  const float heading = direction + spread * (random.Value() - 0.5f);
  const Vec2 forward = DirectionOf(heading);
  const Vec2 inBox = box * (Vec2{random.Value(), random.Value()} - 0.5f);
  Particle particle{
      .sprite = SpriteCatalog::Find(sprites[random.Range(0, static_cast<int>(sprites.size()))]),
      .birth = birth,
      .lifetime = lifetime.Pick(),
      .origin = forward * radius.Pick() + inBox,
      .velocity = forward * speed.Pick(),
      .size = size.Pick(),
      .rotation = rotation.Pick(),
      .spin = spin.Pick(),
  };
  // A lifetime of zero would be a divisor in DrawParticle.
  if (!particle.sprite || particle.lifetime <= 0) return;

  // A particle at rest has no direction of travel, so its heading stands in. With a negative speed
  // the sprite faces the way it moves, not its heading.
  if (aligned) particle.rotation += particle.velocity == Vec2(0) ? heading : AngleOf(particle.velocity);
  // Position, velocity, size and rotation become world values at birth, so later moves of the
  // object do not touch them. Gravity is not converted and then acts along the world's axes.
  if (worldSpace) {
    const Affine toWorld = Affine::Of(*object);
    particle.origin = toWorld.Point(particle.origin);
    particle.velocity = toWorld.Direction(particle.velocity);
    particle.size *= glm::length(toWorld.yAxis);
    particle.rotation = AngleOf(toWorld.Direction(DirectionOf(particle.rotation)));
  }
  particles.push_back(particle);
}

void ParticleSystem::Draw(DrawList& list) {
  // Copied before the loop, since DrawParticle replaces the list's transform for each particle.
  const Affine toWorld = worldSpace ? Affine{} : list.State().localToWorld;
  for (const Particle& particle : particles)
    DrawParticle(list, particle, toWorld);
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& particle, const Affine& toWorld) const {
  const float age = static_cast<float>(clock - particle.birth);
  const float life = age / particle.lifetime;
  // A long step can add a particle that is already past its life; it stays unseen until the next
  // Step removes it.
  if (life >= 1) return;

  // Distance under drag is the integral of e^(-drag * t): drag 2 at age 1 gives about 0.43 instead
  // of 1. Gravity is not slowed by drag.
  const float coasted = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
  const Vec2 position = particle.origin + particle.velocity * coasted + gravity * (age * age / 2);
  const SpriteImage image = SpriteImage::Of(*particle.sprite);
  const float scale = particle.size * Sample(sizeOverLife, life, 1.f) / std::max(image.size.x, image.size.y);
  const Vec2 up = DirectionOf(particle.rotation + particle.spin * age) * scale;
  list.SetTransform(toWorld * Affine{{up.y, -up.x}, up, position});

  Color tint = Sample(colorOverLife, life, kWhite);
  tint.a *= Sample(alphaOverLife, life, 1.f);
  // The pivot counts down from the sprite's top left. A size of 2 by 1 with pivot (1, 0.25) puts
  // the bottom left at (-1, -0.75), so the pivot lies on the particle's position.
  const Vec2 bottomLeft(-image.pivot.x, image.pivot.y - image.size.y);
  DrawImage(list, image, {bottomLeft, bottomLeft + image.size}, Shade(list, tint));
}

}  // namespace engine
