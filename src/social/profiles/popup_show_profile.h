// A player's profile: who he is, his campaign progress, PvP league, currencies, ships, drones and wings with
// their ranks, the ship he flies and his six engines, with the friend and follow buttons; the own profile
// also counts friends, requests and follows. Another player's profile is read from the record that a list
// gave, whose saved game came from that player: nothing in it is taken on trust.
//
// The copy on top opens over popups that list players; it lacks the clan, the counters, the drones beside
// the ship and a back key of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class ScrollView;
struct Message;
}  // namespace engine

namespace korvane {

struct SCClanJoinRequest;

class ClanCard;
struct SCFollow;
struct SCFriendshipStatus;
struct SCRequestFriend;

namespace Pvp {
struct Player;
}
struct PlayerProfileData;
class AircraftAnimations;

class PopupShowProfile : public Component {
 public:
  static constexpr std::string_view ICON_ENGINE = "engine_";
  static constexpr std::string_view BACKGROUND_ENGINE_NULL = "Engine_slot";
  static constexpr std::string_view BACKGROUND_ENGINE = "BG_slot_R";
  static constexpr std::string_view BACKGROUND_STAR_ENGINE = "engine_star_R";

  static void Describe(Schema<PopupShowProfile>& s);

  void SetUIProfile(const PlayerProfileData& profile, const Pvp::Player& player);
  void SetUIProfileLocal();

  void ButtonClose();
  void ButtonAddFriend();
  void ButtonFollow();
  void ButtonUnfollow();
  void ButtonListFriendRequest();
  void ButtonListFollow();
  void bClanInfo();
  void bJoinClan();
  void bBackClanInfo();
  void ButtonLoginFacebook();

  const std::string& PlayerCode() const { return m_player_Code; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 protected:
  // The copy shown over other popups.
  bool isOnTop = false;

 private:
  struct Shown;
  void Fill(const Shown& shown);
  void ShowIdentity(const Shown& shown);
  void ShowDevices(const Shown& shown);
  void ShowEngines(const Shown& shown);
  void ShowLeague(const Shown& shown);
  void ShowCounters();
  void ShowAvatar(const std::string& facebookId);
  bool IsOwnShown() const;

  void OnLoadProfile(const Message& message);
  void OnLoadFriendshipStatus(const SCFriendshipStatus& answer);
  void OnRequestFriend(const SCRequestFriend& answer);
  void OnFollowFriend(const SCFollow& answer);
  void Follow(int type);
  void OnLogoutFacebook();
  void OnLoadFriendshipStats();
  void OnClanInfo(const Message& message);
  void OnRequestedJoinClan(const SCClanJoinRequest& answer);
  void OnRefreshAvatar();

  Ref<Label> lDeviceId;
  Ref<Image> sVipIcon;
  Ref<Image> sAvatar;
  Ref<Image> sFlag;
  Ref<Label> lName;
  Ref<Label> lId;
  Ref<Object> buttonNameClan;
  Ref<Label> lNameClan;
  // The panel of the shown player's clan; the copy on top has none.
  Ref<ClanCard> panelClanInfo;
  int64_t shownClanId = 0;

  Ref<Label> lLevel;
  Ref<Label> lStars;
  Ref<Label> lRank;
  Ref<Label> lElo;
  Ref<Label> lGold;
  Ref<Label> lGem;
  Ref<Label> lEnergy;
  Ref<Image> sRank;

  Ref<Label> lPlaneValue;
  Ref<Label> lDroneValue;
  Ref<Label> lWingValue;
  // Slots of ships 1, 2, 3 and 6 to 12, of the nine drones and of the five wings. A slot's children are the
  // picture, the rank badge, the level and the not-owned mark.
  std::vector<Ref<Object>> groupPlane;
  std::vector<Ref<Object>> groupDrone;
  std::vector<Ref<Object>> groupWing;

  Ref<AircraftAnimations> aa;
  // Entry i shows drone i beside the ship; entry 0 is none.
  std::vector<Ref<Object>> listDroneLeft;
  std::vector<Ref<Object>> listDroneRight;

  // One slot for each engine type, holding Background, Icon, Stars and StarsValue.
  std::vector<Ref<Object>> listEngine;
  // Said where no slot is shown.
  Ref<Object> lNoEngines;

  Ref<Object> buttonFacebook;
  Ref<Object> buttonAddFriends;
  Ref<Object> buttonAddFriendsDeactive;
  Ref<Object> buttonFriend;
  Ref<Object> buttonFollow;
  Ref<Object> buttonFollowDeactive;
  Ref<Object> buttonUnfollow;
  Ref<Object> buttonUnfollowDeactive;
  Ref<Object> groupButtonOther;
  Ref<Object> backgroundCountNumberRequest;
  Ref<Label> lCountNumberRequest;
  Ref<Label> lCountNumberFriends;
  Ref<Label> lCountNumberFollowing;
  // The ships, drones and wings, which open at their top for each profile shown.
  Ref<ScrollView> devices;

  std::string m_player_Code;
  std::string clanName;
  std::string facebookIdToShow;
  int countPlane = 0;
  int countDrone = 0;
  int countWing = 0;
  BackKey backKey;
};

class PopupShowProfileOnTop : public PopupShowProfile {
 public:
  PopupShowProfileOnTop() { isOnTop = true; }
  static void Describe(Schema<PopupShowProfileOnTop>& s);
};

}  // namespace korvane
