/*
 * Fills the pause screen each time it is enabled and carries out its buttons. The title, the
 * restart button and the quest list all follow GameContext::modeGamePlay. Restarting and quitting
 * both go through SettleAndClose first, which sets time running and pays the haul while the
 * fight's scene still exists. Only then does Reset ask the scene to retry, or Quit choose a way
 * out by mode. Resume pays nothing and just hands control back to the scene.
 */
#include "game/scene/popups/popup_pause.h"

#include <fmt/core.h>

#include "core/adverts/video_offer.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "game/scene/popups/level_result.h"
#include "online/clan_war/clan_war_fight.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/session/pvp_util.h"

namespace korvane {
namespace {

constexpr Color kWaitingQuestColor = Color::Rgb(0x808080);

// The two online titles are fixed text, the same in every language. A mode without a case gives an
// empty title.
std::string TitleOfMode() {
  switch (GameContext::modeGamePlay) {
    case Mode::Campaign:
      return LevelResult::Title();
    case Mode::EndLess:
      return Localize("endless");
    case Mode::pvp:
      return "PvP";
    case Mode::TryPlane:
      return Localize("lTry");
    case Mode::Events:
      return Localize("title_christmas");
    case Mode::Tournament:
      return Localize("tournament");
    case Mode::PVP2vs2:
      return "2vs2";
    case Mode::ClanWarCollection:
      return Localize("title_collection_day");
    case Mode::ClanWarBoss:
      return Localize("title_war_day");
    case Mode::BossAssault:
      return Localize("title_boss_assault");
    case Mode::Extra:
      return VellCacheGame::GetNameModeByType(HaskCacheGame::GetTypeNewModeExtraForHask());
    default:
      return {};
  }
}

// The other side is told first, by leaving the room in 2vs2 and by a message otherwise. Only
// Mode::pvp goes back to the PvP scene; the rest go home.
void LeaveMatch() {
  if (IsMode(Mode::PVP2vs2)) {
    LeaveCoopRoom();
  } else {
    CSPlayerOut{}.Send();
  }
  MainScene::Instance()->LoadNewSceneFromMain(IsMode(Mode::pvp) ? SceneNames::kPvpMain : SceneNames::kHome);
  PvpUtil::SendUpdatePlayer("Back_PvP_Pause");
}

void Quit() {
  const Ref<MainScene> scene = MainScene::Instance();
  // An online match leaves here and never reaches the switch, whatever its mode.
  if (MainScene::IsOnlineMatch()) return LeaveMatch();
  switch (GameContext::modeGamePlay) {
    case Mode::Campaign:
      return scene->LoadNewSceneFromMain(SceneNames::kMap);
    case Mode::TryPlane:
      return scene->LeaveTrial();
    case Mode::EndLess:
      // Campaign and endless return to the same map scene, so the popup choice is stored before
      // the load.
      GameContext::typeLoadPopupSelectEndless = GameContext::TypeLoadPopupSelectEndless::Main_Click_Home;
      return scene->LoadNewSceneFromMain(SceneNames::kMap);
    case Mode::Events:
      GameContext::typeLoadPopupSelectEvent = GameContext::TypeLoadPopupSelectEvent::NotShow;
      PvpUtil::SendUpdatePlayer();
      return scene->LoadNewSceneFromMain(SceneNames::kHome);
    case Mode::ClanWarBoss: {
      // The server closes the run and answers nothing: the fight ends now, as one that the server stops does.
      ClanWarFight::ReportPlayerDied();
      // No scene is loaded in this case: listeners to the state change end the fight. Without a
      // current level nothing is raised.
      const auto level = LevelManager::Current();
      if (level) level->OnGameStateChange.Raise(GameStateType::StopFromServer);
      return;
    }
    case Mode::Extra:
      return scene->LoadNewSceneFromMain("ModeExtraEndGame");
    default:
      return scene->LoadNewSceneFromMain(SceneNames::kHome);
  }
}

}  // namespace

USES_ASSETS("term", "endless", "lTry", "tournament", "title_{christmas,collection_day,war_day,boss_assault}");

void PopupPause::Describe(Schema<PopupPause>& s) {
  s.Base<Component>().Fields(FIELD(lNumLevel).Required(), FIELD(buttonRestart).Required(),
                             FIELD(bgQuestEndless).Required(), FIELD(quests).Required());
  s.Operations(OP(Resume), OP(Reset), OP(BackListLevel));
}
REGISTER_COMPONENT(PopupPause);

void PopupPause::OnEnabled() {
  lNumLevel->SetText(TitleOfMode());
  // Mode::None can be restarted too. The online, endless, clan war, boss assault, tournament and
  // extra modes cannot.
  buttonRestart->SetActive(IsMode(Mode::Campaign) || IsMode(Mode::TryPlane) || IsMode(Mode::Events) ||
                           IsMode(Mode::None));
  bgQuestEndless->SetActive(IsMode(Mode::EndLess));
  if (!IsMode(Mode::EndLess)) return;
  // The run's data is cached before the quest rows are filled, since those rows read their status
  // and progress from the cache.
  MainScene::Instance()->CacheDataEndless();
  ChangeUiQuestEndLess();
}

void PopupPause::ChangeUiQuestEndLess() {
  // Quest slots count from 1 and the labels from 0, so slot 3 fills quests.at(2). There must be at
  // least kQuestSlots labels, or at() throws.
  for (int slot = 1; slot <= VellCacheGame::kQuestSlots; ++slot) {
    const std::string quest = VellCacheGame::GetEndlessQuest(slot);
    const int target = VellCacheGame::GetMaxCurrentQuest(quest);
    // The description holds a placeholder for the target: "Kill %{value}" with a target of 50
    // reads "Kill 50".
    const std::string task = ReplaceAll(VellCacheGame::GetEndlessQuestDescription(quest), "%{value}",
                                        GameContext::FormatNumber(target));
    const bool isWaiting = VellCacheGame::GetStatusQuest(slot) == Status_Quest_Endless::Wait;
    const Ref<Label> label = quests.at(slot - 1);
    // A quest without a description hides its row. The row comes back by itself once there is one.
    label->object->SetActive(!task.empty());
    label->SetText(fmt::format("{} [ffff00]({})[-]", task, VellCacheGame::GetQuestProgress(quest)));
    label->SetColor(isWaiting ? kWaitingQuestColor : kWhite);
  }
}

void PopupPause::Resume() {
  MainScene::Instance()->Resume();
}

void PopupPause::Reset() {
  SettleAndClose();
  // The haul is already paid by now, so leaving the level cannot lose it. The advert is asked for
  // last, once the retry is under way.
  MainScene::Instance()->LeaveToRetry();
  AdvertShows::ShowInterstitial(LocationClickInterstitial::Inter_Btn_RetryPause);
}

void PopupPause::BackListLevel() {
  SettleAndClose();
  GameContext::typeLoadPopupSelectCampaign = GameContext::TypeLoadPopupSelectCampaign::NotShow;
  // Quitting the tutorial counts as finishing it: this is the same mark that its closing screen
  // sets.
  if (GameContext::inSceneTutorial()) CacheGame::SetTutorialGame(1);
  Quit();
}

void PopupPause::SettleAndClose() {
  SoundManager::PlayClickButton();
  // The scale goes back to 1 before any scene is left, so the pause does not carry over into what
  // follows.
  Time::SetScale(1);
  object->SetActive(false);

  LevelSettlement& settlement = MainScene::Instance()->settlement;
  // Gold, engines and quest progress are paid in every mode. The branches below add what belongs
  // to some modes only.
  settlement.Settle({Haul::Gold, Haul::Engines, Haul::QuestProgress});
  if (IsMode(Mode::Campaign) || IsMode(Mode::EndLess)) {
    settlement.Settle({Haul::CampaignEventItems});
  } else if (IsMode(Mode::Events)) {
    // The items of an abandoned level are the mission event's currency.
    settlement.SettleEventLevel(EventItemType::Mission_12_2019);
    GameContext::isInGameCampaign = false;
  } else if (IsMode(Mode::BossAssault)) {
    // The hit points kept during the fight are saved first, and RefreshSaved comes after so that
    // it works from the new value.
    HaskCacheGame::SetCurrentHPBossAssault(HaskCacheGame::currentHPBossAssaultCache);
    DataBossAssault::RefreshSaved();
  }
}

}  // namespace korvane
