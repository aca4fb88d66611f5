/*
 * Shows the friends of one level in a fixed row of slots and opens a profile by slot. ShowFriends
 * keeps its own shortened copy of the list, from which the pictures are drawn again whenever an
 * avatar message arrives. ShowPicture is static because the map's level items use it too.
 */
#include "meta/map/map_friends_panel.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane {

USES_ASSETS("term", "msg_friends_passed_level");

void MapFriendsPanel::Describe(Schema<MapFriendsPanel>& s) {
  s.Base<Component>().Fields(FIELD(listGameObjectAvatar).Required(), FIELD(listSpriteAvatar).Required(),
                             FIELD(lFriendsPass).Required());
  s.Operations(OP(ShowProfile));
}
REGISTER_COMPONENT(MapFriendsPanel);

void MapFriendsPanel::ShowPicture(Image& image, const Pvp::Player& player) {
  const Ref<CacheAvatarManager> avatars = CacheAvatarManager::Instance();
  std::shared_ptr<Texture> picture = avatars->Find(player.appCenterId);
  // The Facebook id is tried only when the first lookup finds nothing.
  if (!picture) picture = avatars->FindOrRequest(player.facebookId);
  if (picture) {
    image.SetPicture(picture);
  } else {
    image.SetSprite(avatars->defaultAvatar);
  }
}

void MapFriendsPanel::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
}

void MapFriendsPanel::ShowFriends(const Players& players, int level) {
  listPlayer = players;
  // With 3 slots and 5 friends the first 3 stay. OnRefreshAvatar relies on this cut, as it uses
  // the same index for friends and slots.
  listPlayer.resize(std::min(players.size(), listGameObjectAvatar.size()));
  lFriendsPass->SetTerm("msg_friends_passed_level", {{"level_info", level}});
  for (size_t i = 0; i < listGameObjectAvatar.size(); ++i)
    listGameObjectAvatar[i]->SetActive(i < listPlayer.size());
  OnRefreshAvatar();
  object->SetActive(true);
}

void MapFriendsPanel::OnRefreshAvatar() {
  for (size_t i = 0; i < listPlayer.size(); ++i)
    ShowPicture(*listSpriteAvatar.at(i), *listPlayer[i]);
}

void MapFriendsPanel::ShowProfile(int slot) {
  // Slots count from 0, and one without a friend is out of range for at().
  PopupManager::ShowProfilePopup(listPlayer.at(slot));
}

}  // namespace korvane
