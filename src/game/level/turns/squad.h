// The short way to write a turn: so many enemies, on this path, doing these things at these moments.
// docs/battle.md has the format.
#pragma once

#include <optional>

#include "engine/content/codec.h"
#include "engine/path/formation.h"
#include "game/level/turns/turn_design_orlenda1.h"

namespace korvane {

class Squad : public TurnDesignOrlenda1 {
 public:
  // One for each enemy. It can be asked of a template, whose listMiniTurn is still empty.
  std::vector<MiniTurnLevelInGame> Groups() const;

  void OnCreated() override;
  void OnFrame() override;
  static void Describe(Schema<Squad>& s);

 protected:
  void SetDataToEnemy(EnemyData& member, const MiniTurnLevelInGame& group, int spawnIndex) override;

 private:
  int Size() const;
  Vec2 Mirrored(Vec2 point) const { return mirror ? Vec2(-point.x, point.y) : point; }
  Vec2 PathStart() const;
  std::vector<PointAndAction> Bindings(const Template& member, int spawnIndex) const;
  void AddTwin();
  void CheckContent() const;

  // Taken in turn.
  std::vector<Template> enemy;
  // Unless a formation says how many.
  int count = 1;
  // Each flies the path moved by its place in this formation.
  Formation formation;
  // Each flies on from the path's end to its place in this one.
  Formation rest;
  Vec2 offset{0};
  std::optional<float> speed;
  bool mirror = false;
  // A mirrored copy flies too.
  bool twin = false;
  // They face down wherever they fly.
  bool upright = false;
  // How far those that have come to rest swing to either side, together.
  Vec2 sway{0};

  // From a moment to the names of actions.
  OrderedMap<std::string, std::vector<std::string>> on;
  // Only every so many of them run the actions that shoot.
  int shooters = 1;
  bool drops = true;

  Template then;
  Vec2 thenAt{0};
  float newSpeed = 2;
  float pause = 3;
  std::vector<float> properties;
};

}  // namespace korvane
