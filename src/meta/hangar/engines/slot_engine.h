// The two ways in which a screen shows one engine: its framed picture, and that picture with its texts.
#pragma once

#include "core/base_engine.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class ParticleSystem;
}  // namespace engine

namespace korvane {

// An engine's icon and stars in the frame of its rarity, or an empty frame.
class SlotEngine : public Component {
 public:
  static void Describe(Schema<SlotEngine>& s);

  void LoadEngine(const BaseEngine& shown);
  void RemoveEngine();
  // Without an engine it shows the shadow of that type.
  void CreateEngine(const std::optional<BaseEngine>& shown, EngineTypeEnum type);
  void ShowEffect();

  const std::optional<BaseEngine>& Engine() const { return held; }
  bool IsEmpty() const { return !held; }

 private:
  void ShowParts();

  Ref<Image> sBG;
  Ref<Image> sIcon;
  Ref<Image> sStar;
  Ref<Label> lStar;
  Ref<Image> sShadow;
  // Only some slots have these.
  Ref<Object> sPlus;
  Ref<ParticleSystem> upgradeFX;

  std::optional<BaseEngine> held;
};

// An engine's picture and main stat and, where there are labels for them, its name and passive.
class EngineDetails : public Component {
 public:
  static void Describe(Schema<EngineDetails>& s);

  void Show(const BaseEngine& shown);
  void Hide() { object->SetActive(false); }

 private:
  Ref<SlotEngine> slotEngine;
  Ref<Label> lStatName;
  Ref<Image> sStatIcon;
  Ref<Label> lStatPercent;
  Ref<Label> lEngineName;
  Ref<Label> lPassiveDes;
};

// "16%".
std::string StatPercentText(const BaseEngine& shown);

}  // namespace korvane
