#include "game/scene/main_scene_vellqo.h"

#include <utility>

#include "core/popups_by_name.h"
#include "core/scene_names.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kLeaveSeconds = 1;

using Answer = SCClanWarTakeDamage;

// The answers that end the fight, with what the player is told.
constexpr std::pair<int, const char*> kStops[] = {
    {Answer::ERROR_CLAN_NOT_JOINED, "msg_error_clan_not_joined"},
    {Answer::WEEK_NOT_GOING_ON, "msg_error_week_not_going_on"},
    {Answer::PHASE_END, "msg_error_phase_end"},
    {Answer::ERROR_MEMBER_NOT_JOINED, "msg_error_member_not_joined"},
    {Answer::ERROR_MEMBER_LEAVE_OR_KICK_BY_MASTER, "msg_error_member_leave_or_kick"},
    {Answer::BOSS_DIED, "msg_error_boss_died"},
    {Answer::ERROR_SEASON_NOT_GOING_ON, "msg_error_season_not_going"},
};

}  // namespace

USES_ASSETS("term", "notifi_pvp_disconnect_server");

void MainSceneVellqo::Describe(Schema<MainSceneVellqo>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(MainSceneVellqo);

void MainSceneVellqo::OnEnabled() {
  Online().account.session.connectionChanged.Add(this, [this] { OnDisconnect(); });
  Online().clanWar.tookDamage.Add(this, [this](const SCClanWarTakeDamage& answer) { OnTakeDamage(answer); });
}

void MainSceneVellqo::OnDisabled() {
  Online().clanWar.tookDamage.Remove(this);
  Online().account.session.connectionChanged.Remove(this);
}

void MainSceneVellqo::OnTakeDamage(const SCClanWarTakeDamage& answer) {
  const int status = answer.status;
  if (status == Answer::TIMEOUT) return LeaveSoon("ClanWarEndGame");
  for (const auto& [code, term] : kStops) {
    if (code != status) continue;
    PopupsByName::Notify(Localize(term), false);
    // Once the level has ended, a further stop only tells; a pause does not hold it off, as the server no
    // longer counts the fight's hits.
    const auto level = LevelManager::Current();
    if (level && !IsLevelFinished()) level->OnGameStateChange.Raise(GameStateType::StopFromServer);
    return;
  }
}

// The same topic tells of a connection made again, which ends nothing. A level won ends as won, on its own
// ending: its end scene is where the win goes to the server.
void MainSceneVellqo::OnDisconnect() {
  if (NetManager::Instance().IsOpen()) return;
  if (!IsMode(Mode::ClanWarBoss) && !IsMode(Mode::ClanWarCollection)) return;
  if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->levelWon) return;
  if (leaving) return;
  PopupsByName::Notify(Localize("notifi_pvp_disconnect_server"), false);
  LeaveSoon(IsMode(Mode::ClanWarBoss) ? "ClanWarEndGame" : std::string(SceneNames::kHome));
}

void MainSceneVellqo::LeaveSoon(const std::string& scene) {
  if (std::exchange(leaving, true)) return;
  AfterSeconds(
      this, kLeaveSeconds,
      [scene] {
        Online::Picks().winCollection = false;
        if (const Ref<MainScene> main = MainScene::Instance()) main->LoadNewSceneFromMain(scene);
      },
      TimeKind::Real);
}

}  // namespace korvane
