// One of the map's recycled nodes: a level's item, the route to the next level, and the scenery around it.
// The scenery is optional, and takes the colours of whichever world the node is in.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class LineRenderer;
}  // namespace engine

namespace korvane {

class LevelItemObj;

// The badge of a level's extra version, with the ship that it asks for.
class LevelExtra : public Component {
 public:
  static void Describe(Schema<LevelExtra>& s);

  void SetLevel(int newLevel);
  void OnClickLevelExtra();

 private:
  Ref<Image> sIconAircraft;
  Ref<Object> sLock;
  std::vector<Ref<Image>> sStars;
  int level = 0;
};

class LevelNode : public Component {
 public:
  static void Describe(Schema<LevelNode>& s);
  static int WorldOf(int level);

  int Level() const { return level; }
  void SetLevel(int newLevel);
  void ReloadData();
  // The node's icon becomes the item's background.
  void SetLevelItemObject(Ref<LevelItemObj> item);

 private:
  void ShowWorld(int world);

  Ref<Image> sIconLevel;
  Ref<LineRenderer> lineRenderer;
  std::vector<Ref<Image>> listCloud;
  Ref<LevelExtra> levelExtra;
  Ref<Image> sPlanet;
  Ref<Image> sRock;
  Ref<Label> lWorldNumber;
  Ref<Label> lWorldName;

  Ref<LevelItemObj> levelObject;
  int level = 0;
};

}  // namespace korvane
