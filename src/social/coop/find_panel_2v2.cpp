// The 2v2 panel of the PvP search: four slots, the pilot first, then the teammate and the two rivals, filled
// as the server's room fills; once the room waits for the ships it works out the teams, hides the search's
// way back and loads the match.
#include <fmt/core.h>

#include <memory>
#include <string>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/scene_names.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/routine.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/coop_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

constexpr float kActivationDelay = 0.3f;
constexpr int kSlots = 4;
constexpr char kCountUp[] = "countUp";
constexpr char kLoadMatch[] = "loadMatch";

USES_ASSETS("term", "msg_pvp_connect_to_server", "msg_pvp_finding_opponents", "title_player_found",
            "season_score", "win_rate", "coop_room_destroyed", "coop_title", "coop_joined_ended");

using PlayerPtr = std::shared_ptr<Pvp::Player>;

// The slots stand in a grid, so the name keeps its place whether or not a clan is below it.
void ShowName(const Ref<Label>& name, const Ref<Label>& clan, const std::string& text,
              const std::string& clanName) {
  name->SetForeignText(text);
  clan->SetForeignText(clanName);
}

std::string WinRate(const std::string& percent) {
  return Localize("win_rate", {{"percent_number", percent}});
}

}  // namespace

class Find2v2Panel : public Component {
 public:
  static void Describe(Schema<Find2v2Panel>& s) {
    s.Base<Component>().Fields(
        FIELD(listAvatar).Required(), FIELD(listVipIcon).Required(), FIELD(listPlayerName).Required(),
        FIELD(listPlayerClan).Required(), FIELD(listPlayerWinrate).Required(),
        FIELD(listPlayerScore).Required(), FIELD(listPlayerFound).Required(),
        FIELD(lConnectStatus2v2).Required(), FIELD(lConnectSeconds2v2).Required(), FIELD(lElo2v2).Required(),
        FIELD(lEloWin2v2).Required(), FIELD(lEloDraw2v2).Required(), FIELD(lEloLose2v2).Required(),
        FIELD(btnRefind2v2).Required(), FIELD(btnBack), FIELD(title));
  }

  void OnCreated() override {
    Online().coop.roomInfo.Add(this, [this](const SCCoopPvPRoomInfo& info) { OnCoopRoomInfo(info); });
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
  }

  void OnEnabled() override {
    LoadUI2v2();
    // A room that was ready before this screen opened.
    const Ref<PopupManager> registry = PopupManager::Instance();
    const auto& room = Online().coop.room;
    if (registry && registry->goToPVP) return;
    if (CoopRoomStarted()) return LeaveStartedRoom();
    if (room && room->HasRoom() && room->data->state == CoopPvPRoomData::WAIT_FOR_READY) {
      TakeCoopWaves(*room->data);
      LoadScene2v2();
    }
  }

  void OnDisabled() override { StopRoutine(kCountUp); }

 private:
  void LoadUI2v2() {
    if (title) title->SetTerm("coop_title");
    isWaitForReady = false;
    if (btnBack) btnBack->SetActive(true);
    listPlayerFound.at(0)->SetText("");
    facebookIds.at(0) = PvpFaces::ShowAvatar(listAvatar.at(0), CachePvp::FacebookId());
    PvpFaces::ShowVip(listVipIcon.at(0), CachePvp::myVip());
    for (const Ref<Label>& label : {lElo2v2, lEloWin2v2, lEloDraw2v2, lEloLose2v2})
      label->SetText("");
    lConnectStatus2v2->SetTerm("msg_pvp_connect_to_server");
    lConnectSeconds2v2->object->SetActive(false);
    ShowName(listPlayerName.at(0), listPlayerClan.at(0),
             CachePvp::Name().empty() ? CachePvp::Code() : CachePvp::Name(), CachePvp::PlayerClan().name);
    const Pvp::PvP2vs2SeasonData& season = CachePvp::PvP2vs2SeasonData();
    listPlayerScore.at(0)->SetText(
        fmt::format("{}: {}", Localize("season_score"), GameContext::FormatNumber(season.score)));
    listPlayerWinrate.at(0)->SetText(WinRate(CachePvp::GetWinrateText()));
    for (int slot = 1; slot < kSlots; ++slot) {
      listVipIcon.at(slot)->object->SetActive(false);
      ShowPlaceholder(slot);
    }
    btnRefind2v2->SetActive(false);
    const auto& room = Online().coop.room;
    if (room && room->HasRoom()) ShowFound(static_cast<int>(room->data->players.size()));
    lConnectStatus2v2->SetTerm("msg_pvp_finding_opponents");
    StopRoutine(kCountUp);
    StartRoutine(kCountUp, CountUp());
  }

  void ShowPlaceholder(int slot) {
    listPlayerName.at(slot)->SetText("????????????????");
    listPlayerClan.at(slot)->SetText("");
    listPlayerScore.at(slot)->SetText("?");
    listPlayerWinrate.at(slot)->SetText("?");
    listPlayerFound.at(slot)->SetText("");
    listAvatar.at(slot)->SetSprite(PvpFaces::kDefaultAvatar);
    facebookIds.at(slot).clear();
  }

  // The room's first n players have come; the others are still sought.
  void ShowFound(int n) {
    for (int slot = 1; slot < kSlots; ++slot) {
      listVipIcon.at(slot)->object->SetActive(false);
      if (slot < n) {
        for (const auto& label : {listPlayerName, listPlayerClan, listPlayerScore, listPlayerWinrate})
          label.at(slot)->SetText("");
        listPlayerFound.at(slot)->SetTerm("title_player_found");
      } else {
        ShowPlaceholder(slot);
      }
      listAvatar.at(slot)->SetSprite(PvpFaces::kDefaultAvatar);
    }
  }

  // The seconds since the search began, on a Countdown, which counts the background too.
  Routine CountUp() {
    lConnectSeconds2v2->object->SetActive(true);
    Countdown since;
    since.Start(0);
    for (;;) {
      lConnectSeconds2v2->SetNumber(-since.SecondsLeft());
      co_await RealSeconds(1);
    }
  }

  void OnCoopRoomInfo(const SCCoopPvPRoomInfo& notice) {
    if (!notice.HasRoom()) return;
    const CoopPvPRoomData& room = *notice.data;
    switch (room.state) {
      case CoopPvPRoomData::DESTROY:
        ConnectManager::StopCountDown();
        PvpFaces::ShowCalledOff("coop_room_destroyed");
        return LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
      case CoopPvPRoomData::WAIT_FOR_READY:
        if (isWaitForReady || !object->IsActiveInScene()) return;
        TakeCoopWaves(room);
        return LoadScene2v2();
      case CoopPvPRoomData::WAIT_FOR_MATCHING:
        if (object->IsActiveInScene()) ShowFound(static_cast<int>(room.players.size()));
        return;
      case CoopPvPRoomData::START:
        if (object->IsActiveInScene()) LeaveStartedRoom();
        return;
      default:
        return;
    }
  }

  // The room's wait for the ships started the match before this game's could report ready, from a match scene
  // that had not loaded: it flies no part of it. It leaves as one who left before paying the stake, as the
  // server settles a leaver, rather than searching on; the panel no longer says that it looks or counts.
  void LeaveStartedRoom() {
    StopRoutine(kCountUp);
    StopRoutine(kLoadMatch);
    ConnectManager::StopCountDown();
    LeaveCoopRoom();
    if (btnBack) btnBack->SetActive(false);
    lConnectStatus2v2->SetText("");
    lConnectSeconds2v2->object->SetActive(false);
    StartRoutine(kLoadMatch, SayStartedWithout());
  }

  // Said once the scene stands, since one that is opening takes no toast, and read before the scene goes with
  // it.
  static Routine SayStartedWithout() {
    co_await RealSeconds(kActivationDelay);
    PopupManager::ShowToast(Localize("coop_joined_ended"));
    co_await RealSeconds(PopupManagerOrlen::kToastSeconds);
    LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
  }

  void LoadScene2v2() {
    const auto notice = Online().coop.room;
    if (!notice || !notice->HasRoom()) return;
    ConnectManager::StartCountDown();
    isWaitForReady = true;
    if (btnBack) btnBack->SetActive(false);

    // The room's answer has seated the players: himself, his teammate, then the other team.
    const std::vector<PlayerPtr>& shown = Online().coop.listPlayers2v2;
    if (std::ssize(shown) < kSlots) return;

    for (int slot = 1; slot < kSlots; ++slot) {
      const PlayerPtr& player = shown.at(slot);
      if (!player) continue;
      listVipIcon.at(slot)->object->SetActive(false);
      ShowName(listPlayerName.at(slot), listPlayerClan.at(slot), PvpFaces::DisplayName(*player),
               player->playerClan ? player->playerClan->name : "");
      listPlayerFound.at(slot)->SetText("");
      facebookIds.at(slot) = PvpFaces::ShowAvatar(listAvatar.at(slot), player->facebookId);
      if (player->pvP2vs2SeasonData) {
        listPlayerScore.at(slot)->SetText(GameContext::FormatNumber(player->pvP2vs2SeasonData->score));
        listPlayerWinrate.at(slot)->SetText(WinRate(player->GetWinrateText2v2()));
      }
    }
    GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
    StartRoutine(kLoadMatch, LoadGameScene());
  }

  // The finding text and the count-up stay until the match scene takes over.
  Routine LoadGameScene() {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadInBackground(SceneNames::kPvp2v2);
    while (load->progress < SceneLoad::kReady)
      co_await NextFrame();
    co_await RealSeconds(kActivationDelay);
    load->released = true;
  }

  void OnRefreshAvatar() {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (!cache) return;
    for (int slot = 0; slot < kSlots; ++slot) {
      if (facebookIds.at(slot).empty()) continue;
      if (const auto picture = cache->Find(facebookIds.at(slot))) {
        listAvatar.at(slot)->SetPicture(picture);
        facebookIds.at(slot).clear();
      }
    }
  }

  std::vector<Ref<Image>> listAvatar;
  std::vector<Ref<Image>> listVipIcon;
  std::vector<Ref<Label>> listPlayerName;
  std::vector<Ref<Label>> listPlayerClan;
  std::vector<Ref<Label>> listPlayerWinrate;
  std::vector<Ref<Label>> listPlayerScore;
  std::vector<Ref<Label>> listPlayerFound;
  Ref<Label> lConnectStatus2v2;
  Ref<Label> lConnectSeconds2v2;
  Ref<Label> lElo2v2;
  Ref<Label> lEloWin2v2;
  Ref<Label> lEloDraw2v2;
  Ref<Label> lEloLose2v2;
  Ref<Object> btnRefind2v2;
  Ref<Object> btnBack;
  Ref<Label> title;  // the search's, which names the 2v2

  bool isWaitForReady = false;
  std::array<std::string, kSlots> facebookIds;
};
REGISTER_COMPONENT(Find2v2Panel);

}  // namespace korvane
