// The friends who stand at one level of the map, when they are too many for the node's one picture.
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

class MapFriendsPanel : public Component {
 public:
  using Players = std::vector<std::shared_ptr<Pvp::Player>>;

  static void Describe(Schema<MapFriendsPanel>& s);

  // The default picture until the player's own has been downloaded.
  static void ShowPicture(Image& image, const Pvp::Player& player);

  // As many as there are slots.
  void ShowFriends(const Players& players, int level);
  void ShowProfile(int slot);

  void OnCreated() override;

 private:
  void OnRefreshAvatar();

  std::vector<Ref<Object>> listGameObjectAvatar;
  std::vector<Ref<Image>> listSpriteAvatar;
  Ref<Label> lFriendsPass;
  Players listPlayer;
};

}  // namespace korvane
