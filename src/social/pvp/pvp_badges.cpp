// Three small screens of the player's own PvP standing: the button with his card that opens his profile,
// the notice of a league gained or lost after a match, and the season's rank with the time left in it.
#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/back_key.h"
#include "core/event_name.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/room_info.h"
#include "online/pvp_rank.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

USES_ASSETS("term", "msg_pvp_rank_up", "title_pvp_rank_up", "msg_pvp_rank_down", "title_pvp_rank_down",
            "msg_your_rank", "info_season_end", "id_key");
// The braces are ranges of names that the code below puts together at run time: a league ranked 3
// asks for PVP_rank_3. A league ranked above 8 would need its sprite listed here too.
USES_ASSETS("sprite", "PVP_rank_{0..8}", "Icon__VIP_{0..14}", "avatar_default", "unknown_flag");

// A league missing from the table shows as rank 0, "unknown".
int OwnRank() {
  const auto found = CachePvp::dictionaryRank.find(CachePvp::PlayerLevel().code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

// The name comes from the player's level and the rank from the table, so a league that the table
// lacks still reaches MedalText with its own name, at rank 0.
std::string OwnLeague() {
  return PvpRank::MedalText(OwnRank(), CachePvp::PlayerLevel().name);
}

}  // namespace

// Draws the card from CachePvp and keeps no copy of the player, so a redraw may come at any time.
// While the button is enabled, a loaded profile, a social sign-in or a server sync redraws the
// whole card; the avatar and VIP messages redraw less.
class BtnInfoPvP : public Component {
 public:
  static void Describe(Schema<BtnInfoPvP>& s) {
    s.Base<Component>().Fields(FIELD(avatar).Required(), FIELD(flag).Required(), FIELD(playerName).Required(),
                               FIELD(lId).Required(), FIELD(sVipIcon).Required());
    s.Operations(OP(OnClickMe));
  }

  void OnEnabled() override {
    // With an empty token the card is left as it stands, on enabling as well as on each topic.
    const auto reload = [this] {
      if (!CachePvp::Token().empty()) ShowPlayer();
    };
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
    const SessionTopics& session = Online().account.session;
    // PopupRegisterPvP raises this once it has stored a new name, which is how the name reaches a
    // card already on screen.
    session.loadedProfile.Add(this, reload);
    session.loggedFacebook.Add(this, reload);
    // The lambda is copied into the listener: a reference to the local reload would dangle once
    // OnEnabled returns.
    session.syncFromServerToClient.Add(this, [reload](const DataSync&) { reload(); });
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVip, [this] { ShowVip(); });
    // The topics are not heard while the button is disabled, so whatever changed meanwhile is
    // caught up here.
    reload();
  }

  void OnDisabled() override {
    Messages::UnsubscribeAll(this);
    // The session's topics are left one by one. Each Add in OnEnabled needs its Remove here, as
    // the listeners hold a pointer to this object and the next enabling adds them again.
    const SessionTopics& session = Online().account.session;
    for (engine::ListenerList* topic : {&session.loadedProfile, &session.loggedFacebook})
      topic->Remove(this);
    session.syncFromServerToClient.Remove(this);
  }

  void OnClickMe() {
    PopupManager::ShowProfilePopup();
    FirebaseLogTessar::LogClickButton("Info");
  }

 private:
  void ShowPlayer() {
    // The default goes first, so a picture that is missing or still on its way does not leave the
    // previous one on the card. OnRefreshAvatar puts the late one in.
    avatar->SetSprite("avatar_default");
    const std::string id = CachePvp::FacebookId();
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (!id.empty() && cache) {
      if (const auto picture = cache->FindOrRequest(id)) avatar->SetPicture(picture);
    }
    const std::string country = CachePvp::Country();
    // Flags are asked for in lower case: "US" becomes "us". An empty country shows as "vn", not as
    // the unknown flag.
    flag->SetForeignSprite(country.empty() ? "vn" : Utf8Lower(country), "unknown_flag");
    ShowName();
    const std::string code = CachePvp::Code();
    // An empty code blanks the whole line, so the key never stands there with nothing after it.
    lId->SetText(code.empty() ? "" : fmt::format("{}: {}", Localize("id_key"), code));
    ShowVip();
  }

  // The code replaces an empty name only; a name of blanks is shown as it is, unlike in
  // PvpFaces::DisplayName.
  void ShowName() {
    const std::string name = CachePvp::Name();
    playerName->SetForeignText(name.empty() ? CachePvp::Code() : name);
  }

  void ShowVip() {
    const int vip = CachePvp::myVip();
    sVipIcon->object->SetActive(vip > 0);
    // Icons count from 0 and levels from 1: level 3 shows Icon__VIP_2.
    if (vip > 0) sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
  }

  void OnRefreshAvatar() {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    const std::string id = CachePvp::FacebookId();
    // Find only looks in the cache, where FindOrRequest in ShowPlayer may also ask for the
    // picture. The message does not say whose picture came, so a miss leaves the avatar as it is.
    if (const auto picture = cache && !id.empty() ? cache->Find(id) : nullptr) avatar->SetPicture(picture);
    ShowName();
  }

  Ref<Image> avatar;
  Ref<Image> flag;
  Ref<Label> playerName;
  Ref<Label> lId;
  Ref<Image> sVipIcon;
};
REGISTER_COMPONENT(BtnInfoPvP);

// A draw keeps the title and message of the last showing; only the league is drawn again.
class PopupCongratulationPVP : public Component {
 public:
  static void Describe(Schema<PopupCongratulationPVP>& s) {
    s.Base<Component>().Fields(FIELD(lCongratulation).Required(), FIELD(sRank).Required(),
                               FIELD(lRank).Required(), FIELD(lMessage).Required());
    s.Operations(OP(ShowCongratulation), OP(OnClickBack));
  }

  void ShowCongratulation() {
    // The result only picks the wording. The league and its sprite come from the level in
    // CachePvp, which must already be the new one when this is called. Without a result nothing on
    // the popup changes.
    const std::shared_ptr<PlayerResult>& mine = Online().match.MyResult;
    if (!mine) return;
    lRank->SetText(OwnLeague());
    sRank->SetSprite(fmt::format("PVP_rank_{}", OwnRank()));
    if (mine->result == PlayerResult::WIN) {
      lMessage->SetText(Localize("msg_pvp_rank_up"));
      lCongratulation->SetText(Localize("title_pvp_rank_up"));
    } else if (mine->result == PlayerResult::LOSE) {
      lMessage->SetText(Localize("msg_pvp_rank_down"));
      lCongratulation->SetText(Localize("title_pvp_rank_down"));
    }
  }

  void OnClickBack() { PopupManager::HideCongratulation(); }

  void OnFrame() override {
    if (!backKey.Accept()) return;
    // Otherwise is the sole entry, so an accepted press closes the popup just as its button does.
    backKey.Walk({{BackKey::Otherwise, [this] { OnClickBack(); }}});
  }

 private:
  Ref<Label> lCongratulation;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Label> lMessage;
  BackKey backKey;
};
REGISTER_COMPONENT(PopupCongratulationPVP);

// The time left is worked out when Show runs, on enabling or when the account or configuration
// changes, so it does not count down while the popup stays open.
class PopupRankReward : public Component {
 public:
  static void Describe(Schema<PopupRankReward>& s) {
    s.Base<Component>().Fields(FIELD(lYourRank).Required(), FIELD(lTimeValue).Required());
    s.Operations(OP(bClose));
  }

  // A league that a login's profile brings, and a season that its configuration brings, may come while the
  // popup is open over the duel screen, which shows both as they come.
  void OnEnabled() override {
    Online().account.changed.Add(this, [this] { Show(); });
    Online().config.changed.Add(this, [this] { Show(); });
    Show();
  }

  void OnDisabled() override {
    Online().account.changed.Remove(this);
    Online().config.changed.Remove(this);
  }

  void bClose() { PopupManager::HideRankRewardPopup(); }

 private:
  void Show() {
    // The colour tags travel inside the argument, so only the league is coloured, wherever a
    // translation places it in the sentence.
    lYourRank->SetText(
        Localize("msg_your_rank", {{"rank_number", fmt::format("[EE9D44FF]{}[-]", OwnLeague())}}));
    lTimeValue->SetText(
        PvpFaces::SeasonDaysHoursText("info_season_end", Online().config.SecondsToSeasonEnd()));
  }

  Ref<Label> lYourRank;
  Ref<Label> lTimeValue;
};
REGISTER_COMPONENT(PopupRankReward);

}  // namespace korvane
