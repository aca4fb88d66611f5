/*
 * Loads battles without enemies and checks what surrounds the fight: the payment of gold and event
 * items, popups, clocks, boss bars, sounds, log lines and the ways out of a level. Most tests call
 * Begin, which loads the scene, switches its level manager off and notes the gold held, so that
 * GoldGained can tell what the battle has paid. They then end the battle through
 * SetupStateFinishGame, ShowDefeat or a popup's button, and step through the seconds in which the
 * results appear. Saved data that loading reads has to be set before Begin, and a Restart between
 * cases keeps their saves apart.
 */
#include <fmt/core.h>

#include "app/adverts/advert_card.h"
#include "app/dont_destroy_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/home_init_data.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/pool/pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawing.h"
#include "engine/storage/storage.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/data_change_ui.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "game/scene/popups/gold_offer.h"
#include "game/scene/popups/popup_calling_backup.h"
#include "game/scene/popups/popup_game_lose.h"
#include "game/scene/popups/popup_pause.h"
#include "game/scene/popups/popup_revival.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/save_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

using testing::ElementsAre;

// The members are empty until Begin fills them, and a further Begin replaces all three, so a
// reference to an earlier battle must not be kept across it.
class BattleSceneTest : public support::SaveTest {
 protected:
  // A battle without enemies, which ends only when the test says so.
  void Begin(Mode mode, std::string_view sceneName = "DeadlyLevel") {
    // The mode is in place before the scene loads, so that whatever reads it on loading finds the
    // one under test.
    GameContext::modeGamePlay = mode;
    LoadScene(sceneName);
    Step(2);
    // The level manager can be fetched once the scene is up. Switching off its object is what
    // keeps the enemies and the level's own end away.
    LevelManagerCore::Instance()->object->SetActive(false);
    scene = MainScene::Instance();
    hud = PanelUITop::Instance();
    // Read last, so that gold which the loading itself takes or gives is not counted as the
    // battle's.
    goldAtStart = CacheGame::GetTotalCoin();
  }

  // A whole key stroke: down for one frame, then up. The quarter of a second afterwards gives a
  // popup time to open or close before the caller looks.
  void PressBack() {
    InputFeed::BackDown();
    Step();
    InputFeed::BackUp();
    StepSeconds(0.25f);
  }

  // A difference instead of the total, so the tests hold whatever the player owned before. It
  // counts gold that has reached the save, not gold that the panel still holds.
  int GoldGained() const { return CacheGame::GetTotalCoin() - goldAtStart; }

  template <class T>
  static Ref<T> Widget(std::string_view name) {
    // The results are followed without a check, so the name must exist under the UI root and carry
    // a T.
    return Scenes::FindByName("UI Root")->FindDescendant(name)->GetComponent<T>();
  }

  Ref<MainScene> scene;
  Ref<PanelUITop> hud;
  int goldAtStart = 0;
};

TEST_F(BattleSceneTest, GoldSavedAtOnceIsNotPaidAgainAtTheEnd) {
  Begin(Mode::Campaign);
  hud->SetTextCoin(30, /*isCacheInGame=*/false);
  hud->SetTextCoin(100, /*isCacheInGame=*/true);
  EXPECT_EQ(GoldGained(), 30);
  // The 30 were saved at once and the 100 held back, so the first settlement pays 100 and the
  // second nothing. A sum of 160 would mean that the 30 were paid again, and 230 that the second
  // settlement paid too.
  scene->settlement.SettleCampaign();
  scene->settlement.SettleCampaign();
  EXPECT_EQ(GoldGained(), 130);
}

// Gold picked up in a fight, or counted onto the top of the screen, sounds as a heap from eleven coins on.
TEST_F(BattleSceneTest, MoreThanTenCoinsSoundAsAHeap) {
  Begin(Mode::Campaign);
  const auto voice = [](std::string_view name) {
    return SoundManager::Instance()->object->FindDescendant(name)->GetComponent<AudioSource>();
  };
  const Ref<AudioSource> heap = voice("getCoinBig");
  const Ref<AudioSource> coin = voice("getCoinSmall");
  const std::pair<std::string_view, std::function<void(int)>> kGains[] = {
      {"picked up", [this](int coins) { hud->SetTextCoin(coins, true); }},
      {"counted on top", [](int coins) { DontDestroyManager::Instance()->AddCoinTop(coins); }},
  };
  for (const auto& [how, gain] : kGains) {
    for (const auto [coins, isHeap] : {std::pair{1, false}, {10, false}, {11, true}, {1000, true}}) {
      // Both voices are silenced first, since a sound still playing from the case before would be
      // taken for this one's.
      heap->Stop();
      coin->Stop();
      gain(coins);
      EXPECT_EQ(heap->IsPlaying(), isHeap) << coins << " " << how;
      EXPECT_EQ(coin->IsPlaying(), !isHeap) << coins << " " << how;
    }
  }
}

TEST_F(BattleSceneTest, QuittingAClanWarFightPaysOnceThoughTheSceneStays) {
  Begin(Mode::ClanWarBoss);
  hud->SetTextCoin(100, true);
  // The first quit pays the 100 and the second finds nothing left to pay. The 5 picked up
  // afterwards come with the server's stop, which makes 105, while the achievement stays at 100.
  for (int quits = 0; quits < 2; ++quits)
    scene->popupPause->GetComponent<PopupPause>()->BackListLevel();
  hud->SetTextCoin(5, true);
  scene->SetupStateFinishGame(GameStateType::StopFromServer);
  StepSeconds(1.5f);
  EXPECT_TRUE(scene->popupClanWar->IsActiveInScene());
  EXPECT_EQ(GoldGained(), 105);
  EXPECT_EQ(CacheGame::GetNumberAchievementAchieved("GetGold"), 100);
}

TEST_F(BattleSceneTest, APremiumRevivalInTheFirstSecondIsNotFrozen) {
  SornCacheGame::SetAlreadyPurchasePremiumPack(true);
  Begin(Mode::Campaign);
  scene->SetupStateFinishGame(GameStateType::GameOver);
  StepSeconds(0.5f);
  // The revival is taken half a second after the loss, before the loss has stopped the clock. The
  // stop that was on its way must not reach the revived player, so the scale is still 1 twenty
  // seconds later.
  scene->popupRevival->GetComponent<PopupRevival>()->ButtonVideoAds();
  StepSeconds(20);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(scene->gameFinished);
}

TEST_F(BattleSceneTest, TheRevivalTakesNoTapUntilTheGameHasStopped) {
  CacheGame::SetTotalGem(500, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
  Begin(Mode::Campaign);
  scene->SetupStateFinishGame(GameStateType::GameOver);
  StepSeconds(0.5f);
  const Ref<PopupRevival> revival = scene->popupRevival->GetComponent<PopupRevival>();
  // Both buttons are pressed at half a second and neither may act: no advert appears, the gems
  // stay at 500 and the game stays finished. The next test presses the gem button at 1.1 seconds,
  // when it works.
  revival->ButtonVideoAds();
  revival->Btn_UseGem();
  Step(2);
  EXPECT_FALSE(AdvertCard::IsShowing());
  EXPECT_TRUE(scene->gameFinished);
  EXPECT_EQ(CacheGame::GetTotalGem(), 500);
}

TEST_F(BattleSceneTest, TheRoyalPackLowersTheRevivalsPrice) {
  for (const auto [isSubscribed, gemsLeft] : {std::pair{false, 150}, {true, 500}}) {
    Restart();
    // The pack counts as bought in both cases, so the subscription alone makes the difference:
    // without it the revival takes 350 of the 500 gems, with it none.
    SornCacheGame::SetAlreadyBuyRoyalPack();
    HomeInitData::isRoyalPackSubscribed = isSubscribed;
    CacheGame::SetTotalGem(500, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
    Begin(Mode::Campaign);
    scene->SetupStateFinishGame(GameStateType::GameOver);
    StepSeconds(1.1f);
    scene->popupRevival->GetComponent<PopupRevival>()->Btn_UseGem();
    EXPECT_FALSE(scene->gameFinished);
    EXPECT_EQ(CacheGame::GetTotalGem(), gemsLeft);
  }
}

TEST_F(BattleSceneTest, TheBackKeyOnTheRevivalKeepsEventItemsAndMedals) {
  save::Guarded("M_IsInEvent_Accumulated_2_2020").Set(1);
  GameContext::SetRotateEventType(GameContext::RotateEventEnum::Aircraft);
  Begin(Mode::Campaign);
  hud->SetTextResourcesEvents(3);
  hud->SetTextResourcesEventRotate(2);
  scene->SetupStateFinishGame(GameStateType::GameOver);
  StepSeconds(1.1f);
  // At 1.1 seconds the revival takes input, and the back key declines it. The 15 seconds then
  // cover the way back to SelectLevel, by which time the three items and two medals must be saved.
  PressBack();
  StepSeconds(15);
  EXPECT_EQ(Scenes::Current(), "SelectLevel");
  EXPECT_EQ(SornCacheGame::GetEventResources("Accumulated_2_2020"), 3);
  EXPECT_EQ(SornCacheGame::GetRotateEventMissionProgress(RotateEventMissionType::Campaign), 2);
}

TEST_F(BattleSceneTest, AShopOpenedAtOnceStaysAndTheBackKeyPeelsOffOnePopupAtATime) {
  Begin(Mode::Campaign);
  scene->ShowDefeat();
  Step();
  // The video reward and then the shop are laid over the lose popup, so the first back press takes
  // the shop and the second the reward. The lose popup is not reached, and the scene is not
  // leaving.
  PopupManager::ShowVideoRewardPopup();
  scene->popupLose->GetComponent<PopupGameLose>()->ButtonShop();
  // The shop is opened a frame after the defeat. Three seconds let the lose popup's own opening
  // run out, which must not take the shop away.
  StepSeconds(3);
  EXPECT_TRUE(PopupManagerOrlen::IsActiveShopPopup());
  PressBack();
  EXPECT_FALSE(PopupManagerOrlen::IsActiveShopPopup());
  EXPECT_TRUE(PopupManager::IsVideoRewardPopupActive());
  PressBack();
  EXPECT_FALSE(PopupManager::IsVideoRewardPopupActive());
  EXPECT_FALSE(scene->IsLeaving());
}

// A copy of the saved game taken during the lucky offer's video, another device's that has taken the day's
// lucky offers, leaves the video the plain offer's twice the gold.
TEST_F(BattleSceneTest, ALongLevelMayOfferFourTimesItsGoldInEveryLanguage) {
  CacheGame::SetMaxLevel("Normal", 3);
  // Not every loss brings the fourfold offer, so the battle is lost up to twenty times until the
  // caption shows it. The play time and coins are set again for each battle, because Begin starts
  // a new one. On success the lucky battle stays loaded for the caller; after twenty plain offers
  // the result is false.
  const auto lostLucky = [&] {
    bool isLucky = false;
    for (int losses = 0; losses < 20 && !isLucky; ++losses) {
      Begin(Mode::Campaign);
      scene->timePlayLevel = 51;
      hud->SetTextCoin(100, true);
      scene->ShowDefeat();
      Step();
      const Ref<Object> caption = scene->popupLose->FindDescendant("lTextInBtnVideoAds");
      // The caption differs between languages, but the x4 has to be in all of them.
      isLucky = caption->GetComponent<Label>()->Text().find("x4") != std::string::npos;
    }
    return isLucky;
  };
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    ASSERT_TRUE(lostLucky()) << language;
  }
  // With the game's clock at 0, the video and the payment have to get through on real time. The
  // 100 coins then come to 400.
  Time::SetScale(0);
  scene->popupLose->GetComponentInChildren<GoldOffer>()->ButtonVideoAds();
  StepSeconds(6);
  EXPECT_EQ(GoldGained(), 400);
  EXPECT_EQ(CacheGame::GetTotalShowX4CoinLose(), 1);

  Time::SetScale(1);
  // Begin notes the gold anew within lostLucky, so the 400 just paid are not part of the 200
  // expected below.
  ASSERT_TRUE(lostLucky());
  Time::SetScale(0);
  scene->popupLose->GetComponentInChildren<GoldOffer>()->ButtonVideoAds();
  Step();
  // Stands for the other device's save that arrives during the video: the count is set to 5 and
  // the profile is reported as loaded. The offer falls to twice the 100 coins, and the count stays
  // 5 instead of going to 6.
  CacheGame::SetTotalShowX4CoinLose(5);
  Online().account.session.loadedProfile.Raise();
  StepSeconds(6);
  EXPECT_EQ(GoldGained(), 200);
  EXPECT_EQ(CacheGame::GetTotalShowX4CoinLose(), 5);
}

// A boss level draws, as it loads, every letter that its fight can show in the player's language: the boss's
// name on the bar, the boss's own words (Light Keeper's, a template of its own) and the revival that the
// first loss opens.
TEST_F(BattleSceneTest, ABossLevelDrawsTheLettersOfItsFightAsItLoads) {
  for (const std::string& language : Localization::Languages()) {
    Restart();
    Localization::SetLanguage(language);
    Begin(Mode::Campaign, "Level112");
    DrawList list;
    DrawScene(list);
    // The first drawing brings in the letters that are on the screen already. The count after it
    // is the mark that the fight may not pass.
    const int prepared = GlyphPicturesDrawn();
    PanelBossHealbar::Instance()->Introduce("boss_light_keeper", {});
    PanelBossHealbar::Instance()->ShowBossHealbar(100);
    const Ref<Object> words = Instantiate(Template::Named("bosses/world/lightkeeper/announcement"));
    for (const char* banner : {"DivinePunish", "TooWeak"})
      words->Find(banner)->SetActive(true);
    // The bar, the banners and the revival are made visible before the second drawing, since a
    // text that is not drawn would ask for no letters and the count would hold without proving
    // anything.
    scene->SetupStateFinishGame(GameStateType::GameOver);
    StepSeconds(0.5f);
    ASSERT_TRUE(scene->popupRevival->IsActiveInScene());
    DrawScene(list);
    EXPECT_EQ(GlyphPicturesDrawn(), prepared) << language;
  }
}

// The pause, the win and lose popups, the backup's call and the endless run's panel are built, their
// templates read and their letters drawn, as the level loads; the tables too, for a level started alone. The
// backup's call and the endless panel fill terms in as they open, whose letters are drawn then.
TEST_F(BattleSceneTest, ALevelsPopupsOpenWithoutReadingAFileOrDrawingALetter) {
  struct Case {
    const char* name;
    Mode mode;
    // Together with bestLevel this picks the popup of a campaign loss: after one revival, a best
    // level of 3 leads to the lose popup and 20 to the backup's call.
    int revivalsUsed;
    // Below 14, a second loss calls no backup.
    int bestLevel;
    // Waives the count of letters, not that of files, which must hold for all the popups.
    bool fillsInTerms;
    std::function<void(MainScene&)> open;
    std::function<Ref<Object>(MainScene&)> popup;
  };
  // The state is captured by value because the returned function runs long after this call has
  // ended.
  const auto end = [](GameStateType state) {
    return [state](MainScene& main) { main.SetupStateFinishGame(state); };
  };
  const Case cases[] = {
      {"pause", Mode::Campaign, 0, 3, false,
       [](MainScene& main) { main.Pause(MainScene::PauseCause::Button); },
       [](MainScene& main) { return main.popupPause; }},
      {"win", Mode::Campaign, 0, 3, false, end(GameStateType::Victory),
       [](MainScene& main) { return main.popupWin; }},
      {"lose", Mode::Campaign, 1, 3, false, end(GameStateType::GameOver),
       [](MainScene& main) { return main.popupLose; }},
      {"backup", Mode::Campaign, 1, 20, true, end(GameStateType::GameOver),
       [](MainScene&) { return PopupManagerOrlen::Find({NamedPopups::CallingBackup.name.name}); }},
      {"endless", Mode::EndLess, 0, 3, true, end(GameStateType::GameOver),
       [](MainScene& main) { return main.popupLose; }},
  };
  for (const std::string& language : Localization::Languages()) {
    for (const Case& popup : cases) {
      Restart();
      Localization::SetLanguage(language);
      CacheGame::SetMaxLevel("Normal", popup.bestLevel);
      Begin(popup.mode, "Level112");
      // This belongs to the loaded scene, so it can be set only after Begin.
      scene->numUseRevival = popup.revivalsUsed;
      // The ship has flown in.
      StepSeconds(3);
      DrawList list;
      DrawScene(list);
      // Both counts are taken after a first drawing, so that the work of loading is left out of
      // the comparison.
      const int letters = GlyphPicturesDrawn();
      const int64_t files = FilesRead();
      popup.open(*scene);
      // Draws after each step of the seven seconds. A single drawing at the end would miss a text
      // that a popup shows for a moment while it opens.
      for (int frame = 0; frame < 7 * Time::kFramesPerSecond; ++frame) {
        Step();
        DrawScene(list);
      }
      const Ref<Object> shown = popup.popup(*scene);
      ASSERT_TRUE(shown && shown->IsActiveInScene()) << popup.name;
      if (!popup.fillsInTerms) EXPECT_EQ(GlyphPicturesDrawn(), letters) << popup.name << " " << language;
      EXPECT_EQ(FilesRead(), files) << popup.name << " " << language;
    }
  }
}

// Only the loss that ends the campaign level, past its revival and its backup, writes an error line.
TEST_F(BattleSceneTest, TheCampaignLossThatShowsTheLosePopupIsWrittenToTheDebugLog) {
  const struct {
    int revivalsUsed;
    // Below 14, a second loss calls no backup.
    int bestLevel;
    // The rows follow a loss through its stages: with no revival used it offers the revival, with
    // one used and a best level of 20 it calls the backup, and with a best level of 3 it shows the
    // lose popup, which writes the line.
    std::vector<std::string> lines;
  } cases[] = {{0, 3, {}}, {1, 20, {}}, {1, 3, {"show lose 2"}}};
  for (const auto& lost : cases) {
    Restart();
    CacheGame::SetMaxLevel("Normal", lost.bestLevel);
    Begin(Mode::Campaign, "Level112");
    scene->numUseRevival = lost.revivalsUsed;
    StepSeconds(3);
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      // Other errors are left out, so that the list can be compared exactly.
      if (level == Log::Level::Error && line.starts_with("show lose")) errors.emplace_back(line);
    });
    scene->SetupStateFinishGame(GameStateType::GameOver);
    StepSeconds(2);
    Log::SetObserver(nullptr);
    EXPECT_EQ(errors, lost.lines) << lost.revivalsUsed << " " << lost.bestLevel;
  }
}

TEST_F(BattleSceneTest, ALevelWritesItsLossesAsItStarts) {
  // The losses are saved and the observer is set before Begin, since the line is written while the
  // level starts. ElementsAre then fails for a missing line as well as for a second one.
  CacheGame::SetNumLoseInOneLevel(1, "Normal", 2);
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    if (line.starts_with("NumLose")) lines.emplace_back(line);
  });
  Begin(Mode::Campaign);
  Log::SetObserver(nullptr);
  EXPECT_THAT(lines, ElementsAre("NumLose 2 NumLifeBonus3"));
}

// The first reason that the rate prompt waits is written as an error line; having rated needs none.
TEST_F(BattleSceneTest, TheRatePromptWritesWhyItWaits) {
  // Each of the first four rows clears the reason that stopped the row above and leaves the later
  // ones standing, which shows the order of the checks: network, day, level, prompts shown. The
  // last two rows differ in the rating alone.
  const struct {
    bool offline;
    bool sameDay;
    int level;
    int promptsShown;
    bool rated;
    std::vector<std::string> lines;
  } cases[] = {{true, true, 1, 3, true, {"Network not found"}},
               {false, true, 1, 3, true, {"Is the same day"}},
               {false, false, 1, 3, true, {"chua den level 5"}},
               {false, false, 40, 3, true, {"DayCount > 3"}},
               {false, false, 40, 0, true, {}},
               {false, false, 40, 0, false, {}}};
  for (const auto& prompt : cases) {
    Restart({.offline = prompt.offline});
    Calendar::Set(DateTime(2031, 3, 5));
    // This call takes no date, so the calendar must stand at the 5th before it. Moving on to the
    // 6th afterwards makes the last prompt a day old.
    SornCacheGame::SetLastDayRate();
    if (!prompt.sameDay) Calendar::Set(DateTime(2031, 3, 6));
    CacheGame::SetCurrentLevel(prompt.level);
    SornCacheGame::SetDayCountRate(prompt.promptsShown);
    if (prompt.rated) SornCacheGame::SetAlreadyRate();
    Begin(Mode::Campaign);
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    const bool shows = scene->CanShowPopupRate();
    Log::SetObserver(nullptr);
    EXPECT_EQ(errors, prompt.lines) << prompt.level << " " << prompt.promptsShown;
    // An empty list is not enough for the prompt to show: the fifth row writes nothing, yet stays
    // hidden because the player has rated.
    EXPECT_EQ(shows, prompt.lines.empty() && !prompt.rated);
  }
}

TEST_F(BattleSceneTest, TheOtherModesPayOnceAfterTheirVictoryFlight) {
  for (const auto [mode, seconds] :
       {std::pair{Mode::ClanWarBoss, 6.5f}, {Mode::Extra, 6.5f}, {Mode::BossAssault, 6.f}}) {
    Restart();
    Begin(mode);
    hud->SetTextCoin(100, true);
    scene->SetupStateFinishGame(GameStateType::Victory);
    // Pins the payment to a narrow window: for BossAssault nothing may be paid at 5.9 seconds, and
    // all of it must be there at 6.05.
    StepSeconds(seconds - 0.1f);
    EXPECT_EQ(GoldGained(), 0) << EnumName(mode);
    StepSeconds(0.15f);
    EXPECT_EQ(GoldGained(), 100) << EnumName(mode);
  }
}

TEST_F(BattleSceneTest, QuittingAnEventLevelPaysItsItemsToTheMissionEvent) {
  Begin(Mode::Events);
  hud->SetTextResourcesEvents(7);
  scene->popupPause->GetComponent<PopupPause>()->BackListLevel();
  // The seven items go to one event; the second check shows that the other event gets none of
  // them.
  EXPECT_EQ(SornCacheGame::GetEventResources("Mission_12_2019"), 7);
  EXPECT_EQ(SornCacheGame::GetEventResources("Accumulated_2_2020"), 0);
}

TEST_F(BattleSceneTest, ATimedDropComesAtOnceAndAgainAfterItsPeriodOfPlay) {
  Begin(Mode::Campaign);
  // Counts the items that are active and enabled, so one that has been switched off is not taken
  // for a drop.
  const auto falling = [] {
    return std::ranges::count_if(Scenes::FindAllByType<ItemController>(),
                                 [](Ref<ItemController> item) { return item->IsActiveAndEnabled(); });
  };
  // The laser's period is cut to half a second, while the bomb keeps its own. Both drop one item
  // at once, which makes 2. Two seconds with the clock stopped add none, and 0.6 seconds of play
  // then pass the laser's period and bring the third.
  scene->timeLaser = 0.5f;
  scene->DropItemLaser();
  scene->DropItemBomb();
  Time::SetScale(0);
  StepSeconds(2);
  EXPECT_EQ(falling(), 2);
  Time::SetScale(1);
  StepSeconds(0.6f);
  EXPECT_EQ(falling(), 3);
}

TEST_F(BattleSceneTest, TheBossShieldBreaksWhereTheHealthBarBegins) {
  Begin(Mode::Campaign);
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  int breaks = 0;
  bar->ShowBossShield(0.5f, 100, 100);
  // The health bar begins at half of the whole, so out of 100 a shield of 51 still holds and one
  // of 50 breaks. Counting the breaks catches one that comes too early as well as one that comes
  // twice.
  for (const int shield : {51, 50})
    bar->ChangeBossShield(shield, 100, [&] { ++breaks; });
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(Widget<Image>("bgHealbarShield_Filled")->object->IsActiveSelf());
}

// The first star of a first win comes 0.6 s after the popup opens, grows to twice its size over 0.6 s, and
// is lit back at its own size.
TEST_F(BattleSceneTest, ANewStarGrowsToTwiceItsSizeAndIsLitAtItsOwn) {
  Begin(Mode::Campaign);
  scene->SetupStateFinishGame(GameStateType::Victory);
  ASSERT_TRUE(StepUntil([this] { return scene->popupWin->IsActiveInScene(); }, 20));
  const Ref<Object> star = scene->popupWin->FindDescendant("Stars")->ChildList().at(0);
  const Ref<Image> mark = scene->popupWin->FindDescendant("Marks")->ChildList().at(0)->GetComponent<Image>();
  const std::string unlit = mark->Sprite();
  // The growth runs from 0.6 to 1.2 seconds after the opening, so at 0.9 the star is between its
  // own size and twice that, and not yet lit. At 1.3 seconds it must be back at exactly 1.
  StepSeconds(0.9f);
  EXPECT_GT(star->LocalScale().x, 1.2f);
  EXPECT_LT(star->LocalScale().x, 2);
  EXPECT_EQ(mark->Sprite(), unlit);
  StepSeconds(0.4f);
  EXPECT_EQ(star->LocalScale().x, 1);
  EXPECT_NE(mark->Sprite(), unlit);
}

TEST_F(BattleSceneTest, TheGoldBonusAndThePremiumDoublingDoNotWaitForTheCount) {
  SornCacheGame::SetAlreadyPurchasePremiumPack(true);
  Begin(Mode::Campaign);
  AllPlayerManager::LocalPlayer()->ChangeCoinPercentBonus(0.25f);
  hud->SetTextCoin(101, true);
  scene->ShowDefeat();
  Step();
  // A quarter on top of 101 makes 126.25, which is paid as 127. This is checked one frame after
  // the defeat, so the payment cannot be waiting for the popup to finish counting.
  EXPECT_EQ(GoldGained(), 127);
  scene->popupLose->GetComponentInChildren<GoldOffer>()->ButtonVideoAds();
  StepSeconds(4);
  // The rounded sum is doubled: twice 127 is 254.
  EXPECT_EQ(GoldGained(), 254);
}

TEST_F(BattleSceneTest, AMatchPausesOnlyOnceStartedAndGoesOnMeanwhile) {
  Begin(Mode::pvp);
  // Until the match has started the button opens nothing. Afterwards the popup opens, but the
  // clock stays at 1, since the opponent plays on.
  scene->Pause(MainScene::PauseCause::Button);
  EXPECT_FALSE(scene->popupPause->IsActiveSelf());
  Online().match.started.Raise();
  scene->Pause(MainScene::PauseCause::Button);
  EXPECT_TRUE(scene->popupPause->IsActiveSelf());
  EXPECT_EQ(Time::Scale(), 1);
  scene->popupPause->GetComponent<PopupPause>()->BackListLevel();
  // Leaving the match must give exactly one player_out message.
  EXPECT_EQ(Take("player_out", {}).size(), 1u);
}

// A relayed score is the server's word: the largest one that fits still draws the opponent in the lead,
// and one below zero is dropped.
TEST_F(BattleSceneTest, TheScoreBarDrawsTheLeaderWhateverTheRelayedScores) {
  // Makes 500 the player's own code, so a relayed score with any other code, such as 77, is the
  // opponent's.
  CachePvp::SetCode("500");
  Begin(Mode::pvp, "PVPLevel");
  Online().match.started.Raise();
  const Ref<Object> bar = Scenes::FindByName("MatchHud")->Find("pvp/Bar");
  const Ref<Image> own = bar->Find("Own")->GetComponent<Image>();
  const Ref<Image> opposing = bar->Find("Opponent")->GetComponent<Image>();
  // Scores are passed as text, so that the largest and smallest numbers go into the JSON exactly
  // as they are written here.
  const auto relay = [this](std::string_view code, std::string_view score, std::string_view bonus) {
    NetManager::Receive(
        "score", ParseJson(fmt::format(R"({{"code":"{}","score":{},"scoreBonus":{},"datas":"3"}})", code,
                                       score, bonus))
                     .value());
    Step();
  };
  relay("500", "120", "6");
  // Score and bonus add up to 4294967294, more than 32 bits with a sign can hold. A sum that
  // wrapped round would be -2, and would draw the opponent behind the player's 126.
  relay("77", "2147483647", "2147483647");
  EXPECT_EQ(own->Width(), 344);
  EXPECT_EQ(opposing->Width(), 544);
  relay("77", "-2147483648", "0");
  // A negative bonus drops the message as well, although its score of 5 is valid. Had it been
  // taken, the opponent would stand below 126 and the bar would no longer be 544 wide.
  relay("77", "5", "-9");
  EXPECT_EQ(opposing->Width(), 544);
  // With the same score on both sides neither leads, so the two bars must be equally wide.
  relay("500", "2147483647", "2147483647");
  EXPECT_EQ(own->Width(), 337);
  EXPECT_EQ(opposing->Width(), 337);
}

TEST_F(BattleSceneTest, TheClocksEndAnEventLevelAndAClanWarFight) {
  for (const auto [mode, seconds] : {std::pair{Mode::Events, 302}, {Mode::ClanWarBoss, 301}}) {
    Restart();
    Begin(mode);
    // Looks 1.5 seconds before the clock's end and half a second after it: at 300.5 and 302.5
    // seconds for an event level.
    StepSeconds(seconds - 1.5f);
    EXPECT_FALSE(scene->gameFinished);
    StepSeconds(2);
    EXPECT_TRUE(scene->gameFinished);
  }
}

// The player reads the time left on the labels: whole seconds in an event level, red for the last nine, and
// minutes and seconds in a clan-war fight.
TEST_F(BattleSceneTest, TheClocksShowTheTimeLeft) {
  Begin(Mode::Events);
  const Ref<Label> events = Widget<Label>("lTimeEvents");
  EXPECT_EQ(events->Text(), "302 s");
  const Color before = events->color;
  // 302 less 292.5 leaves 9.5, which is shown as 10, so a part of a second counts as a whole one.
  // A second later 8.5 reads as 9 and turns red. The last nine seconds go past the end, where the
  // label stops at 0.
  StepSeconds(292.5f);
  EXPECT_EQ(events->Text(), "10 s");
  EXPECT_EQ(events->color, before);
  StepSeconds(1);
  EXPECT_EQ(events->Text(), "9 s");
  EXPECT_EQ(events->color, (Color{1, 0, 0, 1}));
  StepSeconds(9);
  EXPECT_EQ(events->Text(), "0 s");

  Restart();
  Begin(Mode::ClanWarBoss);
  EXPECT_EQ(Widget<Label>("lTimeClanWar")->Text(), "05:00");
}

// The rotate event's counter shows the medal of the event's kind; a kind of no medal only sets the count.
TEST_F(BattleSceneTest, TheRotateEventCounterShowsTheMedalOfItsKind) {
  using Kind = GameContext::RotateEventEnum;
  Begin(Mode::Campaign);
  const Ref<Image> medal = Widget<Image>("sBGItemEventRotate");
  const Ref<Label> count = Widget<Label>("lNumEventRotateResources");
  // The order matters: NotInEvent comes after Wing and has no medal of its own, so it must leave
  // the wing's in place.
  for (const auto& [kind, sprite] :
       {std::pair{Kind::Aircraft, "RE_medal_A_0"}, std::pair{Kind::Wing, "RE_medal_W_0"},
        std::pair{Kind::NotInEvent, "RE_medal_W_0"}, std::pair{Kind::Drone, "RE_medal_D_0"}}) {
    // Set before each kind, so that the 0 cannot be left over from the row above.
    count->SetText("7");
    hud->SetUiAddItemEventRotate(kind);
    EXPECT_EQ(medal->Sprite(), sprite) << EnumName(kind);
    EXPECT_EQ(count->Text(), "0") << EnumName(kind);
  }
}

TEST_F(BattleSceneTest, BossAssaultKeepsTheBossListInStepWithTheWave) {
  struct Case {
    // hitPoints is what the enemy of the saved wave had left, and bosses is the list expected
    // after the loss.
    int wave, hitPoints, waveAfter;
    std::vector<int> bosses;
  };
  // The waves run on between the bosses. Wave 10 is the second boss's: with 0 left it is beaten
  // and the run moves to wave 11, with 5000 left that figure goes into the list. Wave 7 lies past
  // the first boss and before the second, so its 40 belong to no boss and the other two stay full.
  for (const Case& test :
       {Case{10, 0, 11, {0, 0, 9000}}, {10, 5000, 10, {0, 5000, 9000}}, {7, 40, 7, {0, 8000, 9000}}}) {
    Restart();
    HaskCacheGame::SetDataBossAssault(
        DataBossAssault{{{0, 7000, 7000}, {1, 8000, 8000}, {2, 9000, 9000}}}.ToString());
    HaskCacheGame::SetCurrentWaveBossAssault(test.wave);
    HaskCacheGame::SetCurrentHPBossAssault(test.hitPoints);
    Begin(Mode::BossAssault);
    scene->SetupStateFinishGame(GameStateType::GameOver);

    std::vector<int> bosses;
    // Reads the list back from the save, which is what the next run starts from.
    const DataBossAssault run = DataBossAssault::CreateFromData(HaskCacheGame::GetDataBossAssault());
    for (const MiniDataBossAssault& boss : run.miniDataBossAssaults)
      bosses.push_back(boss.currentHp);
    EXPECT_EQ(bosses, test.bosses);
    EXPECT_EQ(HaskCacheGame::GetCurrentWaveBossAssault(), test.waveAfter);
  }
}

TEST_F(BattleSceneTest, ReplaysCostGoldAndLossesBringPowerUps) {
  // The figures fit a tenth off for each start past thirty: 31 starts give 0.9 and 35 give 0.5.
  // Sixty would come out below zero, and the 0.1 expected there is the floor.
  for (const auto [starts, rate] : {std::pair{31, 0.9f}, {35, 0.5f}, {60, 0.1f}}) {
    HaskCacheGame::SetTimePlayLevel(1, "Normal", starts);
    Begin(Mode::Campaign);
    EXPECT_FLOAT_EQ(scene->rateDropByTimePlayLevel, rate);
  }
  for (const auto [losses, limit] : {std::pair{0, 2}, {2, 3}, {3, 4}, {6, 5}}) {
    CacheGame::SetNumLoseInOneLevel(1, "Normal", losses);
    // Asked for without a new Begin, so the limit has to follow the saved losses at once.
    EXPECT_EQ(DataChangeUI::Instance()->GetNumItemPowerMax(), limit);
  }
}

TEST_F(BattleSceneTest, TheClanWarBarCyclesThroughThreeColoursAndEndsBare) {
  Begin(Mode::ClanWarBoss);
  std::vector<Color> tops;
  // Four layers are shown twice to prove that the colour follows the number of layers and not the
  // number of calls. One layer is three fewer than four, so after a cycle of three colours it
  // wears the same one.
  for (const int layers : {4, 4, 3, 2, 1}) {
    PanelBossHealbar::Instance()->ChangeBossHealbarClanWar(50, 100, layers, 40);
    tops.push_back(Widget<Image>("bgHealbar_FilledClanWar")->color);
  }
  EXPECT_EQ(tops[0], tops[1]);
  EXPECT_NE(tops[1], tops[2]);
  EXPECT_EQ(tops[0], tops[4]);
  // Health below zero with no layer left must leave the bar empty, not filled backwards, and the
  // bar beneath it clear.
  PanelBossHealbar::Instance()->ChangeBossHealbarClanWar(-5, 100, 0, 0);
  EXPECT_EQ(Widget<Image>("bgHealbar_FilledClanWarTemp")->color, kClear);
  EXPECT_EQ(Widget<Image>("bgHealbar_FilledClanWar")->FillAmount(), 0);
}

// The server's figures that the clan-war bar is first drawn with reach the debug log, as its errors.
TEST_F(BattleSceneTest, TheClanWarBarWritesTheFiguresThatItIsShownWithToTheDebugLog) {
  Begin(Mode::ClanWarBoss);
  struct Case {
    int64_t current, layer;
    int number;
    std::vector<std::string> lines;
  };
  // The second row has figures past the range of 32 bits, which a narrower number on the way to
  // the log would change. Its count of 0 also leaves out the third line, the one with the equals
  // signs.
  const Case cases[] = {
      {30,
       100,
       2,
       {"currHPBoss : 30 ------------------------ maxHPBoss : 100", "------------------2",
        "=====================2"}},
      {7'000'000'000,
       9'000'000'000,
       0,
       {"currHPBoss : 7000000000 ------------------------ maxHPBoss : 9000000000", "------------------0"}},
  };
  for (const Case& shown : cases) {
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    PanelBossHealbar::Instance()->ShowBossHealbarClanWar(shown.current, shown.layer, shown.number, 50);
    Log::SetObserver(nullptr);
    EXPECT_EQ(errors, shown.lines);
  }
}

TEST_F(BattleSceneTest, BackupShipsAreListedByLevel) {
  // Ship 3 comes first with the highest level, 7. Ships 2 and 6 share level 5 and keep the order
  // of their numbers, and the remaining candidates follow in theirs.
  for (const auto [ship, level] : {std::pair{2, 5}, {3, 7}, {6, 5}})
    CacheGame::SetSpaceShipLevel(ship, level);
  std::vector<int> ships;
  for (const AircraftTypeEnum type : PopupCallingBackup::Candidates())
    ships.push_back(ToInt(type));
  EXPECT_THAT(ships, ElementsAre(3, 2, 6, 7, 8, 9, 10, 11, 12));
}

// A backup slot is greyed by a mask only once its ship has no call left today; a locked ship shows its lock
// on the dark background, and no count.
TEST_F(BattleSceneTest, ABackupSlotIsMaskedOnlyWhenItsShipHasNoCallLeft) {
  Begin(Mode::Campaign);
  const AircraftTypeEnum ship = AircraftTypeEnum::SkyWraith;
  // Each mark has its own rule: the mask follows the use today, the count of calls follows the
  // unlocking, and the bright background needs both an unlocked ship and a call left.
  const struct {
    bool isUnlocked;
    int usedToday;
    std::string_view background;
    bool masked;
    bool counted;
  } cases[] = {
      {true, 0, "hangar_item_BG", false, true},
      {true, 1, "hangar_item_BG_off", true, true},
      {false, 0, "hangar_item_BG_off", false, false},
      {false, 1, "hangar_item_BG_off", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("unlocked {}, used {}", c.isUnlocked, c.usedToday));
    CacheGame::SetSpaceShipIsUnlocked(ship, c.isUnlocked ? 1 : 0);
    SornCacheGame::SetAircraftUsedTimePerDay(ship, c.usedToday);
    const Ref<Object> slot = Instantiate(Template::Named("battle/popups/backup_slot"));
    slot->GetComponent<ElementCallingBackup>()->CreateItem(ship);
    EXPECT_EQ(slot->FindDescendant("sBG")->GetComponent<Image>()->Sprite(), c.background);
    EXPECT_EQ(slot->FindDescendant("sBGMask")->IsActiveSelf(), c.masked);
    EXPECT_EQ(slot->FindDescendant("sLock")->IsActiveSelf(), !c.isUnlocked);
    EXPECT_EQ(slot->FindDescendant("lRemainTimes")->IsActiveSelf(), c.counted);
  }
}

// A slot that goes hands its ship's aura back to the pool rather than taking it along.
TEST_F(BattleSceneTest, ABackupSlotHandsItsAuraBackAsItGoes) {
  Begin(Mode::Campaign);
  const AircraftTypeEnum ship = AircraftTypeEnum::SkyWraith;
  CacheGame::SetSpaceShipIsUnlocked(ship, 1);
  // A rank above X gives the slot an aura, without which there would be nothing to hand back.
  CacheGame::SetSpaceShipRank(ship, Rank::X2);
  const Ref<Object> slot = Instantiate(Template::Named("battle/popups/backup_slot"));
  slot->GetComponent<ElementCallingBackup>()->CreateItem(ship);
  const std::vector<Ref<Object>> auras = Pool::Named("AircraftRankFX").Spawned();
  // Stops the test unless there is exactly one aura, because the first entry is read below.
  ASSERT_EQ(auras.size(), 1u);
  slot->Destroy();
  Step();
  ASSERT_TRUE(auras[0]);
  EXPECT_FALSE(Pool::Named("AircraftRankFX").IsSpawned(auras[0]));
}

TEST_F(BattleSceneTest, TheTrialNoticeLendsTheWingmanToTheRightSlot) {
  Begin(Mode::Campaign);
  // No position is given, so the confirmation has to settle on the right slot by itself.
  PopupManagerOrlen::ShowNoticeInTrialWingmanPopup(WingmanTypeEnum::Lazer, WingmanPosType::None);
  CallPopup(PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_NOTICE_IN_TRIAL), "OnClickBtnConfirm");
  EXPECT_EQ(CacheGame::GetWingManUserTry(), ToInt(WingmanTypeEnum::Lazer));
  EXPECT_EQ(GameContext::typeTryWingman, GameContext::TypeTryWingman::Right);
  EXPECT_TRUE(IsMode(Mode::TryPlane));
}

// Each stop of the game's clock is traced once, whether a loss stops it or a popup holds it at 0.
TEST_F(BattleSceneTest, EveryStopOfTheClockIsTracedOnce) {
  const struct {
    std::string_view what;
    Mode mode;
    std::string_view scene;
    std::function<void(MainScene&)> stop;
  } cases[] = {
      {"loss", Mode::Campaign, "DeadlyLevel",
       [](MainScene& main) { main.SetupStateFinishGame(GameStateType::GameOver); }},
      {"endless talents", Mode::EndLess, "Endless",
       [](MainScene&) { Scenes::FindByName("UI Root")->FindDescendant("Talents")->SetActive(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Begin(c.mode, c.scene);
    StepSeconds(3);
    int traces = 0;
    Log::SetObserver([&](Log::Level, std::string_view line) {
      // Lines of any level are compared whole, and a second trace of the same stop would make the
      // count 2.
      traces += line == "<color=#ff33cc>Change timeScale = 0</color>";
    });
    c.stop(*scene);
    StepSeconds(2);
    Log::SetObserver(nullptr);
    // Shows that the clock really stands still, so that the single trace belongs to a stop that
    // has lasted.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(traces, 1);
  }
}

// The pause traces the clock that it stops, and the trial key Space lists the endless mode's kills.
TEST_F(BattleSceneTest, ThePauseAndTheKillsKeyWriteTheirLines) {
  Begin(Mode::Campaign);
  // The ship has flown in, and may stop.
  StepSeconds(3);
  // Four kills of one kind and a total of nine are stored apart, so the list must show the stored
  // total: a sum over the kinds would come to 4.
  HaskCacheGame::SetNumberKill(HaskCacheGame::EnemyEnum::Red_bee, 4);
  HaskCacheGame::SetNumberEnemyKilled(9);
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    // Both kinds of expected line pass this filter, and other output of the frame is kept out of
    // the exact count.
    if (line.find("==") != line.npos || line.find("timeScale") != line.npos) lines.emplace_back(line);
  });
  InputFeed::TrialKeyDown("Space");
  Step();
  InputFeed::TrialKeyUp("Space");
  scene->Pause(MainScene::PauseCause::Button);
  Log::SetObserver(nullptr);
  // Eighteen kinds take the places 0 to 17, the total comes at 18 and the pause's trace at 19. The
  // size is asserted first because fixed places are read below.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "None===============0");
  EXPECT_EQ(lines[1], "Red_bee===============4");
  EXPECT_EQ(lines[17], "Boss_world_8===============0");
  EXPECT_EQ(lines[18], "NumberKill=======================9");
  EXPECT_EQ(lines[19], "<color=#ff33cc>Change timeScale = 0</color>");
}

// A back press while a purchase waits is the purchase's: that frame neither pauses nor reads a trial key.
TEST_F(BattleSceneTest, ABackPressWhileAPurchaseWaitsReadsNoTrialKey) {
  Begin(Mode::Campaign);
  StepSeconds(3);
  int kills = 0;
  Log::SetObserver([&](Log::Level, std::string_view line) { kills += line.starts_with("NumberKill"); });
  // The second pass sends the same keys without a purchase and must list the kills and pause. That
  // shows the silence of the first pass to be the purchase's doing. It has to come last, as it
  // leaves the game paused.
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits);
    kills = 0;
    if (waits) PopupsByName::Show(NamedPopups::LoadingPurchase);
    InputFeed::BackDown();
    // Both keys go down before the same step, so that one frame has to choose between them.
    InputFeed::TrialKeyDown("Space");
    Step();
    InputFeed::TrialKeyUp("Space");
    InputFeed::BackUp();
    if (waits) PopupsByName::Hide(NamedPopups::LoadingPurchase);
    StepSeconds(0.25f);
    EXPECT_EQ(kills, waits ? 0 : 1);
    EXPECT_EQ(scene->popupPause->IsActiveSelf(), !waits);
  }
  Log::SetObserver(nullptr);
}

// A wingman's trial and the tutorial guide's farewell leave without the click of the other ways out.
TEST_F(BattleSceneTest, OnlySomeButtonsThatLeaveTheBattleClick) {
  const auto trialNotice = [] { return PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_NOTICE_IN_TRIAL); };
  const auto tutorialEnd = [] { return Instantiate(Template::Named("battle/popups/tutorial_finish")); };
  const struct {
    std::string_view what;
    std::function<Ref<Object>()> open;
    std::string_view button;
    int clicks;
  } cases[] = {
      {"ship trial",
       [&] {
         PopupManagerOrlen::ShowNoticeInTrialAircraftPopup(AircraftTypeEnum::BataFD);
         return trialNotice();
       },
       "OnClickBtnConfirm", 1},
      {"wingman trial",
       [&] {
         PopupManagerOrlen::ShowNoticeInTrialWingmanPopup(WingmanTypeEnum::Lazer,
                                                          WingmanPosType::LeftWingman);
         return trialNotice();
       },
       "OnClickBtnConfirm", 0},
      {"wing trial",
       [&] {
         PopupManagerOrlen::ShowNoticeInTrialWingPopup(WingTypeEnum::WingOfJustice);
         return trialNotice();
       },
       "OnClickBtnConfirm", 1},
      {"tutorial guide", tutorialEnd, "ConfirmNPC", 0},
      {"tutorial ship", tutorialEnd, "ConfirmPlane", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The button leaves the battle, so each case needs a new one.
    Begin(Mode::Campaign);
    // The count goes on from case to case, so the clicks are taken as a difference.
    const int before = Audio::TimesStarted("click");
    CallPopup(c.open(), c.button);
    EXPECT_EQ(Audio::TimesStarted("click") - before, c.clicks);
  }
}

TEST_F(BattleSceneTest, TheServersStopOrALostConnectionEndsAClanWarLevel) {
  const struct {
    Mode mode;
    int status;  // of a hit's answer; -1 is a lost connection, -2 one made again
    std::string_view scene;
  } cases[] = {
      {Mode::ClanWarBoss, SCClanWarTakeDamage::BOSS_DIED, "ClanWarEndGame"},
      {Mode::ClanWarBoss, SCClanWarTakeDamage::TIMEOUT, "ClanWarEndGame"},
      {Mode::ClanWarBoss, -1, "ClanWarEndGame"},
      {Mode::ClanWarCollection, -1, "Home"},
      {Mode::Campaign, -1, "DeadlyLevel"},
      {Mode::ClanWarBoss, SCClanWarTakeDamage::SEASON_ENDED, "DeadlyLevel"},
      {Mode::ClanWarBoss, SCMessage::SUCCESS, "DeadlyLevel"},
      // The connection that comes back tells of no loss, and ends nothing.
      {Mode::ClanWarBoss, -2, "DeadlyLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Begin(c.mode);
    Spawn("MainSceneVellqo: {}");
    // Set beforehand so that an end of the level can be seen to clear it. The rows that stay in
    // the level do not look at it.
    Online::Picks().winCollection = true;
    if (c.status < 0) {
      // The same event is raised for a loss and for a return; a peer that is there again makes the
      // difference. The negative numbers steer the test and are not sent.
      if (c.status == -2) NetManager::Instance().UseTestPeer();
      Online().account.session.connectionChanged.Raise();
    } else {
      NetManager::Receive("clan_war_take_damage",
                          ParseJson(fmt::format(R"({{"status":{}}})", c.status)).value());
    }
    // Long enough for the way to the end scene, and for the rows that should stay it shows that
    // nothing comes late.
    StepSeconds(8);
    EXPECT_EQ(Scenes::Current(), c.scene);
    if (c.scene != "DeadlyLevel") EXPECT_FALSE(Online::Picks().winCollection);
  }
}

// The server's stop that comes while the player has paused ends the fight all the same, as its clock does:
// the fight went on behind the pause, with hits that the server no longer counts.
TEST_F(BattleSceneTest, TheServersStopEndsAClanWarFightThatIsPaused) {
  Begin(Mode::ClanWarBoss);
  Spawn("MainSceneVellqo: {}");
  Online::Picks().winCollection = true;
  // Sets the flag of a pause directly, without opening the popup.
  MainScene::Instance()->gameStopping = true;
  NetManager::Receive("clan_war_take_damage",
                      ParseJson(fmt::format(R"({{"status":{}}})", SCClanWarTakeDamage::PHASE_END)).value());
  // No step lies between the message and this check, so the fight must end while the message is
  // being received and cannot wait for the paused game to go on.
  EXPECT_TRUE(MainScene::Instance()->gameFinished);
  StepSeconds(8);
  EXPECT_EQ(Scenes::Current(), "ClanWarEndGame");
  EXPECT_FALSE(Online::Picks().winCollection);
}

// A connection made again and lost again in the second before the level leaves tells of the loss once.
TEST_F(BattleSceneTest, AClanWarLevelTellsOfItsLostConnectionOnceAsItLeaves) {
  for (const Mode mode : {Mode::ClanWarBoss, Mode::ClanWarCollection}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Begin(mode);
    Spawn("MainSceneVellqo: {}");
    // The loss is raised at 0 and again at half a second, and the toasts are read at 0.95, just
    // before the level leaves.
    Online().account.session.connectionChanged.Raise();
    StepSeconds(0.5f);
    Online().account.session.connectionChanged.Raise();
    StepSeconds(0.45f);
    const std::string shown = support::ToastsOnScreen(), lost = Localize("notifi_pvp_disconnect_server");
    // The text must be there at least once, or the position computed in the next check would mean
    // nothing.
    ASSERT_NE(shown.find(lost), std::string::npos) << shown;
    // Searches again from behind the first match, so a second notice with the same text would be
    // found.
    EXPECT_EQ(shown.find(lost, shown.find(lost) + lost.size()), std::string::npos) << shown;
    StepSeconds(8);
    EXPECT_EQ(Scenes::Current(), mode == Mode::ClanWarBoss ? "ClanWarEndGame" : "Home");
  }
}

}  // namespace
}  // namespace korvane
