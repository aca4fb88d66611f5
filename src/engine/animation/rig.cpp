/*
 * Applies the clips of a state machine to the objects under one root and remembers how each part
 * looked at rest. The constructor makes one joint for each channel, in the same order, so
 * joints[i] belongs to machine.channels[i] and to tracks[i] of a state. Show samples the tracks,
 * mixes them with the pose that BeginBlend captured and leaves it to Write to turn each sample
 * into a value on the part. BeginBlend has to come before the first Show of a new state, or the
 * blend starts from an older pose.
 */
#include "engine/animation/rig.h"

#include "engine/tween/appearance.h"

namespace engine {
namespace {

using Property = Channel::Property;

// Places in machine.sprites start at 0, so -1 is free to stand for the joint's own restSprite.
constexpr float kRestSprite = -1;

Ref<Object> FindPart(Object& root, const std::string& path, bool needsSprite, const Value& origin) {
  Ref<Object> part = path == "." ? Ref<Object>(&root) : root.Find(path);
  if (!part) part = root.FindDescendant(path);
  if (!part) throw ContentError(origin, root.Path() + " has no part '" + path + "'");
  if (needsSprite && !Appearance::ShowsSprite(*part)) {
    throw ContentError(origin, part->Path() + " shows no sprite");
  }
  return part;
}

int AxisOf(Property property) {
  return property == Property::Y || property == Property::ScaleY ? 1 : 0;
}

Vec3 WithAxis(Vec3 vector, Property property, float value) {
  vector[AxisOf(property)] = value;
  return vector;
}

}  // namespace

Rig::Rig(const StateMachine& machine, Object& root) : machine(machine), root(&root) {
  for (const Channel& channel : machine.channels) {
    const bool needsSprite = channel.property == Property::Sprite;
    Joint& joint = joints.emplace_back(&channel, FindPart(root, channel.path, needsSprite, channel.origin));
    ReadRest(joint);
    joint.shown = joint.blendFrom = joint.rest;
  }
  // The parts found here are dropped again. The search makes a wrong path in a skin fail now and
  // not at the first Dress.
  for (const Skin& skin : machine.skins) {
    for (const Skin::Part& part : skin.parts)
      FindPart(root, part.path, true, part.origin);
  }
}

void Rig::BeginBlend() {
  for (Joint& joint : joints)
    joint.blendFrom = joint.shown;
}

void Rig::Show(const AnimatorState& state, float time, float blended) {
  for (size_t i = 0; i < joints.size(); ++i) {
    Joint& joint = joints[i];
    const Track& track = state.tracks[i];
    const bool isKeyed = !track.keys.empty();
    // A joint that is neither keyed nor still on its way to rest is not written, so other code can
    // set that property.
    if (!isKeyed && !joint.isDriven) continue;

    const Channel::Sample wanted = isKeyed ? track.At(time) : joint.rest;
    // Stepped channels switch at once: halfway between sprites 2 and 6 lies 4, which is some other
    // sprite.
    const bool isBlending = blended < 1 && !joint.channel->IsStepped();
    if (isBlending && joint.channel->property == Property::Angle) {
      // Moves the start by whole turns so that the mix takes the short way round. From 350 to 10,
      // a DeltaAngle of 20 makes the start -10.
      joint.blendFrom.x = wanted.x - DeltaAngle(joint.blendFrom.x, wanted.x);
    }
    // An unkeyed joint stays driven while it blends to rest. The call that ends the blend writes
    // the exact rest and lets go of it.
    joint.isDriven = isKeyed || isBlending;
    Write(joint, isBlending ? glm::mix(joint.blendFrom, wanted, blended) : wanted);
  }
}

void Rig::Rest() {
  for (Joint& joint : joints) {
    if (std::exchange(joint.isDriven, false)) Write(joint, joint.rest);
  }
}

void Rig::Dress(const Skin& skin) {
  for (const Skin::Part& piece : skin.parts) {
    const Ref<Object> part = FindPart(*root, piece.path, true, piece.origin);
    Appearance::SetSprite(*part, piece.sprite);
    // The skin's sprite also becomes the rest, or the end of a clip that keys sprites would bring
    // the old one back.
    for (Joint& joint : joints) {
      if (joint.part == part) joint.restSprite = piece.sprite;
    }
  }
}

void Rig::ReadRest(Joint& joint) {
  const Object& part = *joint.part;
  const Property property = joint.channel->property;
  switch (property) {
    case Property::X:
    case Property::Y:
      joint.base = part.LocalPosition()[AxisOf(property)];
      break;
    case Property::Angle:
      joint.base = part.LocalAngle();
      break;
    case Property::ScaleX:
    case Property::ScaleY:
      joint.base = part.LocalScale()[AxisOf(property)];
      joint.rest.x = 1;
      break;
    case Property::Color: {
      const Color tint = Appearance::Tint(part);
      joint.rest = {tint.r, tint.g, tint.b, tint.a};
      break;
    }
    case Property::Alpha:
      joint.rest.x = Appearance::Alpha(part);
      break;
    case Property::Active:
      joint.rest.x = part.IsActiveSelf();
      break;
    case Property::Sprite:
      joint.restSprite = Appearance::Sprite(part);
      joint.rest.x = kRestSprite;
      break;
  }
}

void Rig::Write(Joint& joint, Channel::Sample sample) const {
  joint.shown = sample;
  if (!joint.part) return;
  Object& part = *joint.part;
  const Property property = joint.channel->property;
  switch (property) {
    case Property::X:
    case Property::Y:
      // The position is read afresh and changed on one axis only, so the X and Y channels of one
      // part do not undo each other.
      return part.SetLocalPosition(WithAxis(part.LocalPosition(), property, joint.base + sample.x));
    case Property::Angle:
      return part.SetLocalAngle(joint.base + sample.x);
    case Property::ScaleX:
    case Property::ScaleY:
      return part.SetLocalScale(WithAxis(part.LocalScale(), property, joint.base * sample.x));
    case Property::Color:
      return Appearance::SetTint(part, {sample.r, sample.g, sample.b, sample.a});
    case Property::Alpha:
      return Appearance::SetAlpha(part, sample.x);
    case Property::Active:
      return part.SetActive(sample.x != 0);
    case Property::Sprite:
      return Appearance::SetSprite(
          part, sample.x == kRestSprite ? joint.restSprite : machine.sprites.at(TruncateToInt(sample.x)));
  }
}

}  // namespace engine
