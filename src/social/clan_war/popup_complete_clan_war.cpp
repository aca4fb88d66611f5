/*
 * Shows how a clan-war run ended and settles what it owes. OnEnabled notes the phase it opened in
 * and calls RefreshInfo, which draws the war day in phase 2 or the collection day in phase 1, and
 * then the ships used. Info events run RefreshInfo again, so the two effects that must happen
 * once, paying the gold and reporting the win, sit behind isGotGold and isCompletionSent. The
 * answer to the report comes to OnLevelComplete, which writes its amounts over the redrawn ones.
 * The three drawing methods dereference the cached info unchecked and rely on RefreshInfo having
 * tested it.
 */
#include "social/clan_war/popup_complete_clan_war.h"

#include <cmath>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/usable_look.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/modes/mode_widgets.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/session/purchases.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// These three are slot indexes, shared by listRewards, listSpriteRewards and listLabelRewards,
// whose order in the scene must match.
constexpr int kGold = 0;
constexpr int kMedal = 1;
constexpr int kRune = 2;
constexpr float kShipScale = 0.6f;
constexpr std::string_view kNoRune = "ClanWar_Item_Empty";

using Answer = SCClanWarLevelComplete;

// A rune for which the table has no sprite leaves the image as it is.
void SetRuneSprite(const Ref<Image>& image, std::string_view rune) {
  const std::string_view sprite = ClanWarTables::RuneItemSprite(rune);
  if (!sprite.empty()) image->SetSprite(sprite);
}

// Pairs the refusal codes of a completion report with the texts that ShowFailure is given for
// them.
constexpr RefusalText kReportRefusals[] = {
    {Answer::SEASON_ENDED, "msg_error_season_not_going"},
    {Answer::CLAN_NOT_JOINED_WEEK, "msg_error_clan_not_joined"},
    {Answer::WEEK_NOT_GOING_ON, "msg_error_week_not_going_on"},
    {Answer::PHASE_ENDED, "msg_error_phase_end"},
    {Answer::MEMBER_NOT_JOINED_OR_KICKED, "msg_error_member_leave_or_kick"},
};

}  // namespace

USES_ASSETS("term", "complete", "fail", "title_round", "title_level_detail");

void PopupCompleteClanWar::Describe(Schema<PopupCompleteClanWar>& s) {
  s.Base<Component>().Fields(
      FIELD(lTitle).Required(), FIELD(gCollection).Required(), FIELD(gWarDay).Required(),
      FIELD(lLevelDetail).Required(), FIELD(listTickTarget).Required(), FIELD(lScore).Required(),
      FIELD(lValue).Required(), FIELD(sValue).Required(), FIELD(listBosses).Required(),
      FIELD(listAircraftUsed).Required(), FIELD(listSpriteAircraftUsed).Required(),
      FIELD(listRewards).Required(), FIELD(listSpriteRewards).Required(), FIELD(listLabelRewards).Required());
  s.Operations(OP(ButtonBack), OP(RefreshInfo));
}
REGISTER_COMPONENT(PopupCompleteClanWar);

// With the rune the damage counts as eleven parts, ten of base and one of bonus. 1100 gives 11000
// / 11 = 1000 of base and 100 of bonus.
std::string PopupCompleteClanWar::ScoreText(int damageAmount, bool withDimensionRune) {
  if (!withDimensionRune) return GameContext::FormatNumber(damageAmount);
  // The product in 64 bits, the quotient in single precision.
  const float product = static_cast<float>(static_cast<int64_t>(damageAmount) * 10);
  // Rounding down leaves the remainder to the bonus, which is a difference, so the two parts add
  // up to the damage: 1101 splits into 1000 and 101.
  const int64_t base = static_cast<int64_t>(std::floor(product / 11.0f));
  return fmt::format("{}[55ff00]+{}[-]", GameContext::FormatNumber(base),
                     GameContext::FormatNumber(damageAmount - base));
}

void PopupCompleteClanWar::OnEnabled() {
  // The screen runs at normal speed whatever time scale was in force before it.
  Time::SetScale(1);
  // Both subscriptions come before RefreshInfo, which may send the report, so the handlers are in
  // place for its answer.
  Online().clanWar.levelComplete.Add(this, [this](const Answer& answer) { OnLevelComplete(answer); });
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { RefreshInfo(); });

  // The level shows as done and its ship as flown once the server's answer or fresh state says so.
  const ClanWarInfo* info = CachedClanWarInfo();
  // Taken before RefreshInfo, since RefreshCollection tests it. It stays as it was on opening:
  // with no info cached it is 0, and info that arrives later neither sends a report nor asks for
  // fresh state.
  openedInPhase = info ? info->phase : 0;
  lTitle->SetText(Localize(Online::Picks().winCollection ? "complete" : "fail"));
  RefreshInfo();
  // A war day asks for the state again; when it arrives, the info subscription redraws the round's
  // health.
  if (openedInPhase == 2) Online::Act(this, CSClanWarInfo{}, {.failed = ShowUnanswered});
}

void PopupCompleteClanWar::OnDisabled() {
  Online().clanWar.levelComplete.Remove(this);
  Online().clanWar.info.Remove(this);
}

// Does nothing until there is cached info. A phase other than 1 and 2 redraws the ships alone and
// leaves both panels as they stand.
void PopupCompleteClanWar::RefreshInfo() {
  const ClanWarInfo* info = CachedClanWarInfo();
  if (!info) return;
  if (info->phase == 2) {
    RefreshWarDay();
  } else if (info->phase == 1) {
    RefreshCollection();
  }
  RefreshUsedShips();
}

void PopupCompleteClanWar::RefreshWarDay() {
  const ClanWarInfo& info = *CachedClanWarInfo();
  const auto& start = Online().clanWar.bossRun;
  const WarDayReward reward = start && start->reward ? *start->reward : WarDayReward{};
  // std::exchange sets the flag and returns its old value, so this block runs on the first pass
  // only. Without it, each refresh would pay the gold again.
  if (!std::exchange(isGotGold, true)) {
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = false;
    // The lower limit of 0 keeps a negative reward from taking coins away.
    CacheGame::SetTotalCoin(BoundedSum(CacheGame::GetTotalCoin(), std::max(reward.gold, 0)),
                            Why_SourceSink::Clanwar, Where_SourceSink::KillBoss, true);
    // Cleared after the coins are added, because from here on the gold is paid and no longer owed.
    SornCacheGame::SetClanWarRoundGoldOwed(0);
  }
  gWarDay->SetActive(true);
  gCollection->SetActive(false);
  // The round that the run fought, which the fresh state may have moved on from; an older server's start
  // names none.
  const bool namesItsRound =
      start && start->round != 0 && !info.IsOfAnotherWeek(start->seasonId, start->weekId);
  // If the run fought round 4 and the fresh state is already at 5, the title, the health and the
  // boss below all stay with 4.
  const int64_t fought = namesItsRound ? start->round : info.round;
  lLevelDetail->SetText(fmt::format("{} {}", Localize("title_round"), fought));
  lScore->SetText(ScoreText(Online::Picks().damageAmount, Online::Picks().isUseRuneClanWar));

  const BossHealth round = info.HealthOf(fought);
  lValue->SetText(round.Text());
  sValue->SetFillAmount(round.Fill());

  for (const Ref<Object>& boss : listBosses)
    boss->SetActive(false);
  const int boss = info.BossOf(fought);
  // Bosses are numbered from 1 and the list from 0, so boss 1 is entry 0. A number outside the
  // list leaves them all hidden.
  if (boss >= 1 && boss <= std::ssize(listBosses)) listBosses[boss - 1]->SetActive(true);

  for (int slot = 0; slot < std::ssize(listRewards); ++slot) {
    listRewards[slot]->SetActive(slot != kRune);
    // With the rune slot hidden, the remaining two sit evenly about the middle: gold at -50,
    // medals at 50.
    if (slot != kRune) PlaceReward(slot, -50 + 100 * slot);
  }
  listLabelRewards.at(kGold)->SetText(GameContext::FormatNumber(reward.gold));
  listLabelRewards.at(kMedal)->SetText(GameContext::FormatNumber(reward.medal));
}

void PopupCompleteClanWar::RefreshCollection() {
  const ClanWarInfo& info = *CachedClanWarInfo();
  // The exchange must stand last. The tests before it cut the expression short, so the flag is set
  // only when a report really goes out.
  if (Online::Picks().winCollection && openedInPhase == 1 && !std::exchange(isCompletionSent, true)) {
    const CSClanWarLevelComplete report = CSClanWarLevelComplete::OfThisRun();
    // A win that finds the connection down waits under its id for the next login, which sends it with the
    // other purchases awaited, where it was lost; the server counts the id once.
    if (Online::Act(this, report, {.failed = [](const ActionFailure& failure) {
                      ShowFailure(failure, kReportRefusals);
                    }}) == ActionStart::Offline) {
      CSMessage awaited = report.Encode();
      Purchases::Name(awaited, Events::CLAN_WAR_LEVEL_COMPLETE);
    }
  }
  gCollection->SetActive(true);
  gWarDay->SetActive(false);
  lLevelDetail->SetText(Localize("title_level_detail"));
  // levelCompleted holds level numbers from 1, so the tick at index 0 stands for level 1.
  for (int i = 0; i < std::ssize(listTickTarget); ++i)
    listTickTarget[i]->SetActive(std::ranges::count(info.levelCompleted, i + 1) > 0);
  // A lost level pays nothing, so its reward is drawn greyed at 0 rather than as if it were won.
  const bool won = Online::Picks().winCollection;
  for (int slot = 0; slot < std::ssize(listRewards); ++slot) {
    listRewards[slot]->SetActive(true);
    ShowUsable(*listRewards[slot], won);
    // All three slots are in use here, at -100, 0 and 100.
    PlaceReward(slot, -100 + 100 * slot);
  }
  // The reward of the level flown. A lost one pays no rune, so its rune slot is the empty one.
  const int entry = Online::Picks().levelChoose - 1;
  if (entry < 0 || entry >= std::ssize(info.collectionDayRewards)) return;
  const CollectionDayReward& reward = info.collectionDayRewards[entry];
  listLabelRewards.at(kGold)->SetText(GameContext::FormatNumber(won ? reward.gold : 0));
  listLabelRewards.at(kMedal)->SetText(GameContext::FormatNumber(won ? reward.medal : 0));
  listLabelRewards.at(kRune)->SetText(GameContext::FormatNumber(won ? reward.runeAmount : 0));
  if (won) {
    SetRuneSprite(listSpriteRewards.at(kRune), reward.rune);
  } else {
    listSpriteRewards.at(kRune)->SetSprite(kNoRune);
  }
}

// Hides all ship slots, then fills them from the left with the used ships in order of type. Ships
// that are not unlocked in the local save are passed over, and the search stops when the slots run
// out.
void PopupCompleteClanWar::RefreshUsedShips() {
  const ClanWarInfo& info = *CachedClanWarInfo();
  for (const Ref<Object>& ship : listAircraftUsed)
    ship->SetActive(false);
  std::vector<int> shown;
  for (int type = 1; type <= GameContext::TOTAL_AIRCRAFT && shown.size() < listAircraftUsed.size(); ++type) {
    // These two types are left out even when the server lists them as used.
    if (type == ToInt(AircraftTypeEnum::CandyPine) || type == ToInt(AircraftTypeEnum::RadiantStar)) continue;
    if (std::ranges::count(info.airCraftUsed, type) == 0 || !CacheGame::GetSpaceShipIsUnlocked(type))
      continue;
    shown.push_back(type);
  }
  const int n = std::ssize(shown);
  for (int i = 0; i < n; ++i) {
    listAircraftUsed[i]->SetActive(true);
    const Ref<Image>& picture = listSpriteAircraftUsed.at(i);
    picture->SetSprite(
        HangarValue::AircraftIconSpriteName(shown[i], ToInt(CacheGame::GetSpaceShipRank(shown[i]))));
    // The size is taken from the sprite just set, so this has to follow SetSprite; the scale then
    // shrinks the result.
    picture->UseNativeSize();
    picture->object->SetLocalScale(Vec3(kShipScale, kShipScale, 1));
    // Centres the row at a spacing of 120: one ship stands at 0, two at -60 and 60, three at -120,
    // 0 and 120.
    listAircraftUsed[i]->SetLocalPosition2D({60.f - 60.f * n + 120.f * i, 0});
  }
}

void PopupCompleteClanWar::PlaceReward(int slot, float x) {
  listRewards.at(slot)->SetLocalPosition2D({x, 0});
}

// The accepted answer's handler pays, also for one that comes after the report's wait has ended; the popup
// shows what it paid.
void PopupCompleteClanWar::OnLevelComplete(const Answer& answer) {
  // The redraw comes first because it writes the listed rewards into the same labels; the answer's
  // own amounts have to go over them.
  RefreshInfo();
  listLabelRewards.at(kGold)->SetText(GameContext::FormatNumber(answer.gold));
  listLabelRewards.at(kMedal)->SetText(GameContext::FormatNumber(answer.medal));
  SetRuneSprite(listSpriteRewards.at(kRune), answer.rune);
  listLabelRewards.at(kRune)->SetText("1");
}

void PopupCompleteClanWar::OnFrame() {
  // When something covering the screen takes the key press, the press ends there and does not also
  // leave the scene.
  if (!backKey.Accept() || CloseWhatCoversModeScreen(backKey)) return;
  backKey.Walk({{BackKey::Otherwise, [this] { ButtonBack(); }}});
}

void PopupCompleteClanWar::ButtonBack() {
  LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
}

}  // namespace korvane
