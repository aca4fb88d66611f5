#include <gmock/gmock.h>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/notification_text.h"
#include "core/back_key.h"
#include "core/popups_by_name.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "online/protocol/sync_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class BonusListener : public Component, public OpensWith<bool> {
 public:
  void OpenWith(const bool& bonus) override { gotBonusWhileActive = bonus && IsActiveAndEnabled(); }

  bool gotBonusWhileActive = false;
};

class PopupRegistriesTest : public support::EngineTest {
 protected:
  static constexpr PopupKey kBonus = PopupManager::POPUP_BONUS_REWARD;

  PopupRegistriesTest() { LoadScene("Menu"); }

  static std::string Toasts() {
    std::string texts;
    for (const auto& toast : Scenes::FindAllByType<NotificationText>()) {
      texts += toast->object->GetComponentInChildren<Label>()->PlainText();
    }
    return texts;
  }

  static Ref<Label> BannerText() {
    return PopupManager::Find(PopupManager::POPUP_TEXT_RUNNING)->GetComponentInChildren<Label>();
  }

  static void ArriveAtAMenu() { PopupManager::Instance()->OnSceneLoaded("Home"); }
};

TEST_F(PopupRegistriesTest, AHiddenPopupOutlivesItsSceneAndAShownOneDoesNot) {
  const Ref<BonusListener> listener = PopupManager::Show(kBonus)->AddComponent<BonusListener>();
  PopupManager::HideBonusRewardPopup();
  LoadScene("Menu");
  EXPECT_FALSE(PopupManager::IsBonusRewardPopupActive());

  PopupManager::ShowBonusRewardPopup(true);
  EXPECT_TRUE(listener->gotBonusWhileActive);
  EXPECT_EQ(listener->object->Parent()->name, "UI Root");
  EXPECT_NEAR(listener->object->Scale().x, 0.01f, 1e-6);

  LoadScene("Menu");
  EXPECT_FALSE(listener);
  EXPECT_FALSE(PopupManager::IsBonusRewardPopupActive());
  EXPECT_TRUE(PopupManager::Show(kBonus)->IsActiveInScene());
}

// The layers below name a popup with the types of its Show; the registry that keeps it hands them over.
TEST_F(PopupRegistriesTest, APopupOpenedByItsNameFromBelowGetsItsData) {
  static constexpr NamedPopup<PopupRegistry::Run, bool> kBonusFromBelow{"bonus_reward"};
  const Ref<BonusListener> listener = PopupManager::Show(kBonus)->AddComponent<BonusListener>();
  PopupManager::HideBonusRewardPopup();
  EXPECT_FALSE(PopupsByName::IsActive(kBonusFromBelow));

  PopupsByName::Show(kBonusFromBelow, true);
  EXPECT_TRUE(listener->gotBonusWhileActive);
  EXPECT_TRUE(PopupsByName::IsActive(kBonusFromBelow));
  PopupsByName::Hide(kBonusFromBelow);
  EXPECT_FALSE(PopupManager::IsBonusRewardPopupActive());
}

TEST_F(PopupRegistriesTest, TheFirstShowOnlyPreparesTheShop) {
  PopupManagerOrlen::ShowShopPopup();
  EXPECT_FALSE(PopupManagerOrlen::IsActiveShopPopup());
  PopupManagerOrlen::ShowShopPopup();
  EXPECT_TRUE(PopupManagerOrlen::IsActiveShopPopup());
  PopupManagerOrlen::StepBackInShop();
  EXPECT_FALSE(PopupManagerOrlen::IsActiveShopPopup());
  EXPECT_TRUE(PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_SHOP)->IsActiveInScene());
}

TEST_F(PopupRegistriesTest, ThePopupOpenedLastIsInFrontWhicheverRegistryHoldsIt) {
  const Ref<Object> bonus = PopupManager::Show(kBonus);
  const Ref<Object> giftCode = PopupManagerOrlen::Show(PopupManagerOrlen::POPUP_GIFTCODE);
  const auto isInFront = [this](Ref<Object> popup) {
    Step();
    return PointerRouter::TargetAt({0, 0})->IsAtOrBelow(*popup);
  };
  EXPECT_TRUE(isInFront(giftCode));

  for (bool lifted : {true, false}) {
    if (lifted) PopupManagerOrlen::ChangeDepth(PopupManagerOrlen::POPUP_GIFTCODE);
    PopupManager::HideBonusRewardPopup();
    PopupManager::Show(kBonus);
    EXPECT_TRUE(isInFront(lifted ? giftCode : bonus));
    PopupManagerOrlen::HideGiftCodePopup();
    PopupManagerOrlen::ShowGiftCodePopup();
  }
}

// A report tells which popup was lifted over the others, and how far.
TEST_F(PopupRegistriesTest, ALiftTellsTheDebugLogThePopupAndItsDepth) {
  const Ref<Object> giftCode = PopupManagerOrlen::Show(PopupManagerOrlen::POPUP_GIFTCODE);
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug && line.starts_with("ChangeDepthLayer")) lines.emplace_back(line);
  });
  PopupManagerOrlen::ChangeDepth(PopupManagerOrlen::POPUP_GIFTCODE);
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"ChangeDepthLayer: " + giftCode->name + "5000"});
}

// This scene's folders hold no such templates: a key without one is a fault of the content, and opens
// nothing.
TEST_F(PopupRegistriesTest, AKeyWithoutItsTemplateIsAFaultAndOpensNothing) {
  PopupManager::ShowMailPopup();
  EXPECT_FALSE(PopupManager::IsMailPopupActive());
  PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gem);
  EXPECT_EQ(Toasts(), "");
  const std::string faults = TakeFaults();
  EXPECT_THAT(faults, testing::HasSubstr("there is no popup template"));
  EXPECT_THAT(faults, testing::HasSubstr("/mail"));
}

TEST_F(PopupRegistriesTest, EachRegistryDropsAToastThatComesTooSoonEvenWhilePaused) {
  Time::SetScale(0);
  for (const char* text : {"a", "b", "c"}) {
    PopupManagerOrlen::ShowTextNotifiToast(text, true);
    StepSeconds(0.25f);
  }
  PopupManager::ShowToast("d");
  PopupManager::ShowToast("e");
  EXPECT_EQ(Toasts(), "acd");

  Tweens::KillAll();
  LoadScene("Menu");
  StepSeconds(0.4f);
  PopupManager::ShowToast("f");
  EXPECT_EQ(Toasts(), "f");
  StepSeconds(1.4f);
  EXPECT_EQ(Toasts(), "");
}

// A toast says its line in the language of the moment that it came: one standing as the player picks another
// language goes with it, where it went on in the language left, under screens that now read in the other.
TEST_F(PopupRegistriesTest, ToastsGoWhenTheLanguageChanges) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize("store_page_unavailable"), false);
  StepSeconds(0.4f);
  PopupManager::ShowToast(Localize("success"));
  Step();
  ASSERT_EQ(Toasts(), Localize("store_page_unavailable") + Localize("success"));
  ASSERT_TRUE(Localization::SetLanguage("Spanish"));
  Step();
  EXPECT_EQ(Toasts(), "");
  StepSeconds(0.4f);
  PopupManager::ShowToast(Localize("success"));
  Step();
  EXPECT_EQ(Toasts(), Localize("success"));
  // Asked for in English, it would come after the player picked Spanish.
  StepSeconds(2 * PopupManagerOrlen::kToastSeconds);
  ASSERT_TRUE(Localization::SetLanguage("English"));
  PopupManagerOrlen::ShowTextNotifiToast(Localize("store_page_unavailable"), false);
  ASSERT_TRUE(Localization::SetLanguage("Spanish"));
  StepSeconds(PopupManagerOrlen::kToastDelay + 0.2f);
  EXPECT_EQ(Toasts(), "");
  Localization::SetLanguage("English");
}

// Our own words read as ours in either toast, their markup counting and the wording check reading them; the
// server's words in a refusal show as they come. The shared toast took all that it was given for the
// server's, so that no check read its texts of our own.
TEST_F(PopupRegistriesTest, MarkupCountsInOurToastsButNotInTheServersWords) {
  PopupManagerOrlen::ShowTextNotifiToast("[FFFF00FF]own[-] ", false);
  StepSeconds(0.2f);
  PopupManager::ShowToast("[FF0000]shared[-] ");
  StepSeconds(0.4f);
  ShowFailure({.kind = ActionFailure::Kind::Refused, .status = 1, .message = "[FF0000]foreign"});
  EXPECT_EQ(Toasts(), "own shared [FF0000]foreign");
  for (const auto& toast : Scenes::FindAllByType<NotificationText>()) {
    const std::string text = toast->object->GetComponentInChildren<Label>()->Text();
    EXPECT_EQ(OwnText(text) == StripMarkup(text), !Contains(text, "foreign")) << text;
  }
}

TEST_F(PopupRegistriesTest, TheRunningTextAppendsResumesAndStartsAfresh) {
  PopupManager::ShowTextRunningPopup("Red", 360, 0, "");
  StepSeconds(1);
  PopupManager::ShowTextRunningPopup("alert", 360, 0, "");
  StepSeconds(1);
  const float x = BannerText()->object->LocalPosition().x;

  LoadScene("Menu");
  EXPECT_FALSE(PopupManager::IsTextRunningPopupActive());
  ArriveAtAMenu();
  EXPECT_EQ(BannerText()->Text(), "Red alert");
  EXPECT_NEAR(BannerText()->object->LocalPosition().x, x, 5);
  StepSeconds(2.6f);
  ArriveAtAMenu();
  EXPECT_FALSE(PopupManager::IsTextRunningPopupActive());

  StepSeconds(10);
  PopupManager::ShowTextRunningPopup("Next", 360, 0, "");
  StepSeconds(1.9f);
  EXPECT_EQ(BannerText()->Text(), "Next");
}

// Each text that joins a running banner counts all the time that the banner has run, not only the time since
// the text before: "Red alert now" runs 6.5 s from the first word, however many texts it took.
TEST_F(PopupRegistriesTest, TheRunningTextRunsHalfASecondACharacterFromItsFirstText) {
  PopupManager::ShowTextRunningPopup("Red", 360, 0, "");
  StepSeconds(1);
  PopupManager::ShowTextRunningPopup("alert", 360, 0, "");
  StepSeconds(1);
  PopupManager::ShowTextRunningPopup("now", 360, 0, "");
  StepSeconds(4.3f);
  EXPECT_EQ(BannerText()->Text(), "Red alert now");
  StepSeconds(0.4f);
  EXPECT_FALSE(PopupManager::IsTextRunningPopupActive());
}

TEST_F(PopupRegistriesTest, NewPlayerInfoReloadsTheCampaignBoardsButNotTheClanWars) {
  PopupManager::Throttle(Leaderboard::Local).Stamp();
  PopupManager::Throttle(Leaderboard::LocalClanWar).Stamp();
  Online().account.session.playerUpdated.Raise(SCUpdatePlayer{});
  EXPECT_TRUE(PopupManager::Throttle(Leaderboard::Local).canLoad);
  EXPECT_FALSE(PopupManager::Throttle(Leaderboard::LocalClanWar).canLoad);
}

TEST_F(PopupRegistriesTest, OnePressIsOneStepWhicheverChainRunsFirst) {
  for (bool sceneFirst : {true, false}) {
    BackKey sceneKey, popupKey;
    bool isOpen = true;
    int exits = 0;
    const auto scene = [&] {
      if (sceneKey.Accept())
        sceneKey.Walk({{[&] { return isOpen; }}, {BackKey::Otherwise, [&] { ++exits; }}});
    };
    const Subscription chains = EveryFrame(kNoOwner, [&] {
      if (sceneFirst) scene();
      if (isOpen && popupKey.Accept()) popupKey.Walk({{BackKey::Otherwise, [&] { isOpen = false; }}});
      if (!sceneFirst) scene();
    });
    InputFeed::BackDown();
    StepSeconds(0.3f);
    EXPECT_FALSE(isOpen);
    EXPECT_EQ(exits, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(exits, 1);
    InputFeed::BackUp();
    StepSeconds(0.5f);
    Subscription(chains).Cancel();
  }
}

}  // namespace
}  // namespace korvane
