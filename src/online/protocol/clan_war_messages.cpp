#include "online/protocol/clan_war_messages.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <utility>

#include "core/game_context.h"
#include "core/popups_by_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "engine/text/markup.h"
#include "online/clan_war_levels.h"
#include "online/protocol/define_message.h"
#include "online/protocol/profile_upload.h"
#include "online/protocol/season_claim_messages.h"
#include "online/state/online_state.h"

namespace korvane {

BossHealth BossHealth::Of(int64_t hp, int64_t damage) {
  const int64_t whole = std::max<int64_t>(hp, 0);
  // A damage past the hit points is a boss beaten by more than it had; one below nothing is no damage.
  if (damage < 0) Log::Warning("A boss's damage of {} was taken as none", damage);
  return WithLeft(hp, whole - std::clamp<int64_t>(damage, 0, whole));
}

BossHealth BossHealth::WithLeft(int64_t hp, int64_t left) {
  BossHealth health;
  health.hp = std::max<int64_t>(hp, 0);
  health.left = std::clamp<int64_t>(left, 0, health.hp);
  if (health.hp != hp || health.left != left)
    Log::Warning("A boss's {} hit points with {} left were taken as {} with {}", hp, left, health.hp,
                 health.left);
  return health;
}

float BossHealth::Fill() const {
  return hp > 0 ? static_cast<float>(left) / static_cast<float>(hp) : 0;
}

std::string BossHealth::Text() const {
  return fmt::format("{}/{}", GameContext::FormatNumber(left), GameContext::FormatNumber(hp));
}

void ClanWarRuneConfig::Describe(Schema<ClanWarRuneConfig>& s) {
  s.Fields(FIELD(name), FIELD(value));
}
void RuneInfo::Describe(Schema<RuneInfo>& s) {
  s.Fields(FIELD(name), FIELD(amount));
}
void SeasonReward::Describe(Schema<SeasonReward>& s) {
  s.Fields(FIELD(seasonId), FIELD(gold), FIELD(gem), FIELD(goldChest), FIELD(diamondChest));
}
void WarDayReward::Describe(Schema<WarDayReward>& s) {
  s.Fields(FIELD(levelCode), FIELD(gold), FIELD(medal));
}
void CollectionDayReward::Describe(Schema<CollectionDayReward>& s) {
  s.Fields(FIELD(level), FIELD(gold), FIELD(medal), FIELD(rune), FIELD(runeAmount));
}
void ContributionReward::Describe(Schema<ContributionReward>& s) {
  s.Fields(FIELD(fromRank), FIELD(toRank), FIELD(gold), FIELD(gem), FIELD(seasonId), FIELD(weekId),
           FIELD(weekIndex));
}
void RankBattleReward::Describe(Schema<RankBattleReward>& s) {
  s.Fields(FIELD(trophy), FIELD(gold), FIELD(medal), FIELD(gem), FIELD(seasonId), FIELD(weekId),
           FIELD(weekIndex));
}
void ClanWarTeamInfo::Describe(Schema<ClanWarTeamInfo>& s) {
  s.Fields(FIELD(clanId), FIELD(clanName), FIELD(glory), FIELD(type), FIELD(requiredLevel), FIELD(avatar),
           FIELD(bossDamages), FIELD(points));
}
void ClanWarWeekHistoryItem::Describe(Schema<ClanWarWeekHistoryItem>& s) {
  s.Fields(FIELD(clanId), FIELD(name), FIELD(avatar), FIELD(score), FIELD(totalMember), FIELD(levelCode),
           FIELD(levelName), FIELD(levelTrophy), FIELD(trophyReward), FIELD(teamId));
}
void ClanWarHistoryInfo::Describe(Schema<ClanWarHistoryInfo>& s) {
  s.Fields(FIELD(clanId), FIELD(levelCode), FIELD(levelName), FIELD(levelTrophy), FIELD(trophyReward),
           FIELD(time), FIELD(seasonId), FIELD(weekId), FIELD(weekIndex), FIELD(weekFightId), FIELD(teamId),
           FIELD(teams));
}
void ClanWarHistoryMemberInfo::Describe(Schema<ClanWarHistoryMemberInfo>& s) {
  s.Fields(FIELD(code), FIELD(name), FIELD(country), FIELD(language), FIELD(facebookId), FIELD(appCenterId),
           FIELD(clanMemberType), FIELD(vip), FIELD(runeUsed), FIELD(damages));
}
void ClanWarContributorMemberInfo::Describe(Schema<ClanWarContributorMemberInfo>& s) {
  s.Fields(FIELD(code), FIELD(name), FIELD(country), FIELD(language), FIELD(facebookId), FIELD(appCenterId),
           FIELD(clanMemberType), FIELD(vip), FIELD(level), FIELD(runeInfos));
}
void ClanWarDayMemberLog::Describe(Schema<ClanWarDayMemberLog>& s) {
  s.Fields(FIELD(code), FIELD(name), FIELD(clanId), FIELD(clanName), FIELD(damage), FIELD(time), FIELD(rune));
}

void ClanWarInfo::Describe(Schema<ClanWarInfo>& s) {
  s.Fields(FIELD(levelCode), FIELD(levelName), FIELD(trophy), FIELD(seasonReward), FIELD(seasonId),
           FIELD(weekId), FIELD(weekIndex), FIELD(phase), FIELD(round), FIELD(weekFightId), FIELD(teamId),
           FIELD(timeToNextWar), FIELD(timeToEndRound), FIELD(timeToEndSeason), FIELD(timeToEndWar),
           FIELD(teamJoined), FIELD(memberJoined), FIELD(totalMember), FIELD(hasCurrentSeasonReward),
           FIELD(airCraftUsed), FIELD(levelCompleted), FIELD(collectionDayRewards), FIELD(listBossHps),
           FIELD(listBossDamage), FIELD(clanWarTeamInfos), FIELD(runes), FIELD(bosses), FIELD(runeConfigs));
}

int ClanWarInfo::Day() const {
  const int64_t day = int64_t{round} + 2 * int64_t{phase} - 2;
  return static_cast<int>(
      std::clamp<int64_t>(day, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t ClanWarInfo::RoundEntry(const std::vector<int64_t>& list, int64_t of) const {
  return of >= 1 && of <= std::ssize(list) ? list[of - 1] : 0;
}

BossHealth ClanWarInfo::RoundHealth() const {
  return HealthOf(round);
}

BossHealth ClanWarInfo::HealthOf(int64_t named) const {
  return BossHealth::Of(RoundEntry(listBossHps, named), RoundEntry(listBossDamage, named));
}

int ClanWarInfo::CurrentBoss() const {
  return BossOf(round);
}

bool ClanWarInfo::IsOfAnotherWeek(int64_t namedSeason, int64_t namedWeek) const {
  return IsOfAnother(namedSeason, seasonId) || IsOfAnother(namedWeek, weekId);
}

int ClanWarInfo::BossOf(int64_t named) const {
  return named >= 1 && named <= std::ssize(bosses) ? bosses[named - 1] : 0;
}

ClanWarTeamInfo* ClanWarInfo::Team(int64_t clanId) {
  const auto found = dictionaryClanWarTeamInfos.find(clanId);
  if (found == dictionaryClanWarTeamInfos.end() || found->second >= clanWarTeamInfos.size()) return nullptr;
  return &clanWarTeamInfos[found->second];
}

std::optional<int> ClanWarInfo::RuneValue(std::string_view rune) const {
  const auto found = dictionaryClanWarRuneConfig.find(rune);
  if (found == dictionaryClanWarRuneConfig.end()) return {};
  return found->second.value;
}

void ClanWarInfo::BuildDictionaries() {
  // The server sends distinct keys; should it repeat one, the later entry wins.
  dictionaryClanWarTeamInfos.clear();
  for (std::size_t i = 0; i < clanWarTeamInfos.size(); ++i)
    dictionaryClanWarTeamInfos[clanWarTeamInfos[i].clanId] = i;
  // A rune's strength is a percent or a count of lives and skill uses, which the fight adds to the ship's and
  // to each hit's damage: past a hundred it is dropped, as below nothing.
  constexpr int kStrongestRune = 100;
  dictionaryClanWarRuneConfig.clear();
  int dropped = 0;
  for (const ClanWarRuneConfig& config : runeConfigs) {
    if (config.value < 0 || config.value > kStrongestRune) {
      ++dropped;
      continue;
    }
    dictionaryClanWarRuneConfig.insert_or_assign(config.name, config);
  }
  if (dropped > 0) Log::Warning("Dropped {} runes of a strength past {}", dropped, kStrongestRune);
}

ClanWarInfo* CachedClanWarInfo() {
  const auto& state = Online().clanWar.clanwarInfo;
  return state && state->info ? &*state->info : nullptr;
}

namespace {

void ToastServer(const SCMessage& answer) {
  PopupsByName::Notify(RefusalToast(answer), false);
}

// Whether the start popup waits for a start's answer, which then it no longer does. One that comes after the
// popup closed, or was shown again, opens no level: the pilot has gone on, maybe into another level, and may
// have chosen another ship, which the level's report would name.
bool TakeAwaitedStart() {
  return std::exchange(Online::Picks().isClanWarStartAwaited, false);
}

void StartLevel(GameContext::ModeGamePlay mode, std::string_view scene) {
  Online().clanWar.levelStarts.Raise();
  GameContext::modeGamePlay = mode;
  ClanWarLevels::Load(scene);
}

}  // namespace

DEFINE_RESPONSE(SCClanWarInfo, CLAN_WAR_INFO, FIELD(info));
DEFINE_REQUEST(CSClanWarJoin, CLAN_WAR_JOIN);
DEFINE_RESPONSE(SCClanWarJoin, CLAN_WAR_JOIN);
DEFINE_REQUEST(CSClanWarClaimSeasonReward, CLAN_WAR_CLAIM_SEASON_REWARD, FIELD(purchaseId));
DEFINE_RESPONSE(SCClanWarClaimSeasonReward, CLAN_WAR_CLAIM_SEASON_REWARD, FIELD(seasonReward));
DEFINE_REQUEST(CSClanWarClaimWeekReward, CLAN_WAR_CLAIM_WEEK_REWARD, FIELD(purchaseId));
DEFINE_RESPONSE(SCClanWarClaimWeekReward, CLAN_WAR_CLAIM_WEEK_REWARD, FIELD(rankBattleReward),
                FIELD(contributionReward), FIELD(teamId));
DEFINE_REQUEST(CSClanWarGetContributor, CLAN_WAR_GET_CONTRIBUTOR, FIELD(seasonId), FIELD(weekId),
               FIELD(weekIndex));
DEFINE_RESPONSE(SCClanWarGetContributor, CLAN_WAR_GET_CONTRIBUTOR, FIELD(members));
DEFINE_REQUEST(CSClanWarGetRunes, CLAN_WAR_GET_RUNE, FIELD(seasonId), FIELD(weekId), FIELD(weekIndex));
DEFINE_RESPONSE(SCClanWarGetRunes, CLAN_WAR_GET_RUNE, FIELD(runes));
DEFINE_REQUEST(CSClanWarGetLiveInfo, CLAN_WAR_GET_LIVE_INFO, CONSTANT(SHORT_LOG), CONSTANT(FULL_LOG),
               FIELD(type), FIELD(seasonId), FIELD(weekId), FIELD(weekIndex), FIELD(phase), FIELD(round));
DEFINE_RESPONSE(SCClanWarGetLiveInfo, CLAN_WAR_GET_LIVE_INFO, FIELD(seasonId), FIELD(weekId), FIELD(round),
                FIELD(totalBossHp), FIELD(totalBossDamage), FIELD(clanWarTeamInfos), FIELD(logs));
DEFINE_REQUEST(CSClanWarHistory, CLAN_WAR_HISTORY);
DEFINE_RESPONSE(SCClanWarHistory, CLAN_WAR_HISTORY, FIELD(history));
DEFINE_REQUEST(CSClanWarHistoryDetail, CLAN_WAR_HISTORY_DETAIL, FIELD(clanId), FIELD(seasonId), FIELD(weekId),
               FIELD(weekIndex), FIELD(weekFightId), FIELD(teamId));
DEFINE_RESPONSE(SCClanWarHistoryDetail, CLAN_WAR_HISTORY_DETAIL, FIELD(clanId), FIELD(clanName), FIELD(glory),
                FIELD(type), FIELD(requiredLevel), FIELD(avatar), FIELD(totalMember), FIELD(members));
DEFINE_REQUEST(CSClanWarRanking, CLAN_WAR_RANKING, CONSTANT(WORLD), CONSTANT(LOCAL), FIELD(type));
DEFINE_RESPONSE(SCClanWarRanking, CLAN_WAR_RANKING, FIELD(type), FIELD(clans));
DEFINE_REQUEST(CSClanWarStartCollectionLevel, CLAN_WAR_START_COLLECTION_LEVEL, FIELD(level), FIELD(airCraft));
DEFINE_RESPONSE(SCClanWarStartCollectionLevel, CLAN_WAR_START_COLLECTION_LEVEL, FIELD(seasonId),
                FIELD(weekId), FIELD(weekIndex), FIELD(round));
DEFINE_REQUEST(CSClanWarStartKillBoss, CLAN_WAR_START_KILL_BOSS, FIELD(rune), FIELD(airCraft),
               FIELD(purchaseId));
DEFINE_RESPONSE(SCClanWarStartKillBoss, CLAN_WAR_START_KILL_BOSS, FIELD(seasonId), FIELD(weekId),
                FIELD(phase), FIELD(round), FIELD(reward), FIELD(startTime));
DEFINE_REQUEST(CSClanWarTakeDamage, CLAN_WAR_TAKE_DAMAGE, FIELD(seasonId), FIELD(weekId), FIELD(phase),
               FIELD(round), FIELD(damageAmount), FIELD(startTime));
DEFINE_REQUEST(CSClanWarPlayerDiedWhenKillBoss, CLAN_WAR_PLAYER_DIED_WHEN_KILL_BOSS, FIELD(seasonId),
               FIELD(weekId), FIELD(phase), FIELD(round), FIELD(startTime));
DEFINE_RESPONSE(SCClanWarTakeDamage, CLAN_WAR_TAKE_DAMAGE, FIELD(damageRemain), FIELD(gold), FIELD(medal),
                FIELD(damageAmount));
DEFINE_REQUEST(CSClanWarLevelComplete, CLAN_WAR_LEVEL_COMPLETE, FIELD(seasonId), FIELD(weekId),
               FIELD(weekIndex), FIELD(level), FIELD(airCraft), FIELD(purchaseId));
DEFINE_RESPONSE(SCClanWarLevelComplete, CLAN_WAR_LEVEL_COMPLETE, FIELD(gold), FIELD(medal), FIELD(rune),
                FIELD(seasonId), FIELD(weekId), FIELD(level), FIELD(airCraft));

void SCClanWarInfo::OnData() {
  if (status != SUCCESS) return ToastServer(*this);
  if (!info) {
    Log::Warning("SCClanWarInfo: a state answer without its state, ignored");
    return;
  }
  info->BuildDictionaries();
  info->sinceCame.Start(0);
  Online::Edit().clanWar.clanwarInfo = Shared(this);
  Online().clanWar.changed.Raise();
  Online().clanWar.info.Raise(*this);
}

// Registering changes the clan's war state, so it is asked for again, also when the answer comes after the
// intro has given up waiting.
void SCClanWarJoin::OnData() {
  if (status == SUCCESS) CSClanWarInfo{}.Send();
}

CSClanWarGetContributor CSClanWarGetContributor::OfThisWeek() {
  const ClanWarInfo* state = CachedClanWarInfo();
  if (!state) return {};
  return {.seasonId = state->seasonId, .weekId = state->weekId, .weekIndex = state->weekIndex};
}

void SCClanWarGetContributor::OnData() {
  Online().clanWar.contributors.Raise(*this);
}

CSClanWarGetRunes CSClanWarGetRunes::OfThisWeek() {
  const ClanWarInfo* state = CachedClanWarInfo();
  if (!state) return {};
  return {.seasonId = state->seasonId, .weekId = state->weekId, .weekIndex = state->weekIndex};
}

void SCClanWarGetRunes::OnData() {
  if (Login::ReportFailure(*this, "SCClanWarGetRunes -----")) return;
  Online().clanWar.runes.Raise(*this);
}

CSClanWarGetLiveInfo CSClanWarGetLiveInfo::Of(int type) {
  CSClanWarGetLiveInfo request{.type = type};
  if (const ClanWarInfo* state = CachedClanWarInfo()) {
    request.seasonId = state->seasonId;
    request.weekId = state->weekId;
    request.weekIndex = state->weekIndex;
    request.phase = state->phase;
    request.round = state->round;
  }
  return request;
}

void SCClanWarGetLiveInfo::OnData() {
  if (status != SUCCESS) return;
  // Three clans of three rounds at most; a clan that the state lacks, or a damage that either side lacks,
  // is passed over, and so is every clan of another week than the state's.
  ClanWarInfo* state = CachedClanWarInfo();
  if (state && !state->IsOfAnotherWeek(seasonId, weekId)) {
    for (const ClanWarTeamInfo& team : clanWarTeamInfos | std::views::take(3)) {
      ClanWarTeamInfo* cached = state->Team(team.clanId);
      if (!cached) continue;
      const std::size_t rounds =
          std::min({std::size_t{3}, team.bossDamages.size(), cached->bossDamages.size()});
      for (std::size_t r = 0; r < rounds; ++r)
        cached->bossDamages[r] = team.bossDamages[r];
    }
  }
  Online().clanWar.liveInfo.Raise(*this);
}

// The history popup that asked shows it.
void SCClanWarHistory::OnData() {
  Login::ReportFailure(*this, "SCClanWarHistory -----");
}

void SCClanWarRanking::OnData() {
  if (status == SUCCESS) Online().clanWar.ranking.Raise(*this);
}

// A refusal is the start popup's to show.
// Only the answer to the player's own start enters a level, while its popup waits: one that nobody asked for
// is dropped, and one that came after its popup closed opens nothing, since the next Start asks again.
void SCClanWarStartCollectionLevel::OnData() {
  if (status != SUCCESS || Login::IsUnasked(*this) || !TakeAwaitedStart()) return;
  StartLevel(GameContext::ModeGamePlay::ClanWarCollection,
             ClanWarLevels::CollectionScene(Online::Picks().levelChoose));
}

CSClanWarStartKillBoss CSClanWarStartKillBoss::With(std::string_view rune) {
  return {.rune = std::string(rune), .airCraft = Online::Picks().airCraftChoose};
}

// The start of a run whose answer was lost, sent again after a login, has nothing left to fly: its round
// may be over, and the server has spent the rune and paid the medals. It starts nothing, but pays the
// round's gold that an accepted start owes, as a run that the game ended pays it at home. So does one
// accepted after its popup closed, which no popup waits for, and one of another week than the state kept,
// whose bosses it does not hold.
void SCClanWarStartKillBoss::OnData() {
  if (Login::IsUnasked(*this)) return;
  const ClanWarInfo* state = CachedClanWarInfo();
  const bool isOfAnotherWeek = state && state->IsOfAnotherWeek(seasonId, weekId);
  // The state kept has moved on, or lags, since the start was asked: the screens ask for it again.
  if (status == SUCCESS && state && (isOfAnotherWeek || IsOfAnother(round, state->round)))
    CSClanWarInfo{}.Send();
  if (isSentAgain || (status == SUCCESS && (!TakeAwaitedStart() || isOfAnotherWeek))) {
    if (status != SUCCESS || !reward) return;
    Wallet::Add(BuyType::Gold, std::max(reward->gold, 0), Why_SourceSink::Clanwar,
                Where_SourceSink::KillBoss);
    // The saved game goes up with the gold, naming the start as settled, as a claim's does: the server tells
    // the account's other devices of the start until an upload names it, and a copy holding the gold alone
    // would pay it again there.
    UploadProfile("clan war boss start", "clan war boss start");
    return;
  }
  Online::Picks().damageAmount = 0;
  Online::Edit().clanWar.bossRun = Shared(this);
  Online().clanWar.changed.Raise();
  if (status != SUCCESS) return;
  // The run is of the round that the answer names, an older server's of the state's. A round that names no
  // boss starts nothing.
  const int64_t runRound = round != 0 ? round : state ? state->round : 0;
  const int boss = state ? state->BossOf(runRound) : 0;
  if (boss == 0) {
    Log::Warning("SCClanWarStartKillBoss: round {} names no boss", runRound);
    return;
  }
  SornCacheGame::SetClanWarRoundGoldOwed(reward ? std::max(reward->gold, 0) : 0);
  StartLevel(GameContext::ModeGamePlay::ClanWarBoss, ClanWarLevels::BossScene(boss));
}

CSClanWarTakeDamage CSClanWarTakeDamage::ForHit(int damage) {
  CSClanWarTakeDamage report{.damageAmount = damage};
  if (const ClanWarInfo* state = CachedClanWarInfo()) {
    report.seasonId = state->seasonId;
    report.weekId = state->weekId;
    report.phase = state->phase;
    report.round = state->round;
  }
  if (const auto& start = Online().clanWar.bossRun) report.startTime = start->startTime;
  return report;
}

void SCClanWarTakeDamage::OnData() {
  Online().clanWar.tookDamage.Raise(*this);
}

CSClanWarLevelComplete CSClanWarLevelComplete::OfThisRun() {
  CSClanWarLevelComplete request{.level = Online::Picks().levelChoose,
                                 .airCraft = Online::Picks().airCraftChoose};
  if (const ClanWarInfo* state = CachedClanWarInfo()) {
    request.seasonId = state->seasonId;
    request.weekId = state->weekId;
    request.weekIndex = state->weekIndex;
  }
  return request;
}

// A level's reward is paid for the one answer to the game's report, whichever screen is open, also after the
// login that sent it again because its first answer was lost: a repeated or unasked success pays nothing.
// The level and the ship that the report named are done and flown from now on, in its week's state; an older
// server's answer names none, and the level and ship chosen stand for them.
void SCClanWarLevelComplete::OnData() {
  if (status != SUCCESS || Login::IsUnasked(*this)) return;
  Online::Picks().isForceUpdate = true;
  CacheGame::SetTotalCoin(BoundedSum(CacheGame::GetTotalCoin(), std::max(gold, 0)), Why_SourceSink::Clanwar,
                          Where_SourceSink::EndGame, false);
  Online::Picks().isForceUpdate = false;
  // A currency bar on screen (the home's, after the login that sent the report again) shows the gold.
  Wallet::CountOnBar(BuyType::Gold, 0, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
  GameContext::isInGameCampaign = false;
  UploadProfile("complete clan war", "complete clan war");
  // The level chosen is another by then.
  if (isSentAgain) return;
  ClanWarInfo* state = CachedClanWarInfo();
  if (state && !state->IsOfAnotherWeek(seasonId, weekId)) {
    const auto addOnce = [](std::vector<int>& list, int value) {
      if (std::ranges::count(list, value) == 0) list.push_back(value);
    };
    addOnce(state->levelCompleted, level != 0 ? level : Online::Picks().levelChoose);
    addOnce(state->airCraftUsed, airCraft != 0 ? airCraft : Online::Picks().airCraftChoose);
    Online().clanWar.changed.Raise();
  }
  Online().clanWar.levelComplete.Raise(*this);
}

}  // namespace korvane
