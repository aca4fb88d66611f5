/*
 * Draws a profile from one of two sources, a player record that was handed in or this game's own
 * state, by packing either into a ProfileShown and giving it to the card, hangar, friendship and
 * clan parts on the same object. Each drawing goes through Fill, which also notes whether the
 * local profile is up. While enabled, the popup listens to account topics and redraws, and on each
 * frame it answers the back key.
 */
#include "social/profiles/popup_show_profile.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/save/player_data_util.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/profiles/profile_parts.h"

namespace korvane {

void PopupShowProfile::Describe(Schema<PopupShowProfile>& s) {
  s.Base<Component>();
  s.Operations(OP(ButtonClose));
}
REGISTER_COMPONENT(PopupShowProfile);

// Adds no fields or operations: the inherited methods branch on isOnTop, which the constructor
// sets.
void PopupShowProfileOnTop::Describe(Schema<PopupShowProfileOnTop>& s) {
  s.Base<PopupShowProfile>();
}
REGISTER_COMPONENT(PopupShowProfileOnTop);

void PopupShowProfile::OnEnabled() {
  Online().account.session.loggedFacebook.Add(this, [this] { SetUIProfileLocal(); });
  // The own league and clan may come with a login after the profile opened.
  const auto followOwn = [this] {
    // Another player's profile is left alone, since a redraw from here would replace him with the
    // own one.
    if (showsLocal) SetUIProfileLocal();
  };
  Online().account.changed.Add(this, followOwn);
  // A copy of the saved game taken while it shows, as after another device's upload.
  Online().account.session.loadedProfile.Add(this, followOwn);
}

// The callbacks hold this, so a topic added in OnEnabled needs its Remove here.
void PopupShowProfile::OnDisabled() {
  Online().account.session.loggedFacebook.Remove(this);
  Online().account.changed.Remove(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PopupShowProfile::OpenWith(const std::shared_ptr<Pvp::Player>& player) {
  if (!isOnTop && PopupManager::IsProfilePopupOnTopActive()) return;
  if (!player) return SetUIProfileLocal();
  // A saved game that does not read shows a profile that owns nothing.
  SetUIProfile(PlayerDataUtil::StringToObject(player->data).value_or(PlayerProfileData()), *player);
}

// The own code in a list's record makes the profile own but not local: the parts still read its
// figures from that record.
void PopupShowProfile::SetUIProfile(const PlayerProfileData& profile, const Pvp::Player& player) {
  Fill(player, profile, player.code == CachePvp::Code(), false);
}

void PopupShowProfile::SetUIProfileLocal() {
  Fill(CachePvp::MyInfo(), PlayerDataUtil::GetPlayerProfileData(), true, true);
}

void PopupShowProfile::Fill(const Pvp::Player& player, const PlayerProfileData& profile, bool isOwn,
                            bool isLocal) {
  showsLocal = isLocal;
  const std::string code = isLocal ? CachePvp::Code() : player.code;
  const ProfileShown shown{player, profile, isOwn, isLocal, isOnTop, code};
  object->GetComponent<ProfileCard>()->Show(shown);
  object->GetComponent<ProfileHangar>()->Show(shown);
  object->GetComponent<ProfileFriendship>()->Show(shown);
  // Only the clan part may be absent; the other three are used unchecked, so the object must carry
  // them.
  if (const Ref<ProfileClan> clan = object->GetComponent<ProfileClan>()) clan->Show(shown);
}

void PopupShowProfile::ButtonClose() {
  if (isOnTop) return PopupManager::HideProfilePopupOnTop();
  PopupManager::HideProfilePopup();
}

void PopupShowProfile::OnFrame() {
  // The test of isOnTop comes first, so the copy on top leaves the key press unread.
  if (isOnTop || !backKey.Accept()) return;
  const Ref<ProfileClan> clan = object->GetComponent<ProfileClan>();
  // Pairs of a test and its step back, ending with the profile itself. A new popup that can lie
  // over the profile needs its pair before the Otherwise entry.
  backKey.Walk({
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {PopupManager::IsProfilePopupOnTopActive, PopupManager::HideProfilePopupOnTop},
      {[clan] { return clan && clan->IsCardOpen(); }, [clan] { clan->bBackClanInfo(); }},
      {PopupManager::IsFriendsRequestPopupActive, PopupManager::CloseFriendRequest},
      {PopupManager::IsFollowPopupActive, PopupManager::HideFollowPopup},
      {BackKey::Otherwise, [this] { ButtonClose(); }},
  });
}

}  // namespace korvane
