#include "online/session/pvp_util.h"

#include "core/save/cache_game.h"
#include "core/save/wallet.h"
#include "engine/base/random.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"
#include "online/protocol/activity_messages.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/pvp_data_helper.h"
#include "online/session/log_server_manager.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/purchases.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Mode = GameContext::LevelCampaignMode;

constexpr int kLevelValueGroup = 1000;
constexpr int kFirstLevelThatReports = 4;
constexpr int kExtraLevelsPerWorld = 2;

// Puts the saved game on disk, and says whether the server may hear of it now.
bool PrepareReport() {
  if (Online::Picks().isForceUpdate || GameContext::isInGameCampaign) return false;
  Storage::Values().Flush();
  return Online().account.isConnectServer && !CachePvp::Code().empty();
}

// An account's game that is offline now, and not merely held from reporting.
bool KeepsReports() {
  return !Online::Picks().isForceUpdate && !Online().account.isConnectServer && !CachePvp::Code().empty();
}

CSUpdateResources GoldReport(int gold, Why_SourceSink why) {
  return {CSUpdateResources::TYPE_GOLD, gold, EnumName(why), EnumName(Where_SourceSink::Unknown)};
}

int StarsOf(int level, std::string_view difficulty, Mode mode) {
  int stars = 0;
  for (int star = 1; star <= CacheGame::kStarsPerLevel; ++star)
    stars += CacheGame::GetNumStarLevel(level, star, difficulty, mode) > 0;
  return stars;
}

}  // namespace

RUN_WIDE(PvpUtil::dicLevelToCoeff);

namespace {

void Upload(std::string_view why, std::string_view where) {
  CSUpdatePlayer upload{
      .deviceId = CachePvp::deviceId(), .why = std::string(why), .where = std::string(where)};
  // Read after the sequence has moved, so that it is never a copy that a screen had made earlier.
  upload.player = std::make_shared<Pvp::Player>(CachePvp::MyInfo());
  upload.Send();
  // It carries whatever copy the game took from the server; one lost on the way is past its sequence.
  CachePvp::SetTakenCopyUnsent(0);
  Purchases::NoteUpload();
}

}  // namespace

void PvpUtil::SendUpdatePlayer(std::string_view why, std::string_view where) {
  if (PrepareReport()) Upload(why, where);
}

void PvpUtil::UploadChange(std::string_view why, std::string_view where) {
  if (!PrepareReport()) return CountUnreported();
  Upload(why, where);
}

void PvpUtil::CountUnreported() {
  if (!Online::Picks().isForceUpdate) NextSequence();
}

void PvpUtil::InviteToDuel(engine::Owner owner, const std::string& code) {
  const PvPDataHelper& waves = PvPDataHelper::Instance();
  Online::Act(owner,
              CSPvPInvite{.code = code,
                          .spaceship = CacheGame::GetSpaceShipUserSelected(),
                          .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne),
                          .waveCacheData = waves.GetMyDataString(PvPDataHelper::kOneVsOne)},
              // Even the invitation sent comes with a status of its own. Its handler tells each but the plain
              // refusal, which shows the server's words as long as the handler's refusals stay.
              {.failed = [](const ActionFailure& failure) {
                if (failure.kind != ActionFailure::Kind::Refused || failure.status == SCMessage::ERROR)
                  ShowFailure(failure, {}, RefusalTime::Held);
              }});
}

void PvpUtil::PayTenGoldenChests(int price) {
  const bool reportsGold = CacheGame::GetMaxLevel3Difficult() >= kFirstLevelThatReports;
  const int goldBefore = CacheGame::GetTotalCoin();
  const bool isLive = PrepareReport();
  // The server measures the price against the gold of the save that it holds, so it hears first the gold held
  // before: a beginner's game reports none, and another reports it only as it moves past a block of
  // MIN_VALUE_COIN_UPDATE, so that the server's figure may lag behind what the price is taken from.
  if (isLive && !reportsGold) SendUpdatePlayer("LuckyBox");
  if (isLive && reportsGold) GoldReport(goldBefore, Why_SourceSink::Unknown).Send();
  Wallet::Add(BuyType::Gold, -price, Why_SourceSink::LuckyBox, Where_SourceSink::Unknown);
  if (isLive) {
    if (!reportsGold) GoldReport(CacheGame::GetTotalCoin(), Why_SourceSink::LuckyBox).Send();
    CSOpenLuckyBoxGoldX10{}.Send();
  } else if (KeepsReports()) {
    // Offline they wait for the login, which sends them before the upload that holds the opening.
    NetManager& net = NetManager::Instance();
    net.Keep(GoldReport(goldBefore, Why_SourceSink::Unknown).Encode());
    net.Keep(GoldReport(CacheGame::GetTotalCoin(), Why_SourceSink::LuckyBox).Encode());
    net.Keep(CSOpenLuckyBoxGoldX10{}.Encode());
  }
}

void PvpUtil::OnSetTotalCoin(int currentGold, int newGold, Why_SourceSink why, Where_SourceSink where) {
  if (currentGold == newGold) return;
  if (currentGold / MIN_VALUE_COIN_UPDATE == newGold / MIN_VALUE_COIN_UPDATE) return CountUnreported();
  SendUpdateResourceCoin(currentGold, newGold, why, where);
  // The invitation popup closes itself if it shows that offer: a friend's, say, stays.
  if (CachePvp::GetGold() < Online().match.goldBetFromInvitation) Online().match.offerWithdrawn.Raise();
}

void PvpUtil::SendUpdateResourceCoin(int currentGold, int newGold, Why_SourceSink why,
                                     Where_SourceSink where) {
  if (!PrepareReport()) return CountUnreported();
  const auto flow = newGold < currentGold ? FlowType_SourceSink::Sink : FlowType_SourceSink::Source;
  const auto amount = static_cast<int>(std::abs(int64_t{newGold} - currentGold));
  LogServerManager::LogResource(flow, why, where, Currency_SourceSink::Gold, amount);
  if (CacheGame::GetMaxLevel3Difficult() < kFirstLevelThatReports) return CountUnreported();
  CSUpdateResources{CSUpdateResources::TYPE_GOLD, newGold, EnumName(why), EnumName(where)}.Send();
}

int64_t PvpUtil::LevelValue() {
  int64_t value = 0;
  for (const std::string_view difficulty : CacheGame::kDifficulties) {
    int nextLevel = 1;
    int stars = 0;
    for (int level = 1; level <= TOTAL_LEVEL; ++level) {
      const int earned = StarsOf(level, difficulty, Mode::Normal);
      if (earned > 0) nextLevel = level + 1;
      stars += earned + StarsOf(level, difficulty, Mode::Extra);
    }
    value = (value * kLevelValueGroup + nextLevel) * kLevelValueGroup + stars;
  }
  return value;
}

std::array<int, 6> PvpUtil::LevelValueDecode(int64_t levelValue) {
  std::array<int, 6> groups;
  levelValue = std::max<int64_t>(levelValue, 0);
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    *group = static_cast<int>(levelValue % kLevelValueGroup);
    levelValue /= kLevelValueGroup;
  }
  return groups;
}

PvpUtil::ShownProgress PvpUtil::Progress(int64_t levelValue) {
  constexpr int64_t kMostLevelValue = 999'999'999'999'999'999;
  std::array<int, 6> groups{};
  if (levelValue >= 0 && levelValue <= kMostLevelValue) groups = LevelValueDecode(levelValue);
  ShownProgress shown;
  std::vector<std::string> levels;
  std::vector<std::string> stars;
  for (size_t at = 0; at < groups.size(); at += 2) {
    shown.levelOf.at(at / 2) = std::clamp(groups[at] - 1, 0, TOTAL_LEVEL);
    shown.starsOf.at(at / 2) = std::clamp(groups[at + 1], 0, MaxStar());
    levels.push_back(std::to_string(shown.levelOf.at(at / 2)));
    stars.push_back(std::to_string(shown.starsOf.at(at / 2)));
  }
  shown.levels = Join(levels, ", ");
  shown.stars = Join(stars, ", ");
  return shown;
}

int PvpUtil::MaxStar() {
  return (TOTAL_LEVEL + CacheGame::kWorlds * kExtraLevelsPerWorld) * CacheGame::kStarsPerLevel;
}

std::string PvpUtil::getRandomString() {
  constexpr std::string_view glyphs = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(8, ' ');
  for (char& glyph : text)
    glyph = Random::Pick(glyphs);
  return text;
}

}  // namespace korvane
