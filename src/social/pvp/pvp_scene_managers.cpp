// The PvP scene's screen hub, and the set-up of a match level. The hub shows one of its screens at a time:
// the home screen, or the search when a match is already on its way.
#include <vector>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/reward_item.h"
#include "core/scene_names.h"
#include "core/source_sink.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/messages.h"
#include "game/fight/level_manager.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/protocol/service_messages.h"
#include "online/pvp_data_helper.h"
#include "online/pvp_screens.h"
#include "online/session/notices.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

class PvPUIManager : public Component {
 public:
  static void Describe(Schema<PvPUIManager>& s) {
    s.Base<Component>().Fields(FIELD(popupMainPvP).Required(), FIELD(popupRoomPvP).Required(),
                               FIELD(popupFindPvP).Required(), FIELD(popupLoadingPvP));
  }

  void OnCreated() override {
    PvpScreens::hub = Ref<Component>(static_cast<Component*>(this));
    CSSceneLoaded{.sceneIndex = CSSceneLoaded::SCENE_PVP_MAIN}.Send();
    // A match found in another scene is on its way: the search shows it, in place of the home screen.
    const Ref<PopupManager> registry = PopupManager::Instance();
    if (registry && (registry->goToPVP || registry->goToTournament || registry->goTo2v2)) ShowFind();
    Messages::Subscribe(this, EventName::PVP::ShowFindPvP, [this] { ShowFind(); });
    Online().tournament.seasonReward.Add(this, OnSessionRewardedInfo);
    // A match's end that comes here shows its result: one that ended while its level loaded, or one whose end
    // was lost with the connection, which the server tells again as this scene loads.
    Online().match.ended.Add(this,
                             [](int) { LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpEndGame); });
    Online().coop.roomInfo.Add(this, [](const SCCoopPvPRoomInfo& info) {
      if (!info.HasRoom() || info.data->state != CoopPvPRoomData::END) return;
      Online::Picks().typePVP = CSFindOpponent::TYPE_2V2;
      LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpEndGame);
    });
    // A menu, where a notice that came in the match shows.
    Notices::ShowHeld();
  }

  // The season that is over pays out through the claim popup, which asks the server first.
  static void OnSessionRewardedInfo(const SCPvPSessionRewardedInfo& reward) {
    if (reward.status != SCMessage::SUCCESS) return;
    const PopupManager::Rewards items = {{.key = RewardKey::ITEM_GOLD, .value = reward.gold},
                                         {.key = RewardKey::ITEM_GEM, .value = reward.gem},
                                         {.key = RewardKey::ITEM_CARD_PLANE_GENERAL, .value = reward.card}};
    PopupManager::ShowClaimPopup(items, Why_SourceSink::Pvp, Where_SourceSink::SeasonReward,
                                 ClaimFrom::PvpSeason);
  }

 private:
  void ShowFind() {
    popupMainPvP->SetActive(false);
    popupRoomPvP->SetActive(false);
    popupFindPvP->SetActive(true);
  }

  Ref<Object> popupMainPvP;
  Ref<Object> popupRoomPvP;
  Ref<Object> popupFindPvP;
  Ref<Object> popupLoadingPvP;
};
REGISTER_COMPONENT(PvPUIManager);

// Builds the match from the wave set that the server chose, with that set's sky. The sets are those of the
// wave store, which a download may have replaced, or else the level's own.
class PvPLevelManager : public Component {
 public:
  static void Describe(Schema<PvPLevelManager>& s) {
    s.Base<Component>().Fields(FIELD(waveCaches).Required(), FIELD(levelManager).Required());
  }

  void OnCreated() override {
    const Ref<Object> level = Instantiate(levelManager, object);
    std::vector<Ref<WaveSet>> sets = StoredSets();
    if (sets.empty()) sets = Sets();
    // The index came from the server, which may have taken it from the other player.
    const int index = ChosenIndex();
    const Ref<WaveCacheManager> chosen =
        sets.at(index >= 0 && index < std::ssize(sets) ? index : 0).As<WaveCacheManager>();
    const Ref<Object> waves = InstantiateInactive(chosen->object, object);
    waves->GetComponent<WaveCacheManager>()->levelManager = level->GetComponent<LevelManager>();
    waves->SetActive(true);
    if (chosen->background) Instantiate(chosen->background);
  }

  std::vector<Ref<WaveSet>> Sets() const { return WaveSetsOf(waveCaches); }

 protected:
  virtual std::vector<Ref<WaveSet>> StoredSets() const { return PvPDataHelper::Instance().waveCaches; }
  virtual int ChosenIndex() const { return PvPDataHelper::Instance().GetWaveCacheIndexForPvP(); }

  static std::vector<Ref<WaveSet>> WaveSetsOf(const std::vector<Template>& templates) {
    std::vector<Ref<WaveSet>> sets;
    for (const Template& set : templates)
      sets.push_back(set.GetComponent<WaveCacheManager>());
    return sets;
  }

 private:
  std::vector<Template> waveCaches;
  Template levelManager;
};
REGISTER_COMPONENT(PvPLevelManager);

// Every player flies the same set in a tournament: the first.
class TournamentLevelManager : public PvPLevelManager {
 public:
  static void Describe(Schema<TournamentLevelManager>& s) { s.Base<PvPLevelManager>(); }

 protected:
  std::vector<Ref<WaveSet>> StoredSets() const override {
    return PvPDataHelper::Instance().waveCachesTournament;
  }
  int ChosenIndex() const override { return 0; }
};
REGISTER_COMPONENT(TournamentLevelManager);

// A 2v2 match flies the 2v2 set that the search stored, from the room or from the player's own proposal.
class PVP2v2LevelManager : public PvPLevelManager {
 public:
  static void Describe(Schema<PVP2v2LevelManager>& s) { s.Base<PvPLevelManager>(); }

 protected:
  std::vector<Ref<WaveSet>> StoredSets() const override { return PvPDataHelper::Instance().waveCaches2vs2; }
};
REGISTER_COMPONENT(PVP2v2LevelManager);

}  // namespace
}  // namespace korvane

namespace korvane {

std::vector<Ref<WaveSet>> WaveSetsOf(const Template& levelSetUp) {
  const Ref<PvPLevelManager> manager = levelSetUp.GetComponent<PvPLevelManager>();
  return manager ? manager->Sets() : std::vector<Ref<WaveSet>>{};
}

}  // namespace korvane
