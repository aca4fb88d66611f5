#include "social/profiles/popup_show_profile.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/device_types.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/sound/sound_manager.h"
#include "core/tables/device_sheets.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/player/ships/aircraft_animations.h"
#include "meta/catalog/hangar_value.h"
#include "online/cache_pvp.h"
#include "online/medal_rank_title.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/player.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/clans/clan_card.h"
#include "social/friends/friend_lists.h"
#include "social/friends/friend_request_texts.h"
#include "social/social_manager.h"

namespace korvane {
namespace {

constexpr char kUnknownFlag[] = "unknown_flag";
constexpr float kLoginToastSeconds = 1.5f;
constexpr char kDefaultAvatar[] = "avatar_default";
constexpr int kShipOrder = 1501;
constexpr int kShipOrderOnTop = 1707;
constexpr int kTopShipRank = 13;
constexpr int kTopSupportRank = 7;
constexpr int kEngineTypes = 6;
// Ships 4 and 5 have no slot.
constexpr int kShips[] = {1, 2, 3, 6, 7, 8, 9, 10, 11, 12};
constexpr float kEmptySlotAlpha = 0.35f;
constexpr float kToastSeconds = 1.5f;
constexpr float kToastDelay = 0.1f;

// What is read of a list, with anything outside it absent.
std::optional<int> At(const std::vector<int>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[index];
}

int BeginRank(Device device) {
  switch (device.kind) {
    case DeviceKind::Aircraft:
      return AircraftSheet::Get(device.type).begin_rank;
    case DeviceKind::Wingman:
      return WingmanSheet::Get(device.type).begin_rank;
    default:
      return WingSheet::Get(device.type).begin_rank;
  }
}

std::string_view PrefixOf(DeviceKind kind) {
  return kind == DeviceKind::Aircraft ? "aircraft" : kind == DeviceKind::Wingman ? "wingman" : "wing";
}

// A device as a profile holds it: owned or not, with its rank and level.
struct Held {
  bool owned = false;
  int rank = 0;
  int level = 0;
};

Held HeldOf(Device device, const std::vector<int>& owned, const std::vector<int>& ranks,
            const std::vector<int>& levels) {
  const int at = device.type - 1;
  const std::optional<int> rank = At(ranks, at);
  return {.owned = At(owned, at).value_or(0) != 0,
          .rank = rank && *rank >= 1 ? *rank : BeginRank(device),
          .level = At(levels, at).value_or(0)};
}

void ShowSlot(const Ref<Object>& slot, Device device, const Held& held) {
  if (!slot || slot->ChildCount() < 4) return;
  const int topRank = device.kind == DeviceKind::Aircraft ? kTopShipRank : kTopSupportRank;
  const int rank = held.owned ? std::min(held.rank, topRank) : BeginRank(device);
  const Ref<Image> picture = slot->Child(0)->GetComponent<Image>();
  picture->SetSprite(
      fmt::format("{}{}_e{}_idle_0", PrefixOf(device.kind), device.type, std::min(rank, kTopSupportRank)));
  slot->Child(1)->SetActive(held.owned);
  slot->Child(2)->SetActive(held.owned);
  slot->Child(3)->SetActive(!held.owned);
  if (!held.owned) return;
  slot->Child(1)->GetComponent<Image>()->SetSprite(HangarValue::RankSpriteName(static_cast<Rank>(rank)));
  slot->Child(2)->GetComponent<Label>()->SetNumber(held.level);
}

const std::vector<std::string>& EnginesOfType(const PlayerProfileData& profile, int type) {
  const std::vector<std::string>* lists[] = {&profile.listEnginesType1, &profile.listEnginesType2,
                                             &profile.listEnginesType3, &profile.listEnginesType4,
                                             &profile.listEnginesType5, &profile.listEnginesType6};
  return *lists[type - 1];
}

std::string Captioned(std::string_view term, std::string_view value) {
  return Localize(term) + ": " + std::string(value);
}

void Toast(const std::string& text, bool isSuccess) {
  PopupManagerOrlen::ShowTextNotifiToast(text, isSuccess, kToastSeconds, kToastDelay);
}

}  // namespace

USES_ASSETS("sprite", kUnknownFlag, kDefaultAvatar, "Icon__VIP_{0..14}", "PVP_rank_{0..8}", "engine_{1..18}",
            "BG_slot_R{1..5}", "engine_star_R{1..5}", "Engine_slot{1..6}", "aircraft{1..3}_e{1..7}_idle_0",
            "aircraft{6..12}_e{1..7}_idle_0", "wingman{1..9}_e{1..7}_idle_0", "wing{1..5}_e{1..7}_idle_0");
USES_ASSETS("term", "level", "star", "elo_key", "request_sent", "success", "title_is_friend",
            "friends_asked_already");

// What a fill shows: another player's record and the saved game in it, or the own ones.
struct PopupShowProfile::Shown {
  const Pvp::Player& player;
  const PlayerProfileData& profile;
  bool isOwn;
  bool isLocal;  // read from this game, not from the server
};

void PopupShowProfile::Describe(Schema<PopupShowProfile>& s) {
  s.Base<Component>().Fields(
      FIELD(lDeviceId), FIELD(sVipIcon).Required(), FIELD(sAvatar).Required(), FIELD(sFlag).Required(),
      FIELD(lName).Required(), FIELD(lId).Required(), FIELD(buttonNameClan), FIELD(lNameClan),
      FIELD(panelClanInfo), FIELD(lLevel).Required(), FIELD(lStars).Required(), FIELD(lRank).Required(),
      FIELD(lElo).Required(), FIELD(lGold).Required(), FIELD(lGem).Required(), FIELD(lEnergy).Required(),
      FIELD(sRank).Required(), FIELD(lPlaneValue).Required(), FIELD(lDroneValue).Required(),
      FIELD(lWingValue).Required(), FIELD(groupPlane).Required(), FIELD(groupDrone).Required(),
      FIELD(groupWing).Required(), FIELD(aa).Required(), FIELD(listDroneLeft), FIELD(listDroneRight),
      FIELD(listEngine).Required(), FIELD(lNoEngines), FIELD(buttonFacebook).Required(),
      FIELD(buttonAddFriends).Required(), FIELD(buttonAddFriendsDeactive).Required(),
      FIELD(buttonFriend).Required(), FIELD(buttonFollow).Required(), FIELD(buttonFollowDeactive).Required(),
      FIELD(buttonUnfollow).Required(), FIELD(buttonUnfollowDeactive).Required(), FIELD(groupButtonOther),
      FIELD(backgroundCountNumberRequest), FIELD(lCountNumberRequest), FIELD(lCountNumberFriends),
      FIELD(lCountNumberFollowing), FIELD(devices));
  s.Operations(OP(ButtonClose), OP(ButtonAddFriend), OP(ButtonFollow), OP(ButtonUnfollow),
               OP(ButtonListFriendRequest), OP(ButtonListFollow), OP(bClanInfo), OP(bJoinClan),
               OP(bBackClanInfo), OP(ButtonLoginFacebook));
}
REGISTER_COMPONENT(PopupShowProfile);

void PopupShowProfileOnTop::Describe(Schema<PopupShowProfileOnTop>& s) {
  s.Base<PopupShowProfile>();
}
REGISTER_COMPONENT(PopupShowProfileOnTop);

void PopupShowProfile::OnEnabled() {
  using Profile = EventName::LoadProfile;
  Messages::Subscribe(this, Profile::LoadProfile, [this](const Message& message) { OnLoadProfile(message); });
  Messages::Subscribe(this, Profile::LoadProfileLocal, [this] { SetUIProfileLocal(); });
  Online().account.session.loggedFacebook.Add(this, [this] { SetUIProfileLocal(); });
  Messages::Subscribe(this, Profile::RefreshAvatar, [this] { OnRefreshAvatar(); });
  const FriendsView& friends = Online().friends;
  friends.status.Add(this, [this](const SCFriendshipStatus& answer) { OnLoadFriendshipStatus(answer); });
  friends.requested.Add(this, [this](const SCRequestFriend& answer) { OnRequestFriend(answer); });
  friends.followed.Add(this, [this](const SCFollow& answer) { OnFollowFriend(answer); });
  if (!isOnTop) friends.stats.Add(this, [this] { OnLoadFriendshipStats(); });
  // The social network's friends were uploaded: the counters are asked for again, whoever is shown.
  friends.facebookChecked.Add(this, [] { CSFriendshipStats{CachePvp::Code()}.Send(); });
  Messages::Subscribe(this, EventName::LoginFacebook::LogoutFacebook, [this] { OnLogoutFacebook(); });
  if (panelClanInfo) {
    Messages::Subscribe(this, EventName::Clan::ClanInfo,
                        [this](const Message& message) { OnClanInfo(message); });
    Online().clan.joinRequested.Add(this,
                                    [this](const SCClanJoinRequest& answer) { OnRequestedJoinClan(answer); });
  }
  // An offline player who never registered can tell support his device.
  const bool isUnknown =
      !Online().account.isConnectServer && CachePvp::Code().empty() && CachePvp::Name().empty();
  if (lDeviceId) lDeviceId->SetForeignText(isUnknown ? CachePvp::deviceId() : "");
  if (devices) devices->ResetPosition();
  if (isOnTop) return;
  const Ref<SocialManager> social = SocialManager::Instance();
  social->OnFacebookLoginSuccessed.Add(this, [] {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_succeeded"), true,
                                           kLoginToastSeconds);
    if (CachePvp::FacebookId().empty()) SocialManager::BindToServer();
  });
  social->OnFacebookLoginFail.Add(this, [] {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_login_facebook_fail"), false, kLoginToastSeconds);
  });
}

void PopupShowProfile::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loggedFacebook.Remove(this);
  Online().clan.joinRequested.Remove(this);
  const FriendsView& friends = Online().friends;
  friends.status.Remove(this);
  friends.requested.Remove(this);
  friends.followed.Remove(this);
  friends.stats.Remove(this);
  friends.facebookChecked.Remove(this);
  if (const Ref<SocialManager> social = SocialManager::Existing()) {
    social->OnFacebookLoginSuccessed.Remove(this);
    social->OnFacebookLoginFail.Remove(this);
  }
}

void PopupShowProfile::OnLoadProfile(const Message& message) {
  if (!isOnTop && PopupManager::IsProfilePopupOnTopActive()) return;
  const auto* player = message.TryData<std::shared_ptr<Pvp::Player>>();
  if (!player || !*player) return;
  // A saved game that does not read shows a profile that owns nothing.
  const PlayerProfileData profile =
      PlayerDataUtil::StringToObject((*player)->data).value_or(PlayerProfileData());
  SetUIProfile(profile, **player);
}

void PopupShowProfile::SetUIProfile(const PlayerProfileData& profile, const Pvp::Player& player) {
  Fill({player, profile, player.code == CachePvp::Code(), false});
}

void PopupShowProfile::SetUIProfileLocal() {
  const Pvp::Player& own = CachePvp::MyInfo();
  Fill({own, PlayerDataUtil::GetPlayerProfileData(), true, true});
}

void PopupShowProfile::Fill(const Shown& shown) {
  for (const Ref<Object>& button :
       {buttonFacebook, buttonAddFriends, buttonAddFriendsDeactive, buttonFriend, buttonFollow,
        buttonFollowDeactive, buttonUnfollow, buttonUnfollowDeactive})
    button->SetActive(false);
  if (groupButtonOther) groupButtonOther->SetActive(false);
  m_player_Code = shown.isLocal ? CachePvp::Code() : shown.player.code;

  ShowIdentity(shown);
  ShowDevices(shown);
  ShowLeague(shown);
  ShowEngines(shown);
}

void PopupShowProfile::ShowIdentity(const Shown& shown) {
  const Pvp::Player& player = shown.player;
  if (shown.isOwn) {
    if (!isOnTop || shown.isLocal) CSFriendshipStats{CachePvp::Code()}.Send();
    buttonFacebook->SetActive(CachePvp::FacebookId().empty());
    ShowAvatar(CachePvp::FacebookId());
    lName->SetForeignText(CachePvp::Name().empty() ? m_player_Code : CachePvp::Name());
    if (groupButtonOther) groupButtonOther->SetActive(!CachePvp::Name().empty());
    ShowCounters();
  } else {
    lName->SetForeignText(player.name.empty() ? player.code : player.name);
    ShowAvatar(player.facebookId);
    CSFriendshipStatus{player.code}.Send();
  }

  clanName = player.playerClan ? player.playerClan->name : "";
  if (shown.isLocal) clanName = CachePvp::PlayerClan().name;
  if (lNameClan) {
    lNameClan->SetText(clanName.empty() ? "" : "[u]" + EscapeMarkup(clanName) + "[/u]");
    lNameClan->object->SetLocalPosition2D(
        {lNameClan->object->LocalPosition().x, clanName.empty() ? 42.f : 0.f});
  }
  if (buttonNameClan) buttonNameClan->SetActive(!clanName.empty());
  shownClanId = shown.isLocal ? CachePvp::PlayerClan().id : player.playerClan ? player.playerClan->id : 0;
  if (panelClanInfo) panelClanInfo->Close();

  const int vip = CachePvp::GetVipFromVipPoint(shown.isLocal ? CachePvp::myVipPoint() : player.vip);
  sVipIcon->object->SetActive(vip > 0);
  if (vip > 0) sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
  lId->SetForeignText(m_player_Code.empty() ? "" : "id: " + m_player_Code);

  const PvpUtil::ShownProgress progress =
      PvpUtil::Progress(shown.isLocal ? PvpUtil::LevelValue() : player.levelValue);
  lLevel->SetText(Captioned("level", progress.levels));
  lStars->SetText(Captioned("star", progress.stars));

  const std::string country = shown.isLocal ? CachePvp::Country() : player.country;
  sFlag->SetForeignSprite(country.empty() ? kUnknownFlag : Utf8Lower(country), kUnknownFlag);
  lGold->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetGold() : player.gold));
  lGem->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetGem() : player.diamond));
  lEnergy->SetText(GameContext::FormatNumber(shown.isLocal ? CachePvp::GetEnergy() : player.energy));
}

void PopupShowProfile::ShowDevices(const Shown& shown) {
  const PlayerProfileData& profile = shown.profile;
  countPlane = countDrone = countWing = 0;
  for (size_t slot = 0; slot < groupPlane.size() && slot < std::size(kShips); ++slot) {
    const Device ship(DeviceKind::Aircraft, kShips[slot]);
    const Held held = HeldOf(ship, profile.listAirCraft, profile.listRankPlane, profile.listLevelPlane);
    countPlane += held.owned;
    ShowSlot(groupPlane[slot], ship, held);
  }
  for (size_t slot = 0; slot < groupDrone.size(); ++slot) {
    const Device drone(DeviceKind::Wingman, static_cast<int>(slot) + 1);
    const Held held =
        HeldOf(drone, profile.listWingman, profile.listRankWingman, profile.listLevelWingmanNew);
    countDrone += held.owned;
    ShowSlot(groupDrone[slot], drone, held);
  }
  for (size_t slot = 0; slot < groupWing.size(); ++slot) {
    const Device wing(DeviceKind::Wing, static_cast<int>(slot) + 1);
    const Held held = HeldOf(wing, profile.listWing, profile.listRankWing, profile.listLevelWing);
    countWing += held.owned;
    ShowSlot(groupWing[slot], wing, held);
  }
  lPlaneValue->SetText(fmt::format("{}/{}", countPlane, groupPlane.size()));
  lDroneValue->SetText(fmt::format("{}/{}", countDrone, groupDrone.size()));
  lWingValue->SetText(fmt::format("{}/{}", countWing, groupWing.size()));

  // The ship he flies, at its rank: ship 1 at its first rank where the profile has no ranks.
  int ship = 1;
  int rank = BeginRank(Device(DeviceKind::Aircraft, 1));
  if (!profile.listRankPlane.empty()) {
    ship = CachePvp::HighestShip(profile);
    rank = HeldOf(Device(DeviceKind::Aircraft, ship), profile.listAirCraft, profile.listRankPlane, {}).rank;
  }
  aa->PlayAnimations(ship, std::min(rank, kTopShipRank), isOnTop ? kShipOrderOnTop : kShipOrder);
  for (size_t kind = 0; kind < listDroneLeft.size(); ++kind)
    listDroneLeft[kind]->SetActive(static_cast<int>(kind) == profile.selectedLeftWingman);
  for (size_t kind = 0; kind < listDroneRight.size(); ++kind)
    listDroneRight[kind]->SetActive(static_cast<int>(kind) == profile.selectedRightWingman);
}

// An absent league shows nothing, and an unknown one reads "unknown". The mega tournament's live score shows
// its league, but in the copy on top only for the own profile, which it fills from this game.
void PopupShowProfile::ShowLeague(const Shown& shown) {
  const Pvp::Player& player = shown.player;
  const bool isLiveMega = Online::Picks().LoadLiveScore == 1 && (!isOnTop || shown.isLocal);
  const bool isMega = Online::Picks().LoadMegaRank || isLiveMega;
  const std::optional<Pvp::PlayerLevel>& level = isMega ? player.megaPlayerLevel : player.playerLevel;
  sRank->object->SetActive(level.has_value());
  if (!level) {
    lRank->SetText("");
    lElo->SetText("");
    return;
  }
  const auto found = CachePvp::dictionaryRank.find(level->code);
  const int rank = found == CachePvp::dictionaryRank.end() ? 0 : found->second;
  lRank->SetForeignText(MedalRankTitle(rank).ToString() + " " + level->name);
  sRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  lElo->SetText(Captioned("elo_key", GameContext::FormatNumber(level->elo)));
}

// Another player's slot with nothing in it is drawn empty; the own one is hidden.
void PopupShowProfile::ShowEngines(const Shown& shown) {
  const PlayerProfileData& profile = shown.profile;
  bool isAnyShown = false;
  for (size_t slot = 0; slot < listEngine.size(); ++slot) {
    const Ref<Object> shownSlot = listEngine[slot];
    const int type = static_cast<int>(slot) + 1;
    const std::optional<int> chosen = At(profile.chosenEngines, static_cast<int>(slot));
    const bool hasEngines = !profile.chosenEngines.empty();
    shownSlot->SetActive(hasEngines && type <= kEngineTypes && (!shown.isOwn || chosen.value_or(0) != 0));
    if (!shownSlot->IsActiveSelf()) continue;
    isAnyShown = true;

    std::optional<BaseEngine> engine;
    if (chosen && *chosen >= 1) {
      const std::vector<std::string>& kept = EnginesOfType(profile, type);
      if (*chosen <= static_cast<int>(kept.size())) engine = ToEngine(kept[*chosen - 1]);
    }
    const Ref<Image> icon = shownSlot->Find("Icon")->GetComponent<Image>();
    const Ref<Image> stars = shownSlot->Find("Stars")->GetComponent<Image>();
    const Ref<Label> starsValue = shownSlot->Find("StarsValue")->GetComponent<Label>();
    const Ref<Image> background = shownSlot->Find("Background")->GetComponent<Image>();
    icon->object->SetActive(engine.has_value());
    stars->object->SetActive(engine.has_value());
    // The empty slot is the type's faint outline.
    background->SetAlpha(engine ? 1 : kEmptySlotAlpha);
    if (!engine) {
      background->SetSprite(fmt::format("{}{}", BACKGROUND_ENGINE_NULL, type));
      starsValue->SetText("");
      continue;
    }
    icon->SetSprite(fmt::format("{}{}", ICON_ENGINE, engine->ID));
    background->SetSprite(fmt::format("{}{}", BACKGROUND_ENGINE, ToInt(engine->Rarity)));
    stars->SetSprite(fmt::format("{}{}", BACKGROUND_STAR_ENGINE, ToInt(engine->Rarity)));
    starsValue->SetNumber(engine->StarLevel);
  }
  if (lNoEngines) lNoEngines->SetActive(!isAnyShown);
}

void PopupShowProfile::ShowCounters() {
  if (!backgroundCountNumberRequest) return;
  const Pvp::FriendshipStats& stats = Online().account.friendships;
  backgroundCountNumberRequest->SetActive(stats.numRequested > 0);
  lCountNumberRequest->SetNumber(stats.numRequested);
  lCountNumberFriends->SetNumber(stats.numFriend);
  lCountNumberFollowing->SetNumber(stats.numFollow);
}

void PopupShowProfile::ShowAvatar(const std::string& facebookId) {
  sAvatar->SetSprite(kDefaultAvatar);
  facebookIdToShow = facebookId;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->FindOrRequest(facebookId) : nullptr) sAvatar->SetPicture(picture);
}

void PopupShowProfile::OnRefreshAvatar() {
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->Find(facebookIdToShow) : nullptr) sAvatar->SetPicture(picture);
}

bool PopupShowProfile::IsOwnShown() const {
  return m_player_Code == CachePvp::Code();
}

void PopupShowProfile::OnLoadFriendshipStatus(const SCFriendshipStatus& answer) {
  if (answer.status != SCMessage::SUCCESS || !answer.friendshipStatus || IsOwnShown()) return;
  const Pvp::FriendshipStatus& status = *answer.friendshipStatus;
  if (status.code != m_player_Code) return;
  buttonFriend->SetActive(status.isFriend);
  buttonAddFriends->SetActive(!status.isFriend);
  buttonUnfollow->SetActive(status.isFollowing);
  buttonFollow->SetActive(!status.isFollowing);
}

// The counters of the own profile come with the server's stats, which follow every change. Of another
// player, the buttons show what the server said of him, a late answer too.
void PopupShowProfile::OnRequestFriend(const SCRequestFriend& answer) {
  if (IsOwnShown() || answer.code != m_player_Code || answer.type != CSRequestFriend::REQUEST) return;
  const bool isFriend = answer.status == SCRequestFriend::BE_FRIEND;
  if (!isFriend && answer.status != SCMessage::SUCCESS) return;
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(!isFriend);
  buttonFriend->SetActive(isFriend);
}

void PopupShowProfile::OnFollowFriend(const SCFollow& answer) {
  if (IsOwnShown() || answer.code != m_player_Code) return;
  const bool isFollow = answer.type == CSFollow::FOLLOW;
  const bool isSuccess = answer.status == SCMessage::SUCCESS;
  const bool following = isSuccess == isFollow;
  buttonFollow->SetActive(!following);
  buttonFollowDeactive->SetActive(false);
  buttonUnfollow->SetActive(following);
  buttonUnfollowDeactive->SetActive(false);
}

void PopupShowProfile::OnLogoutFacebook() {
  if (!IsOwnShown()) return;
  lName->SetForeignText(CachePvp::Code());
  ShowAvatar("");
  buttonFacebook->SetActive(true);
}

void PopupShowProfile::OnLoadFriendshipStats() {
  if (IsOwnShown()) ShowCounters();
}

void PopupShowProfile::ButtonClose() {
  if (isOnTop) return PopupManager::HideProfilePopupOnTop();
  PopupManager::HideProfilePopup();
}

// The disabled button shows the wait; an action that fails offers the button again.
void PopupShowProfile::ButtonAddFriend() {
  if (CachePvp::Name().empty()) return PopupManager::ShowRegisterPopup("");
  buttonAddFriends->SetActive(false);
  buttonAddFriendsDeactive->SetActive(true);
  buttonFriend->SetActive(false);
  Online::Act(
      this, CSRequestFriend{CSRequestFriend::REQUEST, m_player_Code},
      {.answered = [](const SCRequestFriend&) { ShowFriendRequestSent(); },
       .failed =
           [this](const ActionFailure& failure) {
             if (failure.kind == ActionFailure::Kind::Refused && failure.status == SCRequestFriend::BE_FRIEND)
               return Toast(Localize("success"), true);
             buttonAddFriends->SetActive(true);
             buttonAddFriendsDeactive->SetActive(false);
             ShowFailure(failure, kFriendRequestRefusals);
           }});
}

void PopupShowProfile::ButtonFollow() {
  if (CachePvp::Name().empty()) return PopupManager::ShowRegisterPopup("");
  Follow(CSFollow::FOLLOW);
}

void PopupShowProfile::ButtonUnfollow() {
  Follow(CSFollow::UNFOLLOW);
}

void PopupShowProfile::Follow(int type) {
  const bool unfollows = type == CSFollow::UNFOLLOW;
  const auto show = [this, unfollows](bool isWaiting) {
    (unfollows ? buttonUnfollow : buttonFollow)->SetActive(!isWaiting);
    (unfollows ? buttonUnfollowDeactive : buttonFollowDeactive)->SetActive(isWaiting);
  };
  show(true);
  Online::Act(this, CSFollow{type, m_player_Code}, {.failed = [show](const ActionFailure& failure) {
                show(false);
                ShowFailure(failure);
              }});
}

void PopupShowProfile::ButtonListFriendRequest() {
  PopupManager::ShowFriendsRequest();
}

void PopupShowProfile::ButtonListFollow() {
  PopupManager::ShowFollowPopup();
}

void PopupShowProfile::bClanInfo() {
  if (!panelClanInfo || shownClanId == 0) return;
  panelClanInfo->Open(shownClanId);
  CSClanInfo{.id = shownClanId}.Send();
}

void PopupShowProfile::OnClanInfo(const Message& message) {
  const auto* info = message.TryData<std::optional<ClanInfo>>();
  if (info && *info) panelClanInfo->Fill(**info);
}

void PopupShowProfile::bJoinClan() {
  if (!panelClanInfo || shownClanId == 0) return;
  AskToJoinClan(this, shownClanId);
}

// A refusal is told by the action that asked.
void PopupShowProfile::OnRequestedJoinClan(const SCClanJoinRequest& answer) {
  if (answer.status == SCMessage::SUCCESS && panelClanInfo->IsOpen() && panelClanInfo->ClanId() == answer.id)
    panelClanInfo->ShowRequested();
}

void PopupShowProfile::bBackClanInfo() {
  if (panelClanInfo) panelClanInfo->Close();
}

void PopupShowProfile::ButtonLoginFacebook() {
  SoundManager::PlayClickButton();
  if (!NetManager::Instance().IsOnline()) {
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_pvp_connect_to_server"), false,
                                                  kLoginToastSeconds);
  }
  SocialManager::Instance()->FBLogIn();
}

void PopupShowProfile::OnFrame() {
  if (isOnTop || !backKey.Accept()) return;
  backKey.Walk({
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {PopupManager::IsProfilePopupOnTopActive, PopupManager::HideProfilePopupOnTop},
      {[this] { return panelClanInfo && panelClanInfo->IsOpen(); }, [this] { bBackClanInfo(); }},
      {PopupManager::IsFriendsRequestPopupActive, PopupManager::CloseFriendRequest},
      {PopupManager::IsFollowPopupActive, PopupManager::HideFollowPopup},
      {BackKey::Otherwise, [this] { ButtonClose(); }},
  });
}

}  // namespace korvane
