/*
 * Opens, hides and readies a scene's popups by key, with a table of rules for those that need more
 * than switching an object on and off. Show builds a popup on first use and keeps it in
 * popupsDictionary, so later calls find the same object and Hide only closes it. The typed Show
 * methods open a popup through Show and then hand their arguments to the object it returned.
 * OnStarted prepares what the scene needs from the beginning, and a callback given to LevelManager
 * readies the popups of a level. Toasts go a separate way, gated by one flag.
 */
#include "app/popups/popup_manager_orlen.h"

#include "app/popups/popup_manager.h"
#include "app/widgets/change_depth_layer.h"
#include "app/widgets/notification_text.h"
#include "app/widgets/show_receive_items_fx.h"
#include "core/game_context.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/remote/config_loader_init.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "game/fight/level_manager.h"
#include "kit/delay.h"

namespace korvane {
namespace {

using Registry = PopupManagerOrlen;

// The constant exists for its initializer, which registers these four operations during static
// initialization, before any scene runs. Each lambda turns the plain name into a key, so callers
// that know only a name reach the same rules as callers of the class.
const bool opensByName = PopupsByName::FillWith(
    PopupsByName::Of::Scene, {.show = [](std::string_view name) { return Registry::Show({name}); },
                              .hide = [](std::string_view name) { Registry::Hide({name}); },
                              .isActive = [](std::string_view name) { return Registry::IsActive({name}); },
                              .prepare = [](std::string_view name) { Registry::Prepare({name}); }});

struct StartingPopup {
  std::string_view scene;
  PopupKey key;
  // Inclusive lower bound on the player's highest level, checked in OnStarted. The default of 0
  // leaves a popup ungated for a new player.
  int fromLevel = 0;
};

// Each due row gets its first Show as the scene starts. The panels therefore appear at once, while
// the shop and the quests are only built and stay unseen until they are shown again.
constexpr StartingPopup kStartingPopups[] = {
    {SceneNames::kHome, Registry::PANEL_COIN_GEM_TOP},
    {SceneNames::kHome, Registry::PANEL_BTN_PACK_TOP, 3},
    {SceneNames::kHome, Registry::PANEL_BTN_VIDEO_TOP, 3},
    {SceneNames::kHome, Registry::POPUP_SHOP},
    {SceneNames::kHome, Registry::POPUP_QA},
    {SceneNames::kMap, Registry::PANEL_COIN_GEM_TOP},
    {SceneNames::kMap, Registry::PANEL_BTN_VIDEO_TOP},
    {SceneNames::kMap, Registry::PANEL_BTN_PACK_TOP, 4},
    {SceneNames::kMap, Registry::POPUP_SHOP},
    {SceneNames::kBossAssaultEndGame, Registry::PANEL_COIN_GEM_TOP},
    {SceneNames::kBossAssaultEndGame, Registry::POPUP_SHOP},
    {SceneNames::kModeExtraEndGame, Registry::PANEL_COIN_GEM_TOP},
    {SceneNames::kModeExtraEndGame, Registry::POPUP_SHOP},
    {SceneNames::kPvpMain, Registry::POPUP_SHOP},
    {SceneNames::kPvpEndGame, Registry::PANEL_COIN_GEM_TOP},
    {SceneNames::kPvpEndGame, Registry::PANEL_BTN_VIDEO_TOP},
    {SceneNames::kPvpEndGame, Registry::POPUP_SHOP},
};

// Built hidden as their scene loads, each with the letters of its texts, so that the frame that first shows
// one reads no template and draws no letter: what the map's buttons open, and what a level's end opens.
struct ReadiedPopup {
  // A scene's name, or kInLevel.
  std::string_view scene;
  // Decides whose Ready receives the key: PopupManager's for Run, this class's otherwise. A key
  // listed under the wrong registry would be readied where nobody looks for it.
  PopupRegistry registry;
  PopupKey key;
};

// Marks rows that belong to a level rather than to a named scene. They are readied by the callback
// given to LevelManager below.
constexpr std::string_view kInLevel = "";

constexpr ReadiedPopup kReadiedPopups[] = {
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_MAIN_ENDLESS},
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_SELECT_LEVEL_ENDLESS},
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_BOSS_ASSAULT},
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_SELECT_LEVEL_BOSS_ASSAULT},
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_MODE_EXTRA},
    {SceneNames::kMap, PopupRegistry::Run, PopupManager::POPUP_SELECT_LEVEL_MODE_EXTRA},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::PanelCoinGemTop.name.name}},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::PanelBtnVideoTop.name.name}},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::Shop.name.name}},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::VideoEndgame.name.name}},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::CallingBackup.name.name}},
    {kInLevel, PopupRegistry::Scene, {NamedPopups::Rate.name.name}},
};

// Walks the whole table, since one scene owns several rows: the map readies six popups of
// PopupManager, and kInLevel six of this registry. A scene without rows readies nothing.
void ReadyPopupsOf(std::string_view scene) {
  for (const ReadiedPopup& popup : kReadiedPopups) {
    if (popup.scene != scene) continue;
    if (popup.registry == PopupRegistry::Run) {
      PopupManager::Ready(popup.key);
    } else {
      Registry::Ready(popup.key);
    }
  }
}

// A level's popups are readied with the rest of what its fight needs.
const bool readiesLevelPopups = LevelManager::ReadyPopupsWith([] { ReadyPopupsOf(kInLevel); });

// Whether the world chat's button makes way for a popup, and comes back when that is asked to close.
enum class Chat { Stays, MakesWay, ComesBack, MakesWayWhileAlive };

}  // namespace

// What a key does beyond opening and closing.
struct PopupManagerOrlen::Rule {
  // Matched by RuleOf. It stays empty in the plain rule, which serves keys without a row.
  PopupKey key;
  // The child that opens and closes while the root stays active.
  std::string_view visiblePart = {};
  // It takes its data first, and then activates itself.
  bool opensItself = false;
  // Called by name on the popup after it is activated; empty means no call. For a popup with a
  // visiblePart, the Show that builds it returns before this step.
  std::string_view showOperation = {};
  // In place of deactivating it, since it may close an inner panel first.
  std::string_view hideOperation = {};
  // Runs only when the popup is alive, and before it closes. A plain function pointer, so the
  // lambdas in the table cannot capture anything.
  void (*beforeHide)() = nullptr;
  Chat chat = Chat::Stays;
};

// Looks a key up in a table built once, on the first call. The result refers to static storage, so
// callers may keep the reference. A popup that needs only activation and deactivation needs no
// row, because it falls back to kPlain.
const PopupManagerOrlen::Rule& PopupManagerOrlen::RuleOf(PopupKey key) {
  const auto hangar = [](PopupKey page) {
    // The three hangar pages share this rule: they activate themselves once they have their data,
    // close through their own back handler, and keep the chat button away meanwhile.
    return Rule{.key = page, .opensItself = true, .hideOperation = "OnClickBtnBack", .chat = Chat::MakesWay};
  };
  static const Rule kPlain{};
  static const Rule kRules[] = {
      {.key = POPUP_SHOP, .visiblePart = "popupShopObjInvi"},
      {.key = POPUP_QA,
       .visiblePart = "Quest_Achi_InviObj",
       .showOperation = "ChangeOpenPanel",
       .beforeHide = [] { Messages::Send(ShowReceiveItemsFX::kHideMessage); }},
      {.key = POPUP_3PACK, .chat = Chat::MakesWay},
      {.key = POPUP_SELECT_LEVEL, .showOperation = "SetPopupOpen", .chat = Chat::ComesBack},
      {.key = POPUP_EXIT_GAME, .chat = Chat::MakesWayWhileAlive},
      hangar(POPUP_SELECT_AIRCRAFT),
      hangar(POPUP_SELECT_WINGMAN),
      hangar(POPUP_SELECT_WING),
      {.key = POPUP_SETTING, .showOperation = "Change_When_OpenPopup"},
      {.key = POPUP_RATE, .showOperation = "ShowPopupRate"},
      {.key = POPUP_EVENT, .beforeHide = [] { GameContext::modeGamePlay = GameContext::ModeGamePlay::None; }},
      {.key = POPUP_ROTATE_EVENT, .hideOperation = "OnClickBtnBack"},
      {.key = POPUP_QUEST_OPEN_IAP, .opensItself = true},
      {.key = POPUP_ITEM_INFO, .opensItself = true},
      {.key = POPUP_NOTICE_IN_TRIAL, .opensItself = true},
      {.key = POPUP_STAR_CHEST, .opensItself = true},
      // A purchase that seems to hang can be told from one that the wait gave up on.
      {.key = POPUP_LOADING_PURCHASE, .beforeHide = [] { Log::Error("HidePopupLoadingPurchase"); }},
  };
  const auto found = std::ranges::find(kRules, key, &Rule::key);
  return found != std::end(kRules) ? *found : kPlain;
}

// Only the template folder is described as a field. The cache and the toast flag are runtime state
// and start from their initializers.
void PopupManagerOrlen::Describe(Schema<PopupManagerOrlen>& s) {
  s.Base<Component>().Fields(FIELD(folder));
}
REGISTER_COMPONENT(PopupManagerOrlen);

void PopupManagerOrlen::OnStarted() {
  // The tables, read with the scene rather than by the first popup that asks for them.
  ConfigLoaderInit::Instance();
  // On the home scene, a player whose highest level is 2 gets the coin panel, the shop and the
  // quests; at 3 the pack and video buttons join them. On the map the pack button waits until 4.
  for (const StartingPopup& popup : kStartingPopups) {
    const bool isDue =
        popup.scene == Scenes::Current() && CacheGame::GetMaxLevel3Difficult() >= popup.fromLevel;
    if (isDue) Prepare(popup.key);
  }
  ReadyPopupsOf(Scenes::Current());
}

Ref<Object> PopupManagerOrlen::Find(PopupKey key) {
  const Ref<PopupManagerOrlen> self = Instance();
  return self ? self->popupsDictionary.Find(key) : nullptr;
}

// Falls back to the root when the rule names no part, and stays empty when the popup is not alive.
// A part named in a rule has to exist in the template, because Show and Hide use the result
// directly.
Ref<Object> PopupManagerOrlen::VisiblePart(PopupKey key) {
  const Ref<Object> popup = Find(key);
  const std::string_view part = RuleOf(key).visiblePart;
  return popup && !part.empty() ? popup->FindDescendant(part) : popup;
}

Ref<Object> PopupManagerOrlen::Show(PopupKey key) {
  const Ref<PopupManagerOrlen> self = Instance();
  // Nothing is built while the scenes are closing, so callers have to expect an empty result even
  // for a valid key.
  if (!self || Scenes::IsClosing()) return {};
  const Rule& rule = RuleOf(key);
  Ref<Object> popup = Find(key);
  if (!popup) {
    popup = self->popupsDictionary.Build(key, self->folder, self->object);
    if (!popup) return {};
    popup->SetActive(true);
    // The root must be active from now on, since later calls switch only the part inside it.
    // Returning here keeps the first Show a mere preparation: no show operation runs and the chat
    // button stays.
    if (!rule.visiblePart.empty()) return popup;
  } else if (!rule.opensItself) {
    // Reached only for a popup built earlier. One that opens itself is left inactive here, so that
    // its new data arrives before it becomes visible.
    VisiblePart(key)->SetActive(true);
  }

  if (!rule.showOperation.empty()) CallPopup(popup, rule.showOperation);
  if (rule.chat == Chat::MakesWay || rule.chat == Chat::MakesWayWhileAlive)
    PopupManager::HideChatWorldPopup();
  return popup;
}

void PopupManagerOrlen::Prepare(PopupKey key) {
  if (!Find(key)) Show(key);
}

void PopupManagerOrlen::Ready(PopupKey key) {
  const Ref<PopupManagerOrlen> self = Instance();
  if (self && !Scenes::IsClosing()) self->popupsDictionary.Ready(key, self->folder, self->object);
}

// Closes by deactivating the visible part, or through the rule's operation where it has one. The
// object stays in the cache either way, so the next Show reuses it.
void PopupManagerOrlen::Hide(PopupKey key) {
  const Rule& rule = RuleOf(key);
  const Ref<Object> popup = Find(key);
  if (popup && rule.beforeHide) rule.beforeHide();
  if (popup && rule.hideOperation.empty()) {
    VisiblePart(key)->SetActive(false);
  } else {
    CallPopup(popup, rule.hideOperation);
  }
  // The exit popup brings the chat back only if it was alive. The other rules that touch the chat
  // bring it back on every Hide, even when the popup was never built.
  const bool chatComesBack = rule.chat == Chat::MakesWayWhileAlive ? !!popup : rule.chat != Chat::Stays;
  if (chatComesBack) PopupManager::ShowChatWorldPopup();
}

// Asks the visible part, not the root, so a shop that has merely been prepared does not count as
// active although its root is.
bool PopupManagerOrlen::IsActive(PopupKey key) {
  const Ref<Object> part = VisiblePart(key);
  return part && part->IsActiveInScene();
}

bool PopupManagerOrlen::IsModeLevelPopupActive() {
  return PopupManager::IsSelectLevelClanWarPopupActive() ||
         PopupManager::IsSelectLevelBossAssaultPopupActive() ||
         PopupManager::IsSelectLevelEndlessPopupActive() || PopupManager::IsSelectLevelModeExtraPopupActive();
}

void PopupManagerOrlen::ChangeDepth(PopupKey key) {
  ChangeDepthLayer::Lift(Find(key));
}

void PopupManagerOrlen::ShowSelectAircraftPopup(OpenSelectFromType fromType, bool needToLoadFromTry) {
  HandOver(Show(POPUP_SELECT_AIRCRAFT), fromType, needToLoadFromTry);
}

void PopupManagerOrlen::ShowSelectWingmanPopup(WingmanPosType wingmanPosType, OpenSelectFromType fromType,
                                               bool needToLoadFromTry) {
  HandOver(Show(POPUP_SELECT_WINGMAN), wingmanPosType, fromType, needToLoadFromTry);
}

void PopupManagerOrlen::ShowSelectWingPopup(OpenSelectFromType fromType, bool needToLoadFromTry) {
  HandOver(Show(POPUP_SELECT_WING), fromType, needToLoadFromTry);
}

void PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType type) {
  HandOver(Show(POPUP_QUEST_OPEN_IAP), type);
}

void PopupManagerOrlen::ShowPopupSaleGoldGem(const std::string& typeShow, int index) {
  HandOver(Show(POPUP_SALE_GOLD_GEM), typeShow, index);
}

void PopupManagerOrlen::ShowPopupSaleAircraft(int percentSale, int indexAircraft) {
  HandOver(Show(POPUP_PUSH_SALE_AIRCRAFT), percentSale, indexAircraft);
}

void PopupManagerOrlen::ShowItemInfoPopup(const std::string& type, int quantity) {
  HandOver(Show(POPUP_ITEM_INFO), type, quantity);
}

void PopupManagerOrlen::ShowItemInfoPopup(EngineRarity rarity, int starLevel, int quantity,
                                          const std::string& id) {
  HandOver(Show(POPUP_ITEM_INFO), rarity, starLevel, quantity, id);
}

void PopupManagerOrlen::ShowNoticeInTrialAircraftPopup(AircraftTypeEnum aircraftType) {
  HandOver(Show(POPUP_NOTICE_IN_TRIAL), aircraftType);
  // The lift comes after Show because ChangeDepth looks the popup up by key and needs it alive. It
  // keeps the notice above a mode's level popup.
  if (IsModeLevelPopupActive()) ChangeDepthNoticeInTrialPopup();
}

void PopupManagerOrlen::ShowNoticeInTrialWingmanPopup(WingmanTypeEnum wingmanType, WingmanPosType posType) {
  HandOver(Show(POPUP_NOTICE_IN_TRIAL), wingmanType, posType);
}

void PopupManagerOrlen::ShowNoticeInTrialWingPopup(WingTypeEnum wingName) {
  HandOver(Show(POPUP_NOTICE_IN_TRIAL), wingName);
}

void PopupManagerOrlen::ShowStarChestPopup(int currentWorld, int indexChest, int totalStarWorld,
                                           const std::string& starSpriteName,
                                           const std::string& chestSpriteName) {
  // The popup receives three adjacent ints, so a swapped pair still compiles; keep the order. The
  // extra variant below passes two ints, and that shorter list sets the two kinds of chest apart.
  HandOver(Show(POPUP_STAR_CHEST), currentWorld, indexChest, totalStarWorld, starSpriteName, chestSpriteName);
}

void PopupManagerOrlen::ShowStarChestPopupExtra(int currentWorld, int totalStarExtra,
                                                const std::string& starSpriteName,
                                                const std::string& chestSpriteName) {
  HandOver(Show(POPUP_STAR_CHEST), currentWorld, totalStarExtra, starSpriteName, chestSpriteName);
}

void PopupManagerOrlen::ShowPopupOpenURL(const std::string& url, int type, int amount,
                                         const std::string& message) {
  HandOver(Show(POPUP_OPEN_URL), url, type, amount, message);
}

void PopupManagerOrlen::SetDataCardPackPopup(int typePrice, int indexAircraftCard) {
  // Uses Find instead of Show, so it neither builds nor opens the popup. Call it after
  // ShowCardPackPopup.
  HandOver(Find(POPUP_CARD_PACK), typePrice, indexAircraftCard);
}

void PopupManagerOrlen::StepBackInShop() {
  // With the VIP popup opened from the shop and its info showing, three presses close the info,
  // then the VIP popup, then the shop. A VIP popup opened from home is not a step of the shop, so
  // the shop closes at once.
  if (!PopupManager::IsVipPopupActive() || PopupManager::Instance()->vipOpenedFromHome) {
    HideShopPopup();
  } else if (PopupManager::IsVipInfoActive()) {
    PopupManager::HideVipInfo();
  } else {
    PopupManager::HideVipPopup();
  }
}

bool PopupManagerOrlen::IsToastPending() {
  // True from the moment a toast is accepted until the gap after its display has run out, not just
  // while its text is visible.
  return Instance() && !Instance()->readyShowNotifi;
}

void PopupManagerOrlen::ShowTextNotifiToast(const std::string& textNotifi, bool clickSuccess, float timeShow,
                                            float timeDelay) {
  const Ref<PopupManagerOrlen> self = Instance();
  // Tests and claims the gate in one step, so a second request in the same frame is dropped rather
  // than queued.
  if (!self || !std::exchange(self->readyShowNotifi, false)) return;
  // Its line is of the language of the moment that it was asked for: one whose language the player left
  // before it showed shows not at all, as one that stands then goes.
  const auto display = [=, language = Localization::Language()] {
    // Rearming is scheduled before the language check, so a line dropped for its language still
    // frees the gate. With the default delay of 0.1, the next toast is accepted about 0.1 plus
    // kGapSeconds after this one was asked for; timeShow plays no part.
    Delay(self, NotificationText::kGapSeconds, [self] { self->readyShowNotifi = true; }, TimeKind::Real);
    if (Localization::Language() != language) return;
    NotificationText::Create(self->object)->ShowTextNotifiClickButton(textNotifi, clickSuccess, timeShow);
  };
  // A negative delay counts as zero. The lambda holds its own copy of the text, so the caller's
  // string may be gone by the time it runs.
  Delay(self, std::max(timeDelay, 0.f), display, TimeKind::Real);
}

}  // namespace korvane
