// The parts of a profile popup. Each is a component beside the popup's own, binds only its own widgets and
// listens to its own topics; the popup fills them all with one player: the card (who he is, his league,
// level and currencies), the hangar (ships, drones and wings with their ranks, the ship he flies and his
// engines), the friendship (the friend and follow buttons, the own counters and the social link) and, in the
// full popup only, his clan.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}
struct ActionFailure;
class AircraftAnimations;
class ClanCard;
struct PlayerProfileData;
struct SCClanJoinRequest;
struct SCFollow;
struct SCFriendshipStatus;
struct SCRequestFriend;

// What a fill shows: another player's record and the saved game in it, or the own ones.
struct ProfileShown {
  const Pvp::Player& player;
  const PlayerProfileData& profile;
  bool isOwn;
  bool isLocal;  // read from this game, not from the server
  bool isOnTop;  // the copy shown over popups that list players
  const std::string& code;
};

class ProfileCard : public Component {
 public:
  static void Describe(Schema<ProfileCard>& s);

  void Show(const ProfileShown& shown);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowLeague(const ProfileShown& shown);
  void ShowAvatar(const std::string& facebookId);

  Ref<Label> lDeviceId;
  Ref<Image> sVipIcon;
  Ref<Image> sAvatar;
  Ref<Image> sFlag;
  Ref<Label> lName;
  Ref<Label> lId;
  Ref<Label> lLevel;
  Ref<Label> lStars;
  Ref<Label> lRank;
  Ref<Label> lElo;
  Ref<Image> sRank;
  Ref<Label> lGold;
  Ref<Label> lGem;
  Ref<Label> lEnergy;

  std::string code;
  std::string facebookIdToShow;
};

class ProfileHangar : public Component {
 public:
  static constexpr std::string_view ICON_ENGINE = "engine_";
  static constexpr std::string_view BACKGROUND_ENGINE_NULL = "Engine_slot";
  static constexpr std::string_view BACKGROUND_ENGINE = "BG_slot_R";
  static constexpr std::string_view BACKGROUND_STAR_ENGINE = "engine_star_R";

  static void Describe(Schema<ProfileHangar>& s);

  void Show(const ProfileShown& shown);

  void OnEnabled() override;

 private:
  void ShowDevices(const ProfileShown& shown);
  void ShowEngines(const ProfileShown& shown);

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
  // The ships, drones and wings, which open at their top for each profile shown.
  Ref<ScrollView> devices;
};

// The copy on top has the buttons but not the counters, and tells nothing of the social login.
class ProfileFriendship : public Component {
 public:
  static void Describe(Schema<ProfileFriendship>& s);

  void Show(const ProfileShown& shown);

  void ButtonAddFriend();
  void ButtonFollow();
  void ButtonUnfollow();
  void ButtonListFriendRequest();
  void ButtonListFollow();
  void ButtonLoginFacebook();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool IsOwnShown() const;
  bool IsOnTop() const;
  void ShowCounters();
  void Follow(int type);
  void OnFriendshipStatus(const SCFriendshipStatus& answer);
  void OnRequestFriend(const SCRequestFriend& answer);
  void OnFollowFriend(const SCFollow& answer);
  void AskStatus();
  void AskStatusWhenBack(const ActionFailure& failure);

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

  std::string code;
  // The account whose counters it asked for while open; cleared where the answer did not come.
  std::string countersAskedFor;
  // An action's answer was lost, perhaps after the server acted: how the two stand is asked again once the
  // game is back online.
  bool isStatusUnknown = false;
};

// The shown player's clan, by name, and its card, which opens over the profile.
class ProfileClan : public Component {
 public:
  static void Describe(Schema<ProfileClan>& s);

  void Show(const ProfileShown& shown);
  bool IsCardOpen() const;

  void bClanInfo();
  void bJoinClan();
  void bBackClanInfo();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnRequestedJoinClan(const SCClanJoinRequest& answer);

  Ref<Object> buttonNameClan;
  Ref<Label> lNameClan;
  Ref<ClanCard> panelClanInfo;
  int64_t shownClanId = 0;
};

}  // namespace korvane
