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
#include "social/clan_war/member_lists.h"

namespace korvane {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr float kBackLockSeconds = 0.38f;
constexpr float kLogSeconds = 5;
constexpr int kLogLines = 3;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey{0.63f, 0.63f, 0.63f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFaded{1, 1, 1, 0.5f};

// A wait of days reads as days and a clock, as every countdown of the game does.
std::string Countdown(int64_t seconds) {
  return CountdownLabel::Text(TimeSpan::FromSeconds(std::max<int64_t>(seconds, 0)));
}

const ClanWarInfo* State() {
  return CachedClanWarInfo();
}

int64_t NowSeconds() {
  return Calendar::UtcNow().EpochMilliseconds() / 1000;
}

int ToInt32(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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

// "Day 3": the word is the one that counts days, begun with a capital where it is a plain letter.
std::string DayTitle(int day) {
  std::string word = Localize("day");
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return fmt::format("{} {}", word, day);
}

std::string DaysText(int64_t seconds) {
  const int64_t days = seconds / kDaySeconds;
  return fmt::format("{} {}", days, Localize(days > 1 ? "days" : "day"));
}

template <class T>
void ShowOnly(const std::vector<Ref<T>>& list, int index) {
  for (int i = 0; i < std::ssize(list); ++i)
    list[i]->object->SetActive(i == index);
}

void ShowOnly(const std::vector<Ref<Object>>& list, int index) {
  for (int i = 0; i < std::ssize(list); ++i)
    list[i]->SetActive(i == index);
}

}  // namespace

USES_ASSETS("term", "title_season_has_ended", "end_in", "day", "days", "msg_you_must_register",
            "msg_team_will_participate", "msg_you_team_must_register", "msg_you_dont_participate",
            "title_next_war_start", "title_clan_trophy", "title_current_reward", "title_none",
            "msg_cant_claim", "msg_permission_error", "msg_error_not_enough_member",
            "msg_error_season_not_going", "msg_error_week_is_going_on", "title_level_detail", "title_round",
            "title_war_day", "title_collection", "msg_complete_level_war_day", "msg_fight_boss_to_see",
            "title_recommend_aircraft", "msg_has_deal", "clan_closed", "clan_open");
USES_ASSETS("sprite", "ClanWar_yesterday", "ClanWar_today", "ClanWar_nextsday");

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
    lEndIn->SetText(Localize("end_in", {{"time", DaysText(remainTimeEnd)}}));
  } else {
    remainTimeEnd = info->timeToEndSeason;
    lEndIn->SetText(Localize("end_in", {{"time", ClanWarTables::HoursMinutes(remainTimeEnd)}}));
    StopRoutine("CountDown2Minutes");
    if (remainTimeEnd >= 1) {
      StartRoutine("CountDown2Minutes",
                   CountDownLabel(
                       lEndIn, remainTimeEnd,
                       [](int64_t left) { return Localize("end_in", {{"time", Countdown(left)}}); },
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

  remainTime = std::max(ToInt32(info->timeToNextWar), ToInt32(info->timeToEndWar));
  lStartIn->SetText(Localize("title_next_war_start", {{"value", Countdown(remainTime)}}));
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
            [](int64_t left) { return Localize("title_next_war_start", {{"value", Countdown(left)}}); },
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

// ---- The day view.

void DayCollection::Describe(Schema<DayCollection>& s) {
  s.Base<Component>().Fields(
      FIELD(listSpriteDay).Required(), FIELD(listSpriteAccept).Required(), FIELD(listLabelDay).Required(),
      FIELD(lTitleCollection).Required(), FIELD(lEndIn).Required(), FIELD(bgWelcome).Required(),
      FIELD(lWelcomeDay).Required(), FIELD(lWelcomeAction).Required(), FIELD(listStar).Required(),
      FIELD(sRank).Required(), FIELD(lRank).Required(), FIELD(lScore).Required(),
      FIELD(lParticipation).Required(), FIELD(gChooseLevel).Required(),
      FIELD(listGameObjectTarget).Required(), FIELD(listGameObjectAcceptLevelDetail).Required(),
      FIELD(lRecommendLevel).Required(), FIELD(gReward).Required(), FIELD(listSpriteReward).Required(),
      FIELD(listLabelReward).Required(), FIELD(listLockReward).Required(), FIELD(lCompleteLevel).Required(),
      FIELD(lLevelDetail).Required(), FIELD(gButtonLeft).Required(), FIELD(gButtonRight).Required(),
      FIELD(gRankTeam).Required(), FIELD(listAvatar).Required(), FIELD(listName).Required(),
      FIELD(listDamage).Required(), FIELD(listPoints).Required(), FIELD(listBosses).Required(),
      FIELD(lDamageBoss).Required(), FIELD(sProgressBoss).Required(), FIELD(gNextRound).Required(),
      FIELD(lRoundStartValue).Required(), FIELD(lDamageBossNextRound).Required(),
      FIELD(sProgressBossNextRound).Required(), FIELD(listBossesNextRound).Required(), FIELD(gLog).Required(),
      FIELD(listLog).Required(), FIELD(listLogLabel).Required(), FIELD(buttonFightActive).Required(),
      FIELD(buttonFightDeactive).Required(), FIELD(panelClanInfo).Required(),
      FIELD(avatarClanInfo).Required(), FIELD(nameClanInfo).Required(), FIELD(memberClanInfo).Required(),
      FIELD(scoreValueClanInfo).Required(), FIELD(typeValueClanInfo).Required(),
      FIELD(levelRequiredValueClanInfo).Required(), FIELD(clanMembers).Required());
  s.Operations(OP(CloseWelcome), OP(GetLiveInfo), OP(ButtonAmory), OP(ButtonFight), OP(ButtonLevel1),
               OP(ButtonLevel2), OP(ButtonLevel3), OP(ButtonLeftLevelDetail), OP(ButtonRightLevelDetail),
               OP(ButtonShowLog), OP(ButtonClan1), OP(ButtonClan2), OP(ButtonClan3), OP(ButtonCloseClanInfo),
               OP(ButtonBack));
}
REGISTER_COMPONENT(DayCollection);

void DayCollection::OnEnabled() {
  StopAllRoutines();
  held = Online().clanWar.clanwarInfo;
  info = State();
  if (!info) return;
  const int day = info->Day();
  for (int i = 0; i < std::ssize(listLabelDay); ++i)
    listLabelDay[i]->SetText(DayTitle(i + 1));
  if (!std::exchange(Online::Picks().welcomed, true)) ShowWelcomeDay(day);
  // The end of the day counts down from the state's own clock.
  remainTimeEnd = ToInt32(info->timeToEndRound);
  RefreshCurrentDay(day);
  ShowRank();
  panelClanInfo->SetActive(false);

  if (info->phase == 1) {
    lLevelDetail->SetText(Localize("title_level_detail"));
    for (const Ref<Object>& group : {gButtonLeft, gButtonRight, gRankTeam, gNextRound, gLog})
      group->SetActive(false);
    gChooseLevel->SetActive(true);
    gReward->SetActive(true);
    lCompleteLevel->SetText(Localize("msg_complete_level_war_day"));
    ShowTarget(info->levelCompleted.empty() ? 1 : info->levelCompleted.back() + 1);
  } else if (info->phase == 2) {
    lCompleteLevel->SetText(Localize("msg_fight_boss_to_see"));
    gLog->SetActive(true);
    gChooseLevel->SetActive(false);
    gReward->SetActive(false);
    buttonFightActive->SetActive(true);
    buttonFightDeactive->SetActive(false);
    ShowRound(info->round);
    Online().clanWar.liveInfo.Add(this, [this](const SCClanWarGetLiveInfo& answer) { OnLiveInfo(answer); });
    Online().clanWar.historyDetail.Add(
        this, [this](const SCClanWarHistoryDetail& answer) { OnClanwarHistoryDetail(answer); });
    for (const Ref<Object>& line : listLog)
      line->SetActive(false);
    GetLiveInfo();
    if (info->RoundEntry(info->listBossDamage) >= info->RoundEntry(info->listBossHps) &&
        info->RoundEntry(info->listBossHps) > 0) {
      buttonFightActive->SetActive(false);
      buttonFightDeactive->SetActive(true);
    }
  }
}

void DayCollection::OnDisabled() {
  CloseWelcome();
  Online().clanWar.liveInfo.Remove(this);
  Online().clanWar.historyDetail.Remove(this);
}

void DayCollection::CloseWelcome() {
  bgWelcome->SetActive(false);
}

void DayCollection::ShowWelcomeDay(int day) {
  bgWelcome->SetActive(true);
  lWelcomeDay->SetText(DayTitle(day));
  lWelcomeAction->SetText(Localize(day > 2 ? "title_war_day" : "title_collection"));
}

void DayCollection::RefreshCurrentDay(int day) {
  static constexpr std::string_view kDaySprites[] = {"ClanWar_yesterday", "ClanWar_today",
                                                     "ClanWar_nextsday"};
  for (int i = 1; i <= std::ssize(listSpriteDay); ++i) {
    const int when = i < day ? 0 : i == day ? 1 : 2;
    listSpriteDay[i - 1]->SetSprite(kDaySprites[when]);
    listSpriteDay[i - 1]->UseNativeSize();
    if (i - 1 < std::ssize(listSpriteAccept)) listSpriteAccept[i - 1]->SetActive(when == 0);
    if (i - 1 < std::ssize(listLabelDay)) listLabelDay[i - 1]->SetColor(when == 1 ? kWhite : kGrey);
  }
  lTitleCollection->SetText(
      fmt::format("{}: {}", DayTitle(day), Localize(day < 3 ? "title_collection" : "title_war_day")));
  if (remainTimeEnd > kDaySeconds) {
    lEndIn->SetText(Localize("end_in", {{"time", DaysText(remainTimeEnd)}}));
    return;
  }
  lEndIn->SetText(Localize("end_in", {{"time", ClanWarTables::HoursMinutes(remainTimeEnd)}}));
  StopRoutine("CountDown2Minutes");
  if (remainTimeEnd >= 1)
    StartRoutine("CountDown2Minutes", CountDownLabel(lEndIn, remainTimeEnd, Countdown, "00:00:00"));
}

void DayCollection::ShowRank() {
  const std::array<bool, 3> lit = ClanWarTables::TierStars(info->levelName == "II" || info->levelName == "III"
                                                               ? std::string_view(info->levelName)
                                                               : std::string_view("I"));
  for (int i = 0; i < std::ssize(listStar) && i < 3; ++i)
    listStar[i]->SetActive(lit[i]);
  sRank->SetSprite(ClanWarTables::RankSprite(info->levelCode));
  sRank->UseNativeSize();
  lRank->SetText(fmt::format("{} {}", info->levelCode, info->levelName));
  lScore->SetNumber(info->trophy);
  lParticipation->SetText(fmt::format("{}/{}", info->totalMember, ClanWarTables::kMemberLimit));
}

void DayCollection::ShowTarget(int level) {
  if (!info) return;
  const int a = std::clamp(level, 1, 3);
  const int b = info->levelCompleted.empty() ? 0 : info->levelCompleted.back();
  for (int i = 1; i <= 3; ++i) {
    if (i <= std::ssize(listGameObjectTarget)) listGameObjectTarget[i - 1]->SetActive(i == a);
    if (i <= std::ssize(listGameObjectAcceptLevelDetail))
      listGameObjectAcceptLevelDetail[i - 1]->SetActive(i <= b);
  }
  Online::Picks().levelChoose = a;
  buttonFightActive->SetActive(a == b + 1);
  buttonFightDeactive->SetActive(a != b + 1);
  lRecommendLevel->SetText(fmt::format("{}: [e2dc46]{}[-]", Localize("title_recommend_aircraft"),
                                       ClanWarLevels::RecommendedLevel(a)));
  ShowReward(a);
}

void DayCollection::ShowReward(int level) {
  if (level - 1 < std::ssize(info->collectionDayRewards) && listLabelReward.size() >= 3) {
    const CollectionDayReward& reward = info->collectionDayRewards[level - 1];
    listLabelReward[0]->SetNumber(reward.gold);
    listLabelReward[1]->SetNumber(reward.medal);
    const std::string_view rune = ClanWarTables::RuneItemSprite(reward.rune);
    if (!rune.empty() && listSpriteReward.size() >= 3) listSpriteReward[2]->SetSprite(rune);
    listLabelReward[2]->SetText("1");
  }
  const bool done = std::ranges::count(info->levelCompleted, level) > 0;
  for (const Ref<Object>& lock : listLockReward)
    lock->SetActive(done);
}

void DayCollection::ShowRound(int round) {
  if (!info) return;
  const int index = std::clamp(round, 1, 3);
  currentRound = index;
  lLevelDetail->SetText(fmt::format("{} {}", Localize("title_round"), index));
  gButtonLeft->SetActive(index > 1);
  gButtonRight->SetActive(index < 3);
  // The server's numbers: a round below the first is before it, and a boss below the first is none.
  const int boss = index <= std::ssize(info->bosses) ? std::max(info->bosses[index - 1], 0) : 0;
  const int current = std::max(info->round, 0);
  if (current < index) {
    gNextRound->SetActive(true);
    gRankTeam->SetActive(false);
    lDamageBossNextRound->SetText("N/A");
    sProgressBossNextRound->SetFillAmount(1);
    ShowOnly(listBossesNextRound, boss - 1);
    const int64_t wait = ToInt32(info->timeToEndRound) + (index - 1 - current) * kDaySeconds;
    lRoundStartValue->SetText(Countdown(wait));
  } else {
    gRankTeam->SetActive(true);
    gNextRound->SetActive(false);
    ShowOnly(listBosses, boss - 1);
    const Color tint = index == info->round ? kWhite : kFaded;
    if (boss >= 1 && boss <= std::ssize(listBosses)) listBosses[boss - 1]->SetColor(tint);
    sProgressBoss->SetColor(tint);
    for (int i = 0; i < std::ssize(listName); ++i) {
      const bool has = i < std::ssize(info->clanWarTeamInfos);
      listName[i]->object->Parent()->SetActive(has);
      if (!has) continue;
      const ClanWarTeamInfo& team = info->clanWarTeamInfos[i];
      if (i < std::ssize(listAvatar))
        listAvatar[i]->SetForeignSprite(ClanInfo::AvatarSprite(team.avatar), ClanInfo::AvatarSprite(0));
      listName[i]->SetForeignText(team.clanName);
      if (i < std::ssize(listDamage))
        listDamage[i]->SetText(GameContext::FormatNumber(
            index <= std::ssize(team.bossDamages) ? team.bossDamages[index - 1] : 0));
      if (i < std::ssize(listPoints)) {
        std::string points;
        for (const int p : team.points)
          points += (points.empty() ? "" : "/") + std::to_string(p);
        listPoints[i]->SetText(points);
      }
    }
  }
  const int64_t hp = index <= std::ssize(info->listBossHps) ? info->listBossHps[index - 1] : 0;
  const int64_t damage = index <= std::ssize(info->listBossDamage) ? info->listBossDamage[index - 1] : 0;
  ShowBossBar(hp, damage);
}

void DayCollection::ShowBossBar(int64_t hp, int64_t damage) {
  const int64_t left = hp - damage;
  lDamageBoss->SetText(fmt::format("{}/{}", GameContext::FormatNumber(left), GameContext::FormatNumber(hp)));
  sProgressBoss->SetFillAmount(
      hp > 0 ? std::clamp(static_cast<float>(left) / static_cast<float>(hp), 0.f, 1.f) : 0);
}

void DayCollection::GetLiveInfo() {
  StopRoutine("PollShortLog");
  StartRoutine("PollShortLog", PollShortLog());
}

Routine DayCollection::PollShortLog() {
  while (true) {
    CSClanWarGetLiveInfo::Of(CSClanWarGetLiveInfo::SHORT_LOG).Send();
    co_await RealSeconds(kLogSeconds);
  }
}

void DayCollection::OnLiveInfo(const SCClanWarGetLiveInfo& answer) {
  held = Online().clanWar.clanwarInfo;
  info = State();
  if (!info) return;
  for (const Ref<Object>& line : listLog)
    line->SetActive(false);
  if (answer.logs && answer.logs->size() <= kLogLines) {
    for (int i = 0; i < std::ssize(*answer.logs) && i < std::ssize(listLogLabel); ++i) {
      const ClanWarDayMemberLog& log = (*answer.logs)[i];
      // The term's spaces are in its markup, as in the log popup's lines.
      const std::string name =
          fmt::format("{}{}[-] [4dc4bd]", log.clanId == Online().clan.clanId ? "[fff600]" : "[ffffff]",
                      EscapeMarkup(log.name));
      const std::string value = fmt::format("[-] {}[4dc4bd]", GameContext::FormatNumber(log.damage));
      listLog[i]->SetActive(true);
      listLogLabel[i]->SetText(Localize("msg_has_deal", {{"name", name}, {"value", value}}) + "[-]");
    }
  }
  if (info->phase != 2 || currentRound != info->round) return;
  ShowBossBar(answer.totalBossHp, answer.totalBossDamage);
  for (int i = 0; i < std::ssize(listDamage) && i < std::ssize(info->clanWarTeamInfos); ++i) {
    const ClanWarTeamInfo& team = info->clanWarTeamInfos[i];
    listDamage[i]->SetText(GameContext::FormatNumber(
        currentRound <= std::ssize(team.bossDamages) ? team.bossDamages[currentRound - 1] : 0));
  }
}

void DayCollection::ShowClan(int index) {
  if (!info || index >= std::ssize(info->clanWarTeamInfos)) return;
  CSClanWarHistoryDetail{.clanId = info->clanWarTeamInfos[index].clanId,
                         .seasonId = info->seasonId,
                         .weekId = info->weekId,
                         .weekIndex = info->weekIndex,
                         .weekFightId = info->weekFightId,
                         .teamId = 0}
      .Send();
}

void DayCollection::OnClanwarHistoryDetail(const SCClanWarHistoryDetail& detail) {
  if (PopupManager::IsHistoryClanWarPopupActive() || PopupManager::IsArmoryPopupActive()) return;
  panelClanInfo->SetActive(true);
  avatarClanInfo->SetForeignSprite(ClanInfo::AvatarSprite(detail.avatar), ClanInfo::AvatarSprite(0));
  scoreValueClanInfo->SetText(GameContext::FormatNumber(static_cast<int32_t>(detail.glory)));
  // The clans' own words: "close" is the button's.
  typeValueClanInfo->SetText(Localize(detail.type == 1 ? "clan_closed" : "clan_open"));
  levelRequiredValueClanInfo->SetNumber(detail.requiredLevel);
  nameClanInfo->SetForeignText(detail.clanName);
  memberClanInfo->SetText(fmt::format("{}/{}", detail.totalMember, ClanWarTables::kMemberLimit));
  clanMembers->Show(detail.members.value_or(std::vector<ClanWarHistoryMemberInfo>{}));
}

void DayCollection::ButtonCloseClanInfo() {
  panelClanInfo->SetActive(false);
}

void DayCollection::ButtonAmory() {
  PopupManager::ShowArmoryPopup();
}

void DayCollection::ButtonFight() {
  PopupManager::ShowSelectLevelClanWarPopup();
}

void DayCollection::ButtonShowLog() {
  // Only the polling stops; the day's countdown goes on under the log.
  StopRoutine("PollShortLog");
  PopupManager::ShowLogClanWarPopup();
}

void DayCollection::ButtonBack() {
  using Popups = PopupManager;
  if (Popups::IsClaimPopupActive()) return;
  if (Popups::IsProfilePopupOnTopActive()) return Popups::HideProfilePopupOnTop();
  if (bgWelcome->IsActiveInScene()) return CloseWelcome();
  if (panelClanInfo->IsActiveInScene()) return ButtonCloseClanInfo();
  if (Popups::IsArmoryPopupActive()) return Popups::HideArmoryPopup();
  if (Popups::IsSelectLevelClanWarPopupActive()) return Popups::HideSelectLevelClanWarPopup();
  if (Popups::IsLogClanWarPopupActive()) return Popups::HideLogClanWarPopup();
  if (Popups::IsHistoryClanWarPopupActive() || Popups::IsLeaderboardClanWarActive()) return;
  Popups::HideClanPopup();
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
