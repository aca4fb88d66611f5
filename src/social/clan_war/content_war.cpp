#include "social/clan_war/content_war.h"

#include <algorithm>
#include <limits>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/lucky_box/lucky_box.h"
#include "online/cache_pvp.h"
#include "online/clan_war/clan_war_levels.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/day_view.h"

namespace korvane {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr float kBackLockSeconds = 0.38f;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

const ClanWarInfo* State() {
  return CachedClanWarInfo();
}

int64_t NowSeconds() {
  return Calendar::UtcNow().EpochMilliseconds() / 1000;
}

bool Leads() {
  return Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER ||
         Online().clan.TypeMemberClan == CachePvp::CLAN_VICE_MASTER;
}

constexpr RefusalText kJoinRefusals[] = {
    {SCClanWarJoin::ERROR_NOT_PERMISION, "msg_permission_error"},
    {SCClanWarJoin::ERROR_NOT_ENOUGH_MEMBER, "msg_error_not_enough_member"},
    {SCClanWarJoin::SEASON_NOT_GOING_ON, "msg_error_season_not_going"},
    {SCClanWarJoin::WEEK_IS_GOING_ON, "msg_error_week_is_going_on"},
};

void Toast(std::string_view term) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), false);
}

}  // namespace

USES_ASSETS("term", "title_season_has_ended", "end_in", "day", "days", "msg_you_must_register",
            "msg_team_will_participate", "msg_you_team_must_register", "msg_you_dont_participate",
            "title_next_war_start", "title_clan_trophy", "title_current_reward", "title_none",
            "msg_cant_claim", "msg_permission_error", "msg_error_not_enough_member",
            "msg_error_season_not_going", "msg_error_week_is_going_on");

std::string WarCountdown(int64_t seconds) {
  return CountdownLabel::Text(TimeSpan::FromSeconds(std::max<int64_t>(seconds, 0)));
}

std::string WarDaysText(int64_t seconds) {
  const int64_t days = seconds / kDaySeconds;
  return fmt::format("{} {}", days, Localize(days > 1 ? "days" : "day"));
}

int WarSeconds(int64_t seconds) {
  return static_cast<int>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Routine CountDownLabel(Ref<Label> label, int64_t remaining, std::function<std::string(int64_t)> show,
                       std::string finalText) {
  const int64_t target = remaining + NowSeconds();
  while (label) {
    if (remaining < 0) {
      label->SetText(finalText);
      co_return;
    }
    label->SetText(show(remaining));
    remaining = target - NowSeconds();
    co_await RealSeconds(1);
  }
}

void ShowTierStars(const std::vector<Ref<Object>>& stars, std::string_view tier) {
  const std::array<bool, 3> lit = ClanWarTables::TierStars(tier);
  for (int i = 0; i < std::ssize(stars) && i < 3; ++i)
    stars[i]->SetActive(lit[i]);
}

// ---- Intro.

void Intro::Describe(Schema<Intro>& s) {
  s.Base<Component>().Fields(
      FIELD(iconWarning).Required(), FIELD(lEndIn).Required(), FIELD(gJoin).Required(),
      FIELD(lClanTrophy).Required(), FIELD(lCurrentReward).Required(), FIELD(lStatusClan).Required(),
      FIELD(lStartIn).Required(), FIELD(sRankTrophy).Required(), FIELD(listStarTrophy).Required(),
      FIELD(cantClaim).Required(), FIELD(canClaim).Required(), FIELD(buttonClaim).Required(),
      FIELD(buttonClaimed).Required(), FIELD(listSpriteReward).Required(), FIELD(listLabelReward).Required(),
      FIELD(noReward).Required(), FIELD(hasReward).Required(), FIELD(spriteRewardCantClaim).Required(),
      FIELD(listLabelRewardCantClaim).Required());
  s.Operations(OP(ButtonJoin), OP(ButtonClaim), OP(ButtonClaimed), OP(RefreshInfo));
}
REGISTER_COMPONENT(Intro);

void Intro::OnEnabled() {
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { RefreshInfo(); });
  Online().clanWar.seasonReward.Add(this, [this](const SCClanWarClaimSeasonReward&) { OnSeasonReward(); });
  RefreshInfo();
}

void Intro::OnDisabled() {
  Online().clanWar.info.Remove(this);
  Online().clanWar.seasonReward.Remove(this);
  StopAllRoutines();
}

void Intro::RefreshInfo() {
  const ClanWarInfo* info = State();
  if (!info) return;
  iconWarning->SetActive(info->timeToNextWar > 0 && Leads());

  if (info->timeToEndSeason == 0) {
    lEndIn->SetText(Localize("title_season_has_ended"));
  } else if (info->timeToEndSeason > kDaySeconds) {
    remainTimeEnd = info->timeToEndSeason;
    lEndIn->SetText(Localize("end_in", {{"time", WarDaysText(remainTimeEnd)}}));
  } else {
    remainTimeEnd = info->timeToEndSeason;
    lEndIn->SetText(Localize("end_in", {{"time", ClanWarTables::HoursMinutes(remainTimeEnd)}}));
    StopRoutine("CountDown2Minutes");
    if (remainTimeEnd >= 1) {
      StartRoutine("CountDown2Minutes",
                   CountDownLabel(
                       lEndIn, remainTimeEnd,
                       [](int64_t left) { return Localize("end_in", {{"time", WarCountdown(left)}}); },
                       Localize("title_season_has_ended")));
    }
  }

  if (const auto& reward = info->seasonReward) {
    gJoin->SetActive(false);
    lStatusClan->SetText("");
    cantClaim->SetActive(false);
    canClaim->SetActive(true);
    buttonClaim->SetActive(true);
    buttonClaimed->SetActive(false);
    const bool goldChests = reward->goldChest != 0;
    const std::array<std::pair<int, int>, 3> slots = {
        std::pair{KorvaneMail::ITEM_GOLD, reward->gold}, std::pair{KorvaneMail::ITEM_GEM, reward->gem},
        std::pair{goldChests ? KorvaneMail::ITEM_GOLD_CHEST : KorvaneMail::ITEM_DIAMOND_CHEST,
                  goldChests ? reward->goldChest : reward->diamondChest}};
    for (int i = 0; i < 3 && i < std::ssize(listSpriteReward) && i < std::ssize(listLabelReward); ++i) {
      listSpriteReward[i]->SetSprite(KorvaneMail::GetSpriteName(slots[i].first, slots[i].second).Sprite());
      listLabelReward[i]->SetText(GameContext::FormatNumber(slots[i].second));
    }
  } else {
    cantClaim->SetActive(true);
    canClaim->SetActive(false);
    int status = 0;
    if (Online().clan.TypeMemberClan != CachePvp::CLAN_MEMBER) {
      if (info->teamJoined) {
        gJoin->SetActive(false);
        status = 1;
      } else if (info->timeToEndWar <= 0) {
        gJoin->SetActive(true);
        status = 0;
      } else {
        gJoin->SetActive(false);
        status = 3;
      }
    } else {
      gJoin->SetActive(false);
      status = !info->teamJoined ? 2 : (info->timeToNextWar != 0 || info->memberJoined) ? 1 : 3;
    }
    RefreshStatusYourTeam(status);
  }

  remainTime = std::max(WarSeconds(info->timeToNextWar), WarSeconds(info->timeToEndWar));
  lStartIn->SetText(Localize("title_next_war_start", {{"value", WarCountdown(remainTime)}}));
  lClanTrophy->SetText(fmt::format("{}: {}", Localize("title_clan_trophy"), info->trophy));
  sRankTrophy->SetSprite(ClanWarTables::RankSprite(info->levelCode));
  ShowTierStars(listStarTrophy, info->levelName);

  const auto preview = ClanWarTables::SeasonPreview(info->levelCode, info->levelName);
  if (info->hasCurrentSeasonReward) {
    noReward->SetActive(false);
    hasReward->SetActive(true);
    const std::string_view chest = ClanWarTables::SeasonChestSprite(info->levelCode);
    if (!chest.empty()) spriteRewardCantClaim->SetSprite(chest);
    if (preview && listLabelRewardCantClaim.size() >= 3) {
      listLabelRewardCantClaim[0]->SetText(GameContext::FormatNumber(preview->gold));
      listLabelRewardCantClaim[1]->SetText(GameContext::FormatNumber(preview->gem));
      listLabelRewardCantClaim[2]->SetText(GameContext::FormatNumber(preview->chests));
    }
  } else {
    noReward->SetActive(true);
    hasReward->SetActive(false);
    lCurrentReward->SetText(fmt::format("{}: {}", Localize("title_current_reward"), Localize("title_none")));
  }

  StopRoutine("CountDown2MinutesDonate");
  if (remainTime >= 1) {
    StartRoutine(
        "CountDown2MinutesDonate",
        CountDownLabel(
            lStartIn, remainTime,
            [](int64_t left) { return Localize("title_next_war_start", {{"value", WarCountdown(left)}}); },
            Localize("title_next_war_start", {{"value", "00:00:00"}})));
  }
}

void Intro::RefreshStatusYourTeam(int status) {
  static constexpr std::pair<const char*, bool> kStatuses[] = {{"msg_you_must_register", false},
                                                               {"msg_team_will_participate", true},
                                                               {"msg_you_team_must_register", false},
                                                               {"msg_you_dont_participate", false}};
  const auto& [term, isGood] = kStatuses[std::clamp(status, 0, 3)];
  lStatusClan->SetText(Localize(term));
  lStatusClan->SetColor(isGood ? kGreen : kRed);
  if (status == 0) gJoin->SetActive(Leads());
  if (status == 1) gJoin->SetActive(false);
}

// The clan shows as registered only in the fresh state that the server's acceptance brings.
void Intro::ButtonJoin() {
  Online::Act(this, CSClanWarJoin{},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kJoinRefusals); }});
}

// The reward shows as claimed only once the server has paid it.
void Intro::ButtonClaim() {
  if (Online::IsWaiting(Events::CLAN_WAR_CLAIM_SEASON_REWARD)) return;
  Online::Act(this, CSClanWarClaimSeasonReward{},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void Intro::ButtonClaimed() {
  Toast("msg_cant_claim");
}

std::vector<ItemVolumeKorvaneMail> Intro::SeasonRewardItems(int gold, int gem, int goldChest,
                                                            int diamondChest) {
  std::vector<ItemVolumeKorvaneMail> items = {{KorvaneMail::ITEM_GOLD, gold}, {KorvaneMail::ITEM_GEM, gem}};
  const bool fromGoldBox = goldChest != 0;
  const int chests = fromGoldBox ? goldChest : diamondChest;
  for (int i = 0; i < chests; ++i) {
    const LuckyBoxRow& row = fromGoldBox ? LuckyBoxGoldSheet::Get(PopupLuckyBox::GetRandomIndexGold())
                                         : LuckyBoxGemSheet::Get(PopupLuckyBox::GetRandomIndexGem());
    const auto key = KorvaneMail::ItemIndex.find(row.name);
    if (key == KorvaneMail::ItemIndex.end()) {
      Log::Warning("a lucky box row names {}, which no reward key has", row.name);
      continue;
    }
    items.push_back({key->second, row.amount});
  }
  return items;
}

void Intro::OnSeasonReward() {
  buttonClaim->SetActive(false);
  buttonClaimed->SetActive(true);
  const ClanWarInfo* info = State();
  if (!info || !info->seasonReward) return;
  const SeasonReward& reward = *info->seasonReward;
  PopupManager::ShowClaimPopup(
      SeasonRewardItems(reward.gold, reward.gem, reward.goldChest, reward.diamondChest),
      Why_SourceSink::Clanwar, Where_SourceSink::SeasonReward);
  cantClaim->SetActive(true);
  canClaim->SetActive(false);
}

// ---- The tab.

void ContentWar::Describe(Schema<ContentWar>& s) {
  s.Base<Component>().Fields(FIELD(intro).Required(), FIELD(dayCollection).Required(),
                             FIELD(dayCollectionScript).Required(), FIELD(lDontHaveClan).Required());
  s.Operations(OP(ShowIntro), OP(ShowDayCollection), OP(ShowInfo), OP(ButtonShowReward),
               OP(ButtonShowHistory), OP(ButtonShowLeaderBoard));
}
REGISTER_COMPONENT(ContentWar);

void ContentWar::OnEnabled() {
  backKey = BackKey(kBackLockSeconds);
  intro->SetActive(false);
  dayCollection->SetActive(false);
  ShowNoClanNotice();
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { OnClanWarInfo(); });
  CSClanWarInfo{}.Send();
}

void ContentWar::OnDisabled() {
  Online().clanWar.info.Remove(this);
  waiting.Stop();
}

void ContentWar::ShowNoClanNotice() {
  lDontHaveClan->SetActive(Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN);
}

void ContentWar::OnClanWarInfo() {
  ShowNoClanNotice();
  StartRoutine(RefreshNextFrame());
}

void ContentWar::RefreshInfo() {
  const ClanWarInfo* info = State();
  if (!info) return;
  const bool showsIntro = info->timeToNextWar > 0 || !info->teamJoined || info->seasonReward ||
                          (info->timeToNextWar == 0 && !info->memberJoined);
  if (showsIntro) {
    ShowIntro();
    if (info->timeToNextWar >= 1) {
      waiting.Stop();
      waiting = StartRoutine(WaitToStart(static_cast<float>(info->timeToNextWar)));
    }
  } else {
    ShowDayCollection();
    waiting.Stop();
    waiting = StartRoutine(WaitToStart(static_cast<float>(info->timeToEndRound)));
  }
}

Routine ContentWar::RefreshNextFrame() {
  co_await NextFrame();
  RefreshInfo();
}

Routine ContentWar::WaitToStart(float seconds) {
  co_await RealSeconds(seconds);
  CSClanWarInfo{}.Send();
}

void ContentWar::ShowIntro() {
  dayCollection->SetActive(false);
  intro->SetActive(true);
}

void ContentWar::ShowDayCollection() {
  intro->SetActive(false);
  dayCollection->SetActive(true);
}

void ContentWar::ShowInfo() {
  PopupManager::ShowRuleClanWarPopup();
}

void ContentWar::ButtonShowReward() {
  PopupManager::ShowRewardInfoClanWarPopup();
}

void ContentWar::ButtonShowHistory() {
  PopupManager::ShowHistoryClanWarPopup();
}

void ContentWar::ButtonShowLeaderBoard() {
  PopupManager::ShowLeaderboardClanWarPopup();
}

void ContentWar::OnFrame() {
  using Popups = PopupManager;
  using ScenePopups = PopupManagerOrlen;
  if (!backKey.Accept()) return;
  backKey.Walk({
      {[] {
        return Popups::IsClaimPopupActive() || Popups::IsHistoryClanWarPopupActive() ||
               Popups::IsLeaderboardClanWarActive();
      }},
      {ScenePopups::IsActiveShopPopup, ScenePopups::StepBackInShop},
      {Popups::IsVideoRewardPopupActive, Popups::HideVideoRewardPopup},
      {Popups::IsSpecialVideoRewardPopupActive, Popups::HideSpecialVideoRewardPopup},
      {Popups::IsRuleClanWarPopupActive, Popups::HideRuleClanWarPopup},
      {Popups::IsRewardInfoClanWarPopupActive,
       [] {
         Log::Error("PopupManager.Instance.HideRewardInfoClanWarPopup();");
         Popups::HideRewardInfoClanWarPopup();
       }},
      {[this] { return intro->IsActiveInScene(); }, Popups::HideClanPopup},
      {[this] { return dayCollection->IsActiveInScene(); }, [this] { dayCollectionScript->ButtonBack(); }},
  });
}

}  // namespace korvane
