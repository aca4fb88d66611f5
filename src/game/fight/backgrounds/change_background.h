// The level's backdrop (the template battle/backdrop): the sky, stars, planet and rocks of one world, which
// drift past at their own speeds. All of them race while the ship flies in, and a wave may change the pace.
#pragma once

#include <string>

#include "core/singleton.h"

namespace korvane {

class ChangeBackground : public Singleton<ChangeBackground> {
 public:
  static constexpr int kWorlds = 18;

  // Each layer loops over its distance; the loop's duration moves to distance / speed over timeChange.
  void SetSpeedMoveBackGround(float speedBG, float speedDecor, float timeChange);
  // Units a second of the background's or the decoration's loop now.
  float LayerSpeed(bool ofDecoration) const;
  float LoopDuration(bool ofDecoration) const { return ofDecoration ? loopDecor : loopBg; }
  void SetWorld(int newWorld);

  void OnStarted() override;
  static void Describe(Schema<ChangeBackground>& s);

  float speedBgReady = 2;
  float speedDecorReady = 2.6f;

 private:
  void ChangeLoop(float& loop, float to, float seconds);

  // At 0, that of the level.
  int world = 0;
  float speedBgStart = 8;
  float speedDecorStart = 11;
  float distanceMoveBG = 51.2f;
  float distanceMoveDecor = 56;
  // The durations that the loops are moving to.
  float durationMoveBg = 28;
  float durationMoveDecor = 21;
  // The loops' durations now.
  float loopBg = 28;
  float loopDecor = 21;
};

// One piece of the backdrop. It sinks, and comes in at the top again once it is half its span below the
// middle.
class BackdropPiece : public Component {
 public:
  void ShowWorld(int world);

  void OnCreated() override;
  void OnFrame() override;
  static void Describe(Schema<BackdropPiece>& s);

 private:
  // "planet" for planet_01 to planet_18. Without it the piece looks the same in every world.
  std::string art;
  // Its share of its layer's speed: below 1 for what lies further away.
  float speed = 0;
  float span = 16;
  bool isDecoration = false;
  // Each pass is up to this far to either side of the middle.
  float wander = 0;

  Ref<ChangeBackground> backdrop;
};

}  // namespace korvane
