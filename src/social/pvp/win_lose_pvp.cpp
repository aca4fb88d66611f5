/*
 * Draws the result screen of a finished match and credits the player's side of it. RefreshUI
 * leaves a 2v2 result to its own layout; for the others it sets the credits flag from the room's
 * id before ShowOutcome, CreditRotateEvent and ShowEffect read it. In a duel ShowEffect pays the
 * stake back, then a tween feeds the moving rating to Step, which asks MedalRun what changed and
 * redraws medals, league and bar. The results and the opponent come from Online(), while the level
 * before the match comes from CachePvp.
 */
#include "social/pvp/win_lose_pvp.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/rewards/unheld_pays.h"
#include "meta/shop/popup_shop.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/message.h"
#include "online/protocol/service_messages.h"
#include "online/pvp_rank.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

// The five result_reason terms are the values that MatchEndReason can return, so a new reason
// there needs its term here too.
USES_ASSETS("term", "result_win", "result_lose", "result_draw", "elo_key", "score", "id_key",
            "result_reason_{opponent_left,you_left,opponent_shot_down,you_shot_down,score}");
// The ranges cover names put together at run time: a rank gives PVP_rank_0 to PVP_rank_8, and VIP
// level 1 gives Icon__VIP_0, up to level 15 with Icon__VIP_14. A higher rank or level needs a
// wider range and its sprite.
USES_ASSETS("sprite", "ingame_title_1", "ingame_title_3", "PVP_rank_{0..8}", "Icon__VIP_{0..14}",
            "RE_medal_{A,D,W}_0", "avatar_default");

// Rating points to one medal. Fill, Gain, Lose and the rounding of the start score all use it, so
// the bar runs full just where a medal changes.
constexpr int kMedalStep = 10;
constexpr int kLossFloor = 1000;
constexpr float kTweenDelay = 2;
constexpr float kTweenSeconds = 2;
constexpr float kEffectSeconds = 0.6f;
constexpr float kClanLineWith = 24.5f;
constexpr float kClanLineWithout = 40.7f;
constexpr int kRotateWin = 20;
constexpr int kRotateLoss = 10;

// A league missing from the table counts as rank 0, "unknown", with five slots.
int RankOf(std::string_view code) {
  // Looks the code up without adding it, so an unknown league leaves the table as it was.
  const auto found = CachePvp::dictionaryRank.find(code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

void CountQuest(GameContext::TypeItemDailyQuest quest) {
  const std::string name(EnumName(quest));
  CacheGame::SetNumberDailyQuestAchieved(name, BoundedSum(CacheGame::GetNumberDailyQuestAchieved(name), 1));
}

// Passes over an empty reference, which the fields not marked Required in Describe may hold.
void SetVisible(const Ref<Object>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// --- The medals ---

int MedalRun::SlotsOf(std::string_view code) {
  // Codes are compared exactly. Whatever is neither BRONZE nor SILVER has five slots, higher
  // leagues included.
  return code == "BRONZE" ? 3 : code == "SILVER" ? 4 : 5;
}

// The start score is rounded down to a whole step, the boundary last passed: 1234 gives a temp of
// 1230, so the next medal is won at 1240 and one is lost below 1230.
MedalRun::MedalRun(int startScore, int medals, std::string_view currentRank, std::string targetRank)
    : temp(int64_t{startScore} / kMedalStep * kMedalStep),
      number(SlotsOf(RankOf(currentRank) == 0 ? "" : currentRank)),
      targetRank(std::move(targetRank)) {
  // The server's count, within the league's slots that the panel shows.
  currentStar = std::clamp(medals, 0, number);
}

// The part of the current step already covered: 1234 leaves 4 of 10 and fills the bar to 0.4,
// while 1240 empties it again as the medal is won.
float MedalRun::Fill(float value) {
  return std::fmod(value, static_cast<float>(kMedalStep)) / kMedalStep;
}

// Called with a rising rating. From 1234 nothing changes until the value reaches 1240; then temp
// becomes 1240 and one more slot lights. One call passes one boundary at most, and temp remembers
// which, so a value further on is caught up by the calls that follow.
MedalRun::Change MedalRun::Gain(float value) {
  if (value < static_cast<float>(temp + kMedalStep)) return Change::None;
  temp += kMedalStep;
  if (currentStar < number) {
    ++currentStar;
    return Change::Lit;
  }
  // With every slot lit already, the next boundary moves the player into the target league, with
  // that league's number of slots and none of them lit. A full BRONZE row of 3 becomes an empty
  // SILVER row of 4.
  number = SlotsOf(RankOf(targetRank) == 0 ? "" : targetRank);
  currentStar = 0;
  return Change::RankUp;
}

// The count stops at a rating of 1000.
MedalRun::Change MedalRun::Lose(float value) {
  // The mirror of Gain, for a falling rating. With temp at 1230 a value of 1230 still changes
  // nothing, while 1229.9 takes a medal and moves temp to 1220. The floor is tested on temp, so a
  // step that ends at 1000 is the last one counted.
  if (temp <= kLossFloor || value >= static_cast<float>(temp)) return Change::None;
  temp -= kMedalStep;
  if (currentStar != 0) {
    --currentStar;
    return Change::Unlit;
  }
  // With no medal left to lose, the player drops into the target league with its row full, the
  // opposite of a rank up, which starts empty.
  number = SlotsOf(RankOf(targetRank) == 0 ? "" : targetRank);
  currentStar = number;
  return Change::RankDown;
}

// --- The screen ---

void WinLosePvP::Describe(Schema<WinLosePvP>& s) {
  // The 2v2 objects and the medal lists are not required, so the code that uses them checks for
  // null or for the list's size. Dropping Required from another field calls for the same check
  // wherever it is used.
  s.Base<Component>().Fields(
      FIELD(gNormal).Required(), FIELD(gBottomNormal).Required(), FIELD(g2v2), FIELD(gBottom2v2),
      FIELD(sTitle).Required(), FIELD(lTitle).Required(), FIELD(scoreText).Required(),
      FIELD(goldText).Required(), FIELD(lElo).Required(), FIELD(lTimeNumber).Required(),
      FIELD(lReason).Required(), FIELD(gResult).Required(), FIELD(gUserRank).Required(),
      FIELD(gTournament).Required(), FIELD(lWinNeedValue).Required(), FIELD(buttonReplay).Required(),
      FIELD(buttonRank).Required(), FIELD(sRank).Required(), FIELD(lRank).Required(),
      FIELD(sBonusMedal).Required(), FIELD(lBonusMedal).Required(), FIELD(listMedalActive),
      FIELD(listMedalInactive), FIELD(listMedalEffectActive), FIELD(listMedalEffectInactive),
      FIELD(sAvatarOpponent).Required(), FIELD(lNameOpponent).Required(), FIELD(lNameClanOpponent).Required(),
      FIELD(lEloOpponent).Required(), FIELD(sRankOpponent).Required(), FIELD(lRankOpponent).Required(),
      FIELD(lIdOpponent).Required(), FIELD(lScoreOpponent).Required(), FIELD(sVipIconOpponent).Required(),
      FIELD(gRewardEventRotatePvP).Required(), FIELD(sIconPvP).Required(), FIELD(lnumRewardPvP).Required());
  s.Operations(OP(OnClickBtnBack), OP(OnClickButtonReplay), OP(OnClickButtonLeaderboardPVP), OP(ShowShop),
               OP(ShowInfo), OP(ShowInfoP1), OP(RefreshUI));
}
REGISTER_COMPONENT(WinLosePvP);

void WinLosePvP::OnEnabled() {
  // Subscribed before RefreshUI asks for the opponent's picture, so that an answer arriving at any
  // time after the request finds a listener.
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
  SoundManager::StopMainBG();
  SoundManager::StopMain2BG();
  SoundManager::PlayHomeBG();
  RefreshUI();
  // The server keeps the end until it hears this, so it hears it once the stake paid back is on the disk.
  SendOnceStored([] { CSSceneLoaded{.sceneIndex = CSSceneLoaded::SCENE_PVP_END}.Send(); });
}

void WinLosePvP::OnDisabled() {
  // The subscription's handler holds this, so it must not outlive the screen's being shown.
  Messages::UnsubscribeAll(this);
}

void WinLosePvP::OnFrame() {
  if (!backKey.Accept()) return;
  // The popups that can lie over the result are listed ahead of the Otherwise entry, which leaves
  // the screen. A new popup opened from here belongs above that entry.
  backKey.Walk({
      {PopupManager::IsProfilePopupActive},
      {PopupManager::IsRankingPopupActive, PopupManager::HideRankingPopup},
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {BackKey::Otherwise, [this] { OnClickBtnBack(); }},
  });
}

// Can run more than once, as it is also an operation of the component. The first run for a room
// settles it, so a later run finds it held and only draws.
void WinLosePvP::RefreshUI() {
  GameContext::isInGameCampaign = false;
  if (Online::Picks().typePVP == CSFindOpponent::TYPE_2V2) {
    SetVisible(gNormal, false);
    SetVisible(gBottomNormal, false);
    // The 2v2 layout lays itself out from the stored room as it is shown.
    SetVisible(g2v2, true);
    SetVisible(gBottom2v2, true);
    // Returns before credits is worked out, so none of the quests, event medals or stake below are
    // handled here for 2v2.
    return;
  }
  SetVisible(gNormal, true);
  SetVisible(gBottomNormal, true);
  SetVisible(g2v2, false);
  SetVisible(gBottom2v2, false);
  // An end that the server told again, its result screen's loading unheard, shows as it was and credits only
  // what no showing of it has: the stake, the quests and the event's medals go once a room.
  const std::string& room = Online().match.endedRoomId;
  // An end without a room id cannot be recognised later, so it is credited whenever it is shown
  // and is not recorded.
  credits = room.empty() || !SettledMatches::Holds(room);
  if (credits && !room.empty()) SettledMatches::Add(room);
  if (credits) {
    // One match counts towards both the easy and the hard quest, whichever of them the player has.
    CountQuest(GameContext::TypeItemDailyQuest::PlayPvpEasy);
    CountQuest(GameContext::TypeItemDailyQuest::PlayPvpHard);
  }
  // A match that ended before its clock shows the time it ran; an end told again to a game restarted since,
  // which timed no match, the time that the server says.
  const int told = Online().match.endedPlayedSeconds;
  // A negative playedSeconds means that this run of the game timed no match. If the server gave no
  // time either, told is negative and PlayedTimeText falls back to the full PlayTime.
  const bool timedHere = Online::Picks().playedSeconds >= 0;
  lTimeNumber->SetText(timedHere || told < 0
                           ? PlayedTimeText(Online().match.PlayTime, Online::Picks().playedSeconds)
                           : PlayedTimeText(told, told));
  const bool isDuel = Online::Picks().typePVP == CSFindOpponent::TYPE_PVP;
  // Cleared first, so that without a result of the player's own no earlier reason stays on the
  // screen.
  lReason->SetText("");
  if (Online().match.MyResult) {
    ShowOutcome();
    const PlayerResult& mine = *Online().match.MyResult;
    if (!isDuel) {
      // A tournament match stops at this label: ShowEffect, which also pays the stake and uploads
      // the player, runs for duels only.
      lWinNeedValue->SetNumber(mine.tournamentInfo ? mine.tournamentInfo->nextRewardIn : 0);
    } else {
      // The medals move from the cached level to the one in the result. A result without a level
      // gives the same score twice, and ShowEffect then starts no tween.
      const Pvp::PlayerLevel& before = CachePvp::PlayerLevel();
      const Pvp::PlayerLevel after = mine.playerLevel.value_or(before);
      ShowEffect(before.code, before.name, after.code, after.name, before.elo, after.elo);
    }
  }
  SetVisible(gResult, isDuel);
  SetVisible(gUserRank, isDuel);
  SetVisible(gTournament, !isDuel);
  SetVisible(buttonRank, isDuel);
  // Offered only after a duel without a bet.
  SetVisible(buttonReplay, isDuel && SornCacheGame::GetBettingAmountPvP() == 0);
  if (Online::Picks().opponent) ShowOpponent();
}

// The order of the tests decides mixed endings: a player shot down whose opponent left reads that
// the opponent left. Where both left, or both were shot down, no test matches and the score is the
// reason. The opponent's result may be null, and then counts as state 0.
std::string_view MatchEndReason(const PlayerResult& mine, const PlayerResult* theirs) {
  const int their = theirs ? theirs->state : 0;
  // One who left loses before one who was shot down, as the server rules.
  if (their == PlayerResult::OUT && mine.state != PlayerResult::OUT) return "result_reason_opponent_left";
  if (mine.state == PlayerResult::OUT && their != PlayerResult::OUT) return "result_reason_you_left";
  if (their == PlayerResult::DIED && mine.state != PlayerResult::DIED)
    return "result_reason_opponent_shot_down";
  if (mine.state == PlayerResult::DIED && their != PlayerResult::DIED) return "result_reason_you_shot_down";
  return "result_reason_score";
}

// A negative playedSeconds stands for unknown and shows the full time. A known one is capped by
// it: of 180 seconds, 75 played gives 01:15, and 200 gives 03:00. Minutes are not wrapped into
// hours, so 3675 seconds show as 61:15.
std::string PlayedTimeText(int fullSeconds, int playedSeconds) {
  const int full = std::max(fullSeconds, 0);
  const int shown = playedSeconds >= 0 ? std::min(playedSeconds, full) : full;
  return fmt::format("{:02}:{:02}", shown / 60, shown % 60);
}

// Needs MyResult to be set, which RefreshUI checks before the call.
void WinLosePvP::ShowOutcome() {
  const PlayerResult& mine = *Online().match.MyResult;
  lReason->SetTerm(MatchEndReason(mine, Online().match.OpponentResult.get()));
  scoreText->SetText(PvpFaces::ScoreWithBonus(mine.score, mine.scoreBonus));
  const std::string bet = GameContext::FormatNumber(mine.goldBet);
  // The plain number stays only for a loss without a stake, which would otherwise read as minus
  // zero; the other outcomes overwrite it.
  goldText->SetText(bet);
  switch (mine.result) {
    case PlayerResult::WIN:
      sTitle->SetSprite("ingame_title_1");
      lTitle->SetText(Localize("result_win"));
      goldText->SetText("+" + bet);
      lElo->SetText("+" + GameContext::FormatNumber(mine.exp));
      // Leaves the switch only: the win is drawn already, the quests are skipped, and the call
      // after the switch still runs and tests credits for itself.
      if (!credits) break;
      CountQuest(GameContext::TypeItemDailyQuest::WinPvpEasy);
      CountQuest(GameContext::TypeItemDailyQuest::WinPvpHard);
      break;
    case PlayerResult::LOSE:
      sTitle->SetSprite("ingame_title_3");
      lTitle->SetText(Localize("result_lose"));
      if (mine.goldBet > 0) goldText->SetText("-" + bet);
      lElo->SetNumber(mine.exp);
      break;
    default:
      sTitle->SetSprite("ingame_title_1");
      lTitle->SetText(Localize("result_draw"));
      // The returned stake only makes up for the one taken at the start, so a draw shows no gain.
      goldText->SetText("+0");
      lElo->SetNumber(mine.exp);
      break;
  }
  CreditRotateEvent(mine.result);
}

// A win or a loss counts towards the rotating event's online mission of the rotation's own kind.
void WinLosePvP::CreditRotateEvent(int result) {
  using Kind = GameContext::RotateEventEnum;
  constexpr RotateEventMissionType kMission = RotateEventMissionType::OnlineMode;
  if (!credits || !SornCacheGame::IsInRotateEvent()) return;
  if (SornCacheGame::GetRotateEventMissionProgress(kMission) >=
      SornCacheGame::GetRotateEventMissionMaxProgress(kMission))
    return;
  const Kind kind = GameContext::RotateEventType();
  // A duel belongs to the Aircraft rotation and a tournament match to the Drone one. In a Wing
  // rotation a win in either brings 20 medals and a loss none; in its own rotation a loss still
  // brings 10. A duel played during a Drone rotation brings nothing.
  const Kind own = Online::Picks().typePVP == CSFindOpponent::TYPE_PVP ? Kind::Aircraft : Kind::Drone;
  std::string_view sprite;
  int amount = 0;
  if (result == PlayerResult::WIN && (kind == own || kind == Kind::Wing)) {
    sprite = kind == Kind::Wing ? "RE_medal_W_0" : own == Kind::Aircraft ? "RE_medal_A_0" : "RE_medal_D_0";
    amount = kRotateWin;
  } else if (result == PlayerResult::LOSE && kind == own) {
    sprite = own == Kind::Aircraft ? "RE_medal_A_0" : "RE_medal_D_0";
    amount = kRotateLoss;
  }
  if (amount == 0) return;
  sIconPvP->SetSprite(sprite);
  lnumRewardPvP->SetText(fmt::format("x {}", amount));
  SornCacheGame::AddRotateEventResourcesCollected(kMission, amount);
  gRewardEventRotatePvP->SetActive(true);
}

void WinLosePvP::ShowOpponent() {
  Pvp::Player& opponent = *Online::Picks().opponent;
  // A name of spaces and tabs alone would leave the label looking empty, so the player's code
  // stands in for it.
  const bool isBlank = opponent.name.find_first_not_of(" \t") == std::string::npos;
  lNameOpponent->SetForeignText(isBlank ? Localize("id_key") + ": " + opponent.code
                                        : Utf8Upper(opponent.name));
  const Vec3 at = lNameClanOpponent->object->LocalPosition();
  lNameClanOpponent->SetForeignText(opponent.playerClan ? opponent.playerClan->name : "");
  lNameClanOpponent->object->SetLocalPosition2D(
      {at.x, opponent.playerClan ? kClanLineWith : kClanLineWithout});
  const bool isDuel = Online::Picks().typePVP == CSFindOpponent::TYPE_PVP;
  // The rating shown follows the mode, but the league badge below is taken from playerLevel in
  // both. A missing level shows a rating of 0 and rank 0.
  const std::optional<Pvp::PlayerLevel>& shownLevel =
      isDuel ? opponent.playerLevel : opponent.megaPlayerLevel;
  const int elo = shownLevel ? shownLevel->elo : 0;
  lEloOpponent->SetText(fmt::format("{}: {}", Localize("elo_key"), GameContext::FormatNumber(elo)));
  if (const std::shared_ptr<PlayerResult>& theirs = Online().match.OpponentResult) {
    if (theirs->result == PlayerResult::WIN) ++opponent.win;
    if (theirs->result == PlayerResult::LOSE) ++opponent.lose;
    lScoreOpponent->SetText(fmt::format("{}: {}", Localize("score"),
                                        PvpFaces::ScoreWithBonus(theirs->score, theirs->scoreBonus)));
  }
  lIdOpponent->SetText(fmt::format("{}: {}", Localize("id_key"), opponent.code));
  const int rank = opponent.playerLevel ? RankOf(opponent.playerLevel->code) : 0;
  lRankOpponent->SetText(PvpRank::MedalText(rank, opponent.playerLevel ? opponent.playerLevel->name : ""));
  sRankOpponent->SetSprite(fmt::format("PVP_rank_{}", rank));
  // Set first, so that an opponent without a picture, or with one still on its way, does not keep
  // the face shown before. The id is stored for OnRefreshAvatar, which puts the picture in once it
  // is there.
  sAvatarOpponent->SetSprite("avatar_default");
  facebookIdOpponent = opponent.facebookId;
  if (!facebookIdOpponent.empty()) {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (const auto picture = cache ? cache->FindOrRequest(facebookIdOpponent) : nullptr)
      sAvatarOpponent->SetPicture(picture);
  }
  const int vip = CachePvp::GetVipFromVipPoint(opponent.vip);
  sVipIconOpponent->object->SetActive(vip > 0);
  // Levels start at 1 and sprites at 0, hence the step down; level 0 has no icon and is hidden
  // above.
  if (vip > 0) sVipIconOpponent->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
}

void WinLosePvP::ShowRank(const std::string& code, const std::string& symbol) {
  const int rank = RankOf(code);
  sRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  lRank->SetText(PvpRank::MedalText(rank, symbol));
}

// The first `number` slots with their frames; lit up to the stars, or all of them.
void WinLosePvP::ShowSlots(bool allLit) {
  // Reads run, so run must be set before the call. With 4 slots and 2 stars, slots 0 and 1 are
  // lit, 2 and 3 show the bare frame and a fifth is hidden.
  for (size_t at = 0; at < listMedalActive.size(); ++at) {
    const bool isSlot = static_cast<int>(at) < run->number;
    if (at < listMedalInactive.size()) SetVisible(listMedalInactive[at], isSlot);
    const bool lit = isSlot && (allLit || static_cast<int>(at) < run->currentStar);
    listMedalActive[at]->object->SetActive(lit);
  }
}

void WinLosePvP::PlayEffect(const std::vector<Ref<Object>>& effects, int slot) {
  // The effect lists are filled in the scene and may be shorter than the league's row, so a slot
  // without an effect is passed over.
  if (slot < 0 || slot >= static_cast<int>(effects.size())) return;
  const Ref<Object> effect = effects[slot];
  effect->SetActive(true);
  AfterSeconds(this, kEffectSeconds, [effect] { SetVisible(effect, false); }, TimeKind::Real);
}

void WinLosePvP::ShowEffect(const std::string& currentRank, const std::string& currentSymbol,
                            const std::string& targetRank, const std::string& newSymbol, int startScore,
                            int endScore) {
  ShowRank(currentRank, currentSymbol);
  // Made before ShowSlots, which draws from it. The new symbol is kept apart because the league's
  // name changes only when Step reports a rank change.
  run.emplace(startScore, CachePvp::PlayerLevel().medal, currentRank, targetRank);
  targetSymbol = newSymbol;
  // An effect cut off by an earlier run could still be visible.
  for (const auto* effects : {&listMedalEffectActive, &listMedalEffectInactive})
    for (const Ref<Object>& effect : *effects)
      SetVisible(effect, false);
  ShowSlots(false);
  sBonusMedal->SetFillAmount(MedalRun::Fill(static_cast<float>(startScore)));
  const int finalElo = Online().match.MyResult && Online().match.MyResult->playerLevel
                           ? Online().match.MyResult->playerLevel->elo
                           : endScore;
  // The label gives the final rating at once; only the bar and the medals wait for the tween,
  // which starts after two seconds and runs for two more.
  lBonusMedal->SetText(fmt::format("{}: {}", Localize("elo_key"), GameContext::FormatNumber(finalElo)));
  // A tween left from an earlier call would go on feeding its values to the new run.
  medalTween.Kill();
  if (startScore != endScore) {
    const bool isGain = startScore < endScore;
    medalTween = Tweens::Number(this, static_cast<float>(startScore), static_cast<float>(endScore),
                                kTweenSeconds, [this, isGain](float value) { Step(value, isGain); })
                     .SetDelay(kTweenDelay)
                     .SetEase(isGain ? Ease::OutQuad : Ease::InQuad)
                     .InRealTime()
                     .OnComplete(this, [] { Log::Debug("done"); });
  }
  // The stake was taken when the match started: a win pays it back twice, a draw once. The server's stake
  // below nothing pays nothing, and the gold stops at the most that it holds.
  if (credits && Online().match.MyResult) {
    const PlayerResult& mine = *Online().match.MyResult;
    // A stake of 500 pays back 1000 for a win, 500 for a draw and nothing for a loss.
    const int stake = std::max(mine.goldBet, 0);
    const int back = mine.result == PlayerResult::WIN     ? BoundedSum(stake, stake)
                     : mine.result == PlayerResult::DRAWN ? stake
                                                          : 0;
    // The copy that answers the upload below, where another device's upload tied it, lacks the pay, which the
    // room, settled, makes no more: the pay is made there again.
    const auto pay = [back] {
      // Adds to the gold held at the moment of the call instead of a total worked out beforehand,
      // so that paying again on another copy keeps that copy's own gold.
      CachePvp::SetGold(BoundedSum(CachePvp::GetGold(), back), Why_SourceSink::Pvp,
                        Where_SourceSink::EndGame);
      return true;
    };
    if (back > 0) UnheldPays::Add(pay);
    if (back > 0) pay();
  }
  // Comes after the pay, so that the gold is already in CachePvp when the upload is asked for. It
  // runs for an end shown again too.
  PvpUtil::SendUpdatePlayer("WinLosePVP", "");
  Wallet::CountOnBar(BuyType::Gold, 0, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
}

// Runs with each value of the tween. MedalRun has already moved its count when it returns, so the
// slot to redraw differs by direction: going from 2 stars to 3 lights index 2, which is
// currentStar - 1, and going from 3 to 2 darkens index 2, which is currentStar itself.
void WinLosePvP::Step(float value, bool isGain) {
  if (!run) return;
  const MedalRun::Change change = isGain ? run->Gain(value) : run->Lose(value);
  switch (change) {
    case MedalRun::Change::Lit:
      if (run->currentStar - 1 < static_cast<int>(listMedalActive.size()))
        listMedalActive[run->currentStar - 1]->object->SetActive(true);
      PlayEffect(listMedalEffectActive, run->currentStar - 1);
      break;
    case MedalRun::Change::Unlit:
      if (run->currentStar < static_cast<int>(listMedalActive.size()))
        listMedalActive[run->currentStar]->object->SetActive(false);
      PlayEffect(listMedalEffectInactive, run->currentStar);
      break;
    case MedalRun::Change::RankUp:
    case MedalRun::Change::RankDown:
      ShowRank(run->targetRank, targetSymbol);
      Log::Debug("{}", change == MedalRun::Change::RankUp ? "len cap" : "giam cap");
      PopupManager::ShowCongratulation();
      // MedalRun has switched to the new league's slots by now: after a drop the whole row is lit,
      // after a rise none of it.
      ShowSlots(change == MedalRun::Change::RankDown);
      break;
    case MedalRun::Change::None:
      break;
  }
  // Set after any medal change and on every value, so the bar also moves between two boundaries.
  sBonusMedal->SetFillAmount(MedalRun::Fill(value));
}

void WinLosePvP::OnClickBtnBack() {
  // Stops the tween before the scene changes, since its steps draw on this screen's labels and
  // images.
  Tweens::Kill(this);
  medalTween.Kill();
  const bool isDuel = Online::Picks().typePVP == CSFindOpponent::TYPE_PVP;
  // Leaving a 2v2 result refuses the rematch first.
  if (Online::Picks().typePVP == CSFindOpponent::TYPE_2V2)
    CSCoopPvPRematch{.type = CSCoopPvPRematch::TYPE_NOT_REMATCH}.Send();
  // The home screen opens the tournament's lobby again for one who comes back from its match.
  if (Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA) PopupManager::Instance()->goToTournament = true;
  // A duel goes back to the PvP screen; the tournament and 2v2 go to the home screen, where
  // goToTournament is of use.
  LoadingSceneManager::LoadSceneHomeUI(isDuel ? SceneNames::kPvpMain : SceneNames::kHome);
}

void WinLosePvP::OnClickButtonReplay() {
  if (Online::Picks().opponent) PvpUtil::InviteToDuel(this, Online::Picks().opponent->code);
}

void WinLosePvP::OnClickButtonLeaderboardPVP() {
  PopupManager::ShowRankingPVP();
}

void WinLosePvP::ShowShop() {
  SoundManager::PlayShowPopup();
  PopupShop::Open(TypePanelShowInShop::Upgrade);
}

void WinLosePvP::ShowInfo() {
  if (Online::Picks().opponent) PopupManager::ShowProfilePopup(Online::Picks().opponent);
}

// The message does not say whose picture came, so the cache is asked for this opponent's. Find
// only looks, where ShowOpponent's FindOrRequest may also ask for the picture; if it is not there
// yet, the present face stays.
void WinLosePvP::OnRefreshAvatar() {
  if (facebookIdOpponent.empty()) return;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->Find(facebookIdOpponent) : nullptr)
    sAvatarOpponent->SetPicture(picture);
}

}  // namespace korvane
