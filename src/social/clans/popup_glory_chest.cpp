#include "social/clans/popup_glory_chest.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;
constexpr float kBarAtThirdChest = 517;
constexpr float kBarLength = 582;
constexpr const char* kAchievementTerms[] = {"title_win_pvp_5_times", "title_open_golden_chest",
                                             "title_request_card_2_times", "title_donate_card_10_times"};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{0.95f, 0.81f, 0.25f, 1};
constexpr Color kGreen{0.17f, 0.59f, 0.42f, 1};
enum ClaimState { kInactive, kCanClaim, kClaimed };

void Toast(const std::string& term) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), false, kToastSeconds);
}

// The server's glory as the game counts it: none below nothing, and the most of its 32-bit count past it.
int32_t GloryShown(int64_t glory) {
  return static_cast<int32_t>(std::clamp<int64_t>(glory, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

USES_ASSETS("sprite", PopupGloryChest::GLORY_CHEST_GOLD_PASS, PopupGloryChest::GLORY_CHEST_GOLD_DEACTIVE,
            PopupGloryChest::GLORY_CHEST_DIAMOND_PASS, PopupGloryChest::GLORY_CHEST_DIAMOND_DEACTIVE,
            PopupGloryChest::GLORY_CHEST_METEORITE_PASS, PopupGloryChest::GLORY_CHEST_METEORITE_DEACTIVE);
USES_ASSETS("term", "title_win_pvp_5_times", "title_open_golden_chest", "title_request_card_2_times",
            "title_donate_card_10_times", "end_in", "open_in", "msg_you_claimed", "msg_cant_claim",
            "notifi_pvp_disconnect_server");

void ItemGloryMember::Describe(Schema<ItemGloryMember>& s) {
  s.Base<ClanMemberRow>();
}
REGISTER_COMPONENT(ItemGloryMember);

// The server keeps glory as the game's 32-bit count, and none below nothing.
int64_t ItemGloryMember::Points() const {
  return m_player->playerClan ? GloryShown(m_player->playerClan->scoreTournament) : 0;
}

void PopupGloryChest::Describe(Schema<PopupGloryChest>& s) {
  s.Base<Component>().Fields(
      FIELD(lStatusTime).Required(), FIELD(buttonClaim).Required(), FIELD(buttonClaimed).Required(),
      FIELD(buttonClaimDeactive).Required(), FIELD(listSpriteButtonBox).Required(),
      FIELD(sBarProgress).Required(), FIELD(lbarProgress).Required(),
      FIELD(listSpriteBackgroundGlory).Required(), FIELD(listLabelBackgroundNumber).Required(),
      FIELD(listLabelGloryPointNumber).Required(), FIELD(listLabelInfo).Required(),
      FIELD(panelInfo).Required(), FIELD(gLabelNotClan).Required(), FIELD(listsBarSplit).Required(),
      FIELD(fxLoading).Required(), FIELD(memberList).Required());
  s.Operations(OP(bClaim), OP(bClaimed), OP(bClaimDeactive), OP(bExitInfo), OP(bExitGloryChest),
               OP(ShowInfoReward100), OP(ShowInfoReward200), OP(ShowInfoReward300));
}
REGISTER_COMPONENT(PopupGloryChest);

// A press before this opening's chest record has come asks for it again, whatever earlier openings did.
void PopupGloryChest::OnEnabled() {
  missInfo = false;
  chestKnown = false;
  period = 0;
  targets = {100, 200, 300};
  timeRemaining = 3600;
  rewarded = true;
  canReward = false;
  goldReward = gemReward = cardReward = 0;
  ShowClaimButton(kInactive);
  const ClanView& clan = Online().clan;
  clan.gloryChest.Add(this, [this](const SCTournamentInfo& answer) { OnTournamentInfo(answer); });
  clan.gloryClaimed.Add(this, [this](const SCTournamentClaim& answer) { OnTournamentClaim(answer); });
  // The chest is its clan's members': a clan lost while it shows, as by a kick, closes it, as the home
  // opens it for a member alone.
  clan.myClan.Add(this, [](const SCMyClan&) {
    if (Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN) PopupManager::HideGloryChestPopup();
  });
  RefreshInfo();
  ShowInfoReward100();
  fxLoading->SetActive(true);
  gLabelNotClan->SetActive(false);
  panelInfo->SetActive(false);
  // The rows of an earlier opening, perhaps of another clan, wait for this opening's answer hidden.
  memberList->Hide();
  Online::Act(this, CSTournamentInfo{}, {.failed = [this](const ActionFailure& failure) {
                fxLoading->SetActive(false);
                ShowUnanswered(failure);
              }});
}

void PopupGloryChest::OnDisabled() {
  Online().clan.gloryChest.Remove(this);
  Online().clan.gloryClaimed.Remove(this);
  Online().clan.myClan.Remove(this);
}

void PopupGloryChest::ShowClaimButton(int state) {
  buttonClaim->SetActive(state == kCanClaim);
  buttonClaimed->SetActive(state == kClaimed);
  buttonClaimDeactive->SetActive(state == kInactive);
}

void PopupGloryChest::RefreshInfo() {
  // A chest of no glory, or of less, would draw its mark at the bar's start and divide by nothing.
  for (int at = 0; at < 3; ++at)
    if (targets.at(at) <= 0) targets.at(at) = 100 * (at + 1);
  const float fill =
      std::min<float>(std::trunc(float(starCount) / float(targets[2]) * kBarAtThirdChest), kBarLength);
  sBarProgress->SetValue(fill / kBarLength);
  for (int at = 0; at < std::ssize(listsBarSplit) && at < 3; ++at) {
    const float x =
        std::clamp(kBarAtThirdChest / float(targets[2]) * float(targets.at(at)), 0.0f, kBarAtThirdChest);
    const Vec3 place = listsBarSplit.at(at)->LocalPosition();
    listsBarSplit.at(at)->SetLocalPosition(Vec3{x - kBarLength / 2, place.y, place.z});
    // Its chest stands over the mark, counted from the bar's start as the chests' row is.
    if (at < std::ssize(listSpriteButtonBox)) {
      const Ref<Object> chest = listSpriteButtonBox.at(at)->object;
      chest->SetLocalPosition2D({x, chest->LocalPosition().y});
    }
  }
  lbarProgress->SetNumber(starCount);
  const std::pair<const char*, const char*> icons[] = {
      {GLORY_CHEST_GOLD_PASS, GLORY_CHEST_GOLD_DEACTIVE},
      {GLORY_CHEST_DIAMOND_PASS, GLORY_CHEST_DIAMOND_DEACTIVE},
      {GLORY_CHEST_METEORITE_PASS, GLORY_CHEST_METEORITE_DEACTIVE}};
  const int tier = starCount >= 300 ? 2 : starCount >= 200 ? 1 : starCount >= 100 ? 0 : -1;
  for (int at = 0; at < std::ssize(listSpriteButtonBox) && at < 3; ++at)
    listSpriteButtonBox.at(at)->SetSprite(at == tier ? icons[at].first : icons[at].second);
  if (is_end && canReward) return ShowClaimButton(rewarded ? kClaimed : kCanClaim);
  ShowClaimButton(kInactive);
}

void PopupGloryChest::ShowStatus() {
  lStatusTime->SetText(
      Localize(is_end ? "open_in" : "end_in", {{"time", CountdownLabel::HoursText(timeRemaining)}}));
}

void PopupGloryChest::OnTournamentInfo(const SCTournamentInfo& answer) {
  if (answer.status == SCTournamentInfo::CLAN_NOT_EXIST) {
    fxLoading->SetActive(false);
    gLabelNotClan->SetActive(true);
    timeRemaining = 0;
    starCount = 0;
    rewarded = false;
    lStatusTime->SetText(Localize("end_in", {{"time", CountdownLabel::HoursText(0)}}));
    return;
  }
  if (answer.status != SCMessage::SUCCESS)
    return PopupManagerOrlen::ShowTextNotifiToast(RefusalToast(answer), false, kToastSeconds);
  fxLoading->SetActive(false);
  for (int at = 0; at < 3 && at < std::ssize(answer.chests); ++at) {
    const Chest& chest = answer.chests.at(at);
    targets.at(at) = chest.glory;
    maxGold.at(at) = chest.gold;
    maxGem.at(at) = chest.gem;
    maxCard.at(at) = chest.universalCard;
  }
  ShowInfoReward(showInfoReward);
  if (answer.clanInfo) starCount = GloryShown(answer.clanInfo->scoreTournament);
  timeRemaining = CountdownLabel::ShownSeconds(answer.remainTime);
  rewarded = answer.rewarded;
  canReward = answer.canReward;
  period = answer.period;
  is_end = answer.endTournament;
  if (answer.achievement) {
    const auto& items = answer.achievement->items;
    for (int row = 0; row < 4 && row < std::ssize(items) && row < std::ssize(listLabelBackgroundNumber);
         ++row) {
      const ClanAchievementItem& item = items.at(row);
      listLabelBackgroundNumber.at(row)->SetText(fmt::format(
          "({}/{}) {}", GameContext::FormatNumber(item.current), GameContext::FormatNumber(item.max),
          Localize(kAchievementTerms[row], {{"value", item.max}})));
      listLabelGloryPointNumber.at(row)->SetText("+" + GameContext::FormatNumber(item.gloryPoint));
      // The count runs on past its round, which is done.
      listSpriteBackgroundGlory.at(row)->SetColor(item.current == 0          ? kWhite
                                                  : item.current >= item.max ? kGreen
                                                                             : kYellow);
    }
  }
  ShowStatus();
  gLabelNotClan->SetActive(!answer.clanInfo);
  // The clan's players in the record's order: its server keeps the master and the vice masters apart from
  // the members, so they come first, as the profile's clan panel lists them.
  if (answer.clanInfo) {
    std::vector<std::shared_ptr<Pvp::Player>> players;
    if (answer.clanInfo->master) players.push_back(std::make_shared<Pvp::Player>(*answer.clanInfo->master));
    for (const auto* list : {&answer.clanInfo->viceMaster, &answer.clanInfo->members})
      if (*list)
        for (const Pvp::Player& player : **list)
          players.push_back(std::make_shared<Pvp::Player>(player));
    memberList->Show(std::move(players));
  }
  if (is_end && !rewarded && canReward) {
    if (answer.chest) {
      goldReward = answer.chest->gold;
      gemReward = answer.chest->gem;
      cardReward = answer.chest->universalCard;
      chestKnown = true;
    } else {
      Online::Act(this, CSTournamentClaim{.reward = false}, {.failed = ShowUnanswered});
    }
  }
  StopRoutine("countdown");
  if (timeRemaining > 0) StartRoutine("countdown", CountDown2Minutes());
  RefreshInfo();
}

// Only the request is sent here; the grant and the claimed button come with the server's yes. A chest whose
// content is not known yet is asked for first, and the claim follows its answer.
void PopupGloryChest::bClaim() {
  missInfo = !chestKnown;
  const ActionStart start = Online::Act(this, CSTournamentClaim{.reward = chestKnown},
                                        {.failed = [this](const ActionFailure& failure) {
                                          missInfo = false;
                                          fxLoading->SetActive(false);
                                          ShowClaimButton(kCanClaim);
                                          ShowFailure(failure);
                                        }});
  if (start != ActionStart::Started) return;
  ShowClaimButton(kInactive);
  fxLoading->SetActive(true);
}

// One of another week, late or sent again after a login, has paid (SCTournamentClaim) and says nothing of
// this week's chest.
void PopupGloryChest::OnTournamentClaim(const SCTournamentClaim& answer) {
  if (IsOfAnother(answer.period, period)) return;
  fxLoading->SetActive(false);
  if (answer.status != SCMessage::SUCCESS || !answer.chest) {
    if (is_end && canReward && !rewarded) ShowClaimButton(kCanClaim);
    // A refused press says nothing of the chest, which another device may have claimed or a new week
    // replaced: the chest is asked for again, to show as the server holds it.
    if (answer.status != SCMessage::SUCCESS && answer.reward)
      Online::Act(this, CSTournamentInfo{}, {.failed = ShowUnanswered});
    return;
  }
  goldReward = answer.chest->gold;
  gemReward = answer.chest->gem;
  cardReward = answer.chest->universalCard;
  chestKnown = true;
  if (answer.reward) {
    rewarded = true;
    return ShowClaimButton(kClaimed);
  }
  if (std::exchange(missInfo, false)) bClaim();
}

void PopupGloryChest::bClaimed() {
  Toast("msg_you_claimed");
}

void PopupGloryChest::bClaimDeactive() {
  Toast("msg_cant_claim");
}

void PopupGloryChest::bExitInfo() {
  panelInfo->SetActive(false);
}

void PopupGloryChest::bExitGloryChest() {
  if (panelInfo->IsActiveSelf()) return bExitInfo();
  PopupManager::HideGloryChestPopup();
}

void PopupGloryChest::ShowInfoReward(int chest) {
  showInfoReward = chest;
  if (listLabelInfo.size() < 3) return;
  listLabelInfo.at(0)->SetText(GameContext::FormatNumber(maxGold.at(chest)));
  listLabelInfo.at(1)->SetText(GameContext::FormatNumber(maxGem.at(chest)));
  listLabelInfo.at(2)->SetNumber(maxCard.at(chest));
}

void PopupGloryChest::ShowInfoReward100() {
  ShowInfoReward(0);
  panelInfo->SetActive(true);
}

void PopupGloryChest::ShowInfoReward200() {
  ShowInfoReward(1);
  panelInfo->SetActive(true);
}

void PopupGloryChest::ShowInfoReward300() {
  ShowInfoReward(2);
  panelInfo->SetActive(true);
}

Routine PopupGloryChest::CountDown2Minutes() {
  co_await CountDown(timeRemaining, [this](int64_t left) {
    timeRemaining = left;
    ShowStatus();
  });
  co_await RealSeconds(2);
  Online::Act(this, CSTournamentClaim{.reward = false}, {.failed = ShowUnanswered});
}

}  // namespace korvane
