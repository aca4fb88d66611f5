// The scrolling map. Its 14 nodes make one page and draw all 126 levels: a node that falls far enough behind
// the view jumps a page ahead and takes the level 14 further on. It also moves the scenery, announces the
// world in view, and finishes a login that arrived during a level.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ScrollView;
}

namespace korvane {

class LevelNode;
class MapFriendsPanel;
class ParallaxObject;
class ParallaxPlanet;

class LevelPosManager : public Component {
 public:
  // Its data is the world's number, an int.
  static constexpr char kWorldMessage[] = "OnChangeSelectLevelWorld";
  static constexpr int kLevelsPerPage = 14;
  static constexpr float DELTA_Y = 3278;

  static void Describe(Schema<LevelPosManager>& s);

  // Draws every node afresh, and shows the highest level unlocked.
  void ReloadScrollview();
  // Refreshes the friends on the nodes.
  void ReloadScroll();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  Ref<MapFriendsPanel> backgroundFriends;

 private:
  void JoinOnlineSession();
  void OnChangeDifficultMode();
  void ShowSavedLevels();
  float ViewCentre() const;
  float RecyclingMargin() const;
  float HeightOf(int level) const;
  int LevelNear(int node, float centre) const;
  void PlaceNode(int node, int level);
  void MoveScenery(float centre);
  void AnnounceWorld(float centre);

  std::vector<Ref<ParallaxObject>> parallaxObjects;
  std::vector<Ref<ParallaxPlanet>> parallaxPlanets;
  // Rests above the first page, and is moved above the last.
  Ref<Object> endNode;
  Template levelPrefab;
  Ref<ScrollView> scrollview;
  // One page, upwards, at the places of levels 1 to 14.
  std::vector<Ref<LevelNode>> listLevelNode;
  // How far beyond the view a node stays before it is recycled.
  float offsetToBoundY = 0;

  std::vector<Vec2> initLocalPos;
  float lastY = 0;
  int currentWorld = 0;
};

}  // namespace korvane
