// A level as the map shows it: its number or lock or boss marker, its stars, whether it is the next to play,
// and the friends whose progress stands there. A tap opens the level-start popup.
#pragma once

#include <memory>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}

class LevelItemObj : public Component {
 public:
  static void Describe(Schema<LevelItemObj>& s);

  void SetLevel(int level);
  // Looks for the level's friends again.
  void ReloadData();
  bool IsLocked() const;

  void OnClickLevelItem();
  void OnClickAvatar();

  void OnCreated() override;

 private:
  void OnRefreshAvatar();

  int numLevel = 0;
  Ref<Label> lNumLevel;
  Ref<Object> sBossObj;
  Ref<Object> sLock;
  Ref<Object> parentStar;
  std::vector<Ref<Image>> sStars;
  Ref<Object> fxLevelWaiting;
  // The first friend's frame, and the mark for further ones.
  Ref<Object> gameObjectAvatar1;
  Ref<Object> gameObjectAvatar2;
  Ref<Image> sAvatar;
  std::vector<std::shared_ptr<Pvp::Player>> listPlayer;
};

}  // namespace korvane
