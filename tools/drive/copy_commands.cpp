// "copy SAVE": the server's copy of the saved game arrives, as after a login by token, another device's
// upload or a charge: the saved game as it stands with SAVE's values over it.
//
// "screens follow copy SAVE": every popup of the registries and every panel of the hangar and the home screen
// is opened over the saved game as it stands (A), a copy with SAVE's values over A (B) is taken while it
// shows, and what it then shows is read: its texts, what can be tapped, and its pictures and bars. It is
// closed and opened afresh over B, and read again; the two readings must be one. Each screen is then closed,
// A's values put back and A taken back as a copy, so that the next opens over A too.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/source_sink.h"
#include "drive/copies.h"
#include "drive/saved_games.h"
#include "drive/script.h"
#include "drive/selector.h"
#include "engine/animation/frame_animation.h"
#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/codec.h"
#include "engine/content/scenes.h"
#include "engine/storage/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_reader.h"
#include "online/cache_pvp.h"
#include "online/protocol/notice_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace drive {
namespace {

using namespace korvane;

// The saved game as the server would send it.
Pvp::Player CopyOfSavedGame() {
  return CachePvp::MyInfoNow();
}

// The saved game's own values, to put back as they stood once a copy is made of them with other values over
// them: the copy's claims, which no copy taken after takes back, and what a copy holds for the server alone
// (the ship and the wing equipped) would otherwise stay in the saved game.
using Stored = engine::KeyValueStore::Entries;

void PutBack(const Stored& stored) {
  engine::KeyValueStore& values = engine::Storage::Values();
  std::vector<std::string> added;
  for (const auto& [key, entry] : values.All()) {
    if (!stored.contains(key)) added.push_back(key);
  }
  for (const std::string& key : added)
    values.DeleteKey(key);
  for (const auto& [key, entry] : stored) {
    if (const int* number = std::get_if<int>(&entry)) values.SetInt(key, *number);
    if (const float* number = std::get_if<float>(&entry)) values.SetFloat(key, *number);
    if (const std::string* text = std::get_if<std::string>(&entry)) values.SetString(key, *text);
  }
}

Value SaveNamed(Words& words) {
  const Value given = ParseYaml(words.Rest(), "copy");
  return given.IsMap() ? given : NamedSave(given.AsText());
}

}  // namespace

Pvp::Player CopyWith(const std::vector<Value>& saves, const std::function<void()>& meanwhile) {
  const Stored own = engine::Storage::Values().All();
  // The copy is made on the saved game, whose VIP level it must not congratulate.
  CachePvp::SetRestoreVip(1);
  for (const Value& values : saves)
    ApplySavedGame(values);
  CachePvp::SetRestoreVip(0);
  if (meanwhile) meanwhile();
  // The figures that the server keeps beside the saved game (wins, leagues) stay the server's: a screen that
  // asks for them, as the duels' does, is answered with the server's own.
  const Pvp::Player copy = CopyOfSavedGame();
  PutBack(own);
  return copy;
}

void Take(const Pvp::Player& copy) {
  if (!CachePvp::SetPlayerData(copy, "", false)) throw Failure("the copy was not taken");
}

namespace {

// What a screen shows, by what shows it: "text PATH", "tap PATH", "picture PATH" (a sprite and how much
// of it is filled).
using Reading = std::map<std::string, std::string>;

// What shows a figure that moves by itself, by the end of the path of the object that shows it, with why.
struct Exemption {
  std::string_view tail;
  std::string_view why;
};

constexpr Exemption kExemptions[] = {
    {"lCountdown", "a countdown, which runs"},
    {"lCountDown", "a countdown, which runs"},
    {"lCountdownPopupCardPack", "the card pack's countdown, which runs"},
    {"lCountdownEnginePack", "the engine pack's countdown, which runs"},
    {"lTime", "a countdown (the 2v2 season's end, the level end's video offer), which runs"},
    {"ResetIn", "the time until the modes' reset, which runs"},
    {"lResetTime", "the time until the clan shop's reset, which runs"},
    {"lNotifiButton", "a toast, which fades"},
    {"bossPortrait", "the boss assault's boss, whose portrait is an animation"},
    {"Random/lUpTo", "the random video gift's carousel, which turns"},
    {"Random/gCoin", "the random video gift's carousel, which turns"},
    {"Random/gGem", "the random video gift's carousel, which turns"},
    {"Random/gCard", "the random video gift's carousel, which turns"},
};

bool IsExempt(std::string_view path) {
  return std::ranges::any_of(kExemptions, [path](const Exemption& e) {
    return path.ends_with(e.tail) && path[path.size() - e.tail.size() - 1] == '/';
  });
}

Reading Read(const Ref<Object>& root) {
  Reading reading;
  for (const ScreenReader::Text& text : ScreenReader::Texts()) {
    if (!text.covered) reading["text " + text.object->Path()] = text.text;
  }
  for (const ScreenReader::Tappable& control : ScreenReader::Tappables())
    reading["tap " + control.object->Path()] = "";
  if (root) {
    for (const Ref<Image>& image : Scenes::FindAllByType<Image>()) {
      if (!image->IsActiveAndEnabled() || !image->object->IsAtOrBelow(*root)) continue;
      // A picture that a frame animation plays runs: what it plays (a ship, a wing) is what it shows.
      const Ref<FrameAnimation> frames = image->object->GetComponent<FrameAnimation>();
      const bool plays = frames && frames->IsActiveAndEnabled();
      reading["picture " + image->object->Path()] =
          fmt::format("{} {:.2f}", plays ? fmt::format("(played {})", frames->Prefix()) : image->Sprite(),
                      image->FillAmount());
    }
  }
  std::erase_if(reading, [](const auto& entry) { return IsExempt(entry.first); });
  return reading;
}

// What the copy shows as against what the screen shows opened afresh over it.
std::vector<std::string> Differences(const Reading& shown, const Reading& afresh) {
  std::vector<std::string> lines;
  const auto quoted = [](const Reading& reading, const std::string& key) {
    const auto found = reading.find(key);
    return found == reading.end() ? std::string("nothing") : fmt::format("\"{}\"", found->second);
  };
  std::set<std::string> keys;
  for (const auto& [key, value] : shown)
    keys.insert(key);
  for (const auto& [key, value] : afresh)
    keys.insert(key);
  for (const std::string& key : keys) {
    if (quoted(shown, key) != quoted(afresh, key))
      lines.push_back(
          fmt::format("{}: {} with the copy taken, {} afresh", key, quoted(shown, key), quoted(afresh, key)));
  }
  return lines;
}

// Reads until what shows has stood still for half a second: a count that climbs, a list that fills.
Reading Settled(Session& session, const Ref<Object>& root) {
  Reading reading = Read(root);
  int still = 0;
  for (int round = 0; round < 16 && still < 2; ++round) {
    session.Wait(0.25f);
    Reading now = Read(root);
    still = now == reading ? still + 1 : 0;
    reading = std::move(now);
  }
  return reading;
}

using Items = std::vector<ItemVolumeKorvaneMail>;
constexpr auto kWhy = Why_SourceSink::Test;
constexpr auto kWhere = Where_SourceSink::Test;

bool IsOfScene(std::string_view popup) {
  static const std::set<std::string_view> names = {
      PopupManagerOrlen::POPUP_SHOW_ITEM_REWARD.name,
      PopupManagerOrlen::PANEL_COIN_GEM_TOP.name,
      PopupManagerOrlen::PANEL_BTN_VIDEO_TOP.name,
      PopupManagerOrlen::PANEL_BTN_PACK_TOP.name,
      PopupManagerOrlen::POPUP_CARD_PACK.name,
      PopupManagerOrlen::POPUP_3PACK.name,
      PopupManagerOrlen::POPUP_SHOP.name,
      PopupManagerOrlen::POPUP_QA.name,
      PopupManagerOrlen::POPUP_VIDEO_ENDGAME.name,
      PopupManagerOrlen::POPUP_EXIT_GAME.name,
      PopupManagerOrlen::POPUP_SETTING.name,
      PopupManagerOrlen::POPUP_GIFTCODE.name,
      PopupManagerOrlen::POPUP_RATE.name,
      PopupManagerOrlen::POPUP_SELECT_LEVEL.name,
      PopupManagerOrlen::POPUP_PUSH_SALE_INFINITY_PACK.name,
      PopupManagerOrlen::POPUP_PUSH_SALE_TICKET_LUCKYWHEEL.name,
      PopupManagerOrlen::POPUP_CALLING_BACKUP.name,
      PopupManagerOrlen::POPUP_LOADING_PURCHASE.name,
      PopupManagerOrlen::POPUP_ROYALTY.name,
      PopupManagerOrlen::POPUP_EVENT.name,
      PopupManagerOrlen::POPUP_ROTATE_EVENT.name,
      PopupManagerOrlen::POPUP_RANK_REWARDS_EVENT.name,
      PopupManagerOrlen::POPUP_BUY_EVENT_ITEM.name,
      PopupManagerOrlen::POPUP_NOTIFI_FINISH_EVENT.name,
      PopupManagerOrlen::POPUP_ENGINE_3_PACK.name,
      PopupManagerOrlen::POPUP_SELECT_AIRCRAFT.name,
      PopupManagerOrlen::POPUP_SELECT_WINGMAN.name,
      PopupManagerOrlen::POPUP_SELECT_WING.name,
      PopupManagerOrlen::POPUP_QUEST_OPEN_IAP.name,
      PopupManagerOrlen::POPUP_SALE_GOLD_GEM.name,
      PopupManagerOrlen::POPUP_PUSH_SALE_AIRCRAFT.name,
      PopupManagerOrlen::POPUP_ITEM_INFO.name,
      PopupManagerOrlen::POPUP_NOTICE_IN_TRIAL.name,
      PopupManagerOrlen::POPUP_STAR_CHEST.name,
      PopupManagerOrlen::POPUP_OPEN_URL.name,
  };
  return names.contains(popup);
}

// What the map hands the star chest of the first world.
int FirstWorldStars() {
  int stars = 0;
  for (int level = 1; level <= CacheGame::kLevelsPerWorld; ++level)
    stars += std::stoi(ReadSavedValue(fmt::format("stars.Normal.{}", level)).value_or("0"));
  return stars;
}

// The account that the sync popups offer: the saved game as the check began.
Pvp::Player offered;

// The popups whose Show takes what they show, each with a sample of it.
const std::map<std::string_view, std::function<void()>>& OpenedWithData() {
  using PM = PopupManager;
  using PO = PopupManagerOrlen;
  static const std::map<std::string_view, std::function<void()>> openers = {
      {"register", [] { PM::ShowRegisterPopup(""); }},
      {"ranking", [] { PM::ShowRanking(false, false); }},
      {"profile", [] { PM::ShowProfilePopup(); }},
      {"profile_on_top", [] { PM::ShowProfilePopupOnTop(); }},
      {"notify", [] { PM::ShowNotifyPopup(1, "", "Hello", "", 0, {}); }},
      {"notify_feature", [] { PM::ShowNotifyFeaturePopup("", "Hello"); }},
      {"update", [] { PM::ShowForceUpdatePopup(false); }},
      {"vip", [] { PM::ShowVipPopup(true); }},
      {"sync", [] { PM::ShowSyncPopup(std::make_shared<Pvp::Player>(offered), ""); }},
      {"sync_new", [] { PM::ShowSyncNewPopup(std::make_shared<Pvp::Player>(offered), 1, ""); }},
      {"clan_congratulation", [] { PM::ShowClanCongratulationPopup(1, "Wing"); }},
      {"claim", [] { PM::ShowClaimPopup(Items{{1, 100}}, kWhy, kWhere); }},
      {"welcome_gift", [] { PM::ShowWelcomeGiftPopup(Items{{1, 100}}, kWhy, kWhere); }},
      {"select_wingman", [] { PM::ShowSelectWingmanPopup(false); }},
      {"receive_request", [] { PM::ShowReceiveRequestPopup(1, 5); }},
      {"reset_shop_clan", [] { PM::ShowResetShopClanPopup(50); }},
      {"bonus_reward", [] { PM::ShowBonusRewardPopup(false); }},
      {"item_info_boss_assault", [] { PM::ShowItemInfoBossAssaultPopup(ItemInfoBossAssault::GOLD); }},
      {"replace_endless", [] { PM::ShowReplaceEndlessPopup(0); }},
      {"next_quest_endless", [] { PM::ShowNextQuestEndlessPopup(0); }},
      {"mode_extra", [] { PM::ShowModeExtraPopup(false); }},
      {"invite", [] { PM::ShowInvitePopup(0, 100); }},
      {"invite_tournament", [] { PM::ShowInvitePopupTournament(); }},
      {"chat_world", [] { PM::ShowChatWorldPopup(); }},
      {"hangar_aircraft", [] { PO::ShowSelectAircraftPopup(OpenSelectFromType::FromHome); }},
      {"hangar_wingman",
       [] { PO::ShowSelectWingmanPopup(WingmanPosType::LeftWingman, OpenSelectFromType::FromHome); }},
      {"hangar_wing", [] { PO::ShowSelectWingPopup(OpenSelectFromType::FromHome); }},
      {"quest_open_iap", [] { PO::ShowQuestOpenIAPPopup(ResourceType::Gem); }},
      {"sale_gold_gem", [] { PO::ShowPopupSaleGoldGem("gold", 0); }},
      {"push_sale_aircraft", [] { PO::ShowPopupSaleAircraft(0, 3); }},
      {"item_info", [] { PO::ShowItemInfoPopup("Gold", 100); }},
      {"notice_in_trial", [] { PO::ShowNoticeInTrialAircraftPopup(AircraftTypeEnum::SkyWraith); }},
      {"star_chest",
       [] { PO::ShowStarChestPopup(1, 1, FirstWorldStars(), "icon_viostar_ingame", "item_diamonchest"); }},
      {"open_url", [] { PO::ShowPopupOpenURL("", 0, 0, "Hello"); }},
  };
  return openers;
}

// Templates of the popups folder that are no screen a player opens over a saved game, each with why.
const std::map<std::string_view, std::string_view> kNotScreens = {
    {"text_running", "the running text, a banner that moves and shows no figure of the saved game"},
    {"social_login", "the test social network's sheet, which logs in when it opens"},
    {"loading_purchase", "the wait for the store, which shows nothing but a spinner"},
};

// A screen of the check: a popup, by its registry's key, with the steps that open a panel of it; or a panel
// of the home screen, opened and closed by the player's steps, whose pictures are read below `root`; or the
// home screen itself, which is opened afresh by coming back to it.
struct Screen {
  std::string name;
  std::string popup;
  std::string open;
  std::string close;
  std::string root = {};
  bool comesBack = false;
  // A menu scene of its own, which the screen opens by going there and closes by going home.
  std::string scene = {};
  // What a screen that closes or starts again when a copy is taken, by design, leaves showing, as it opens
  // afresh.
  std::optional<std::string> leaves = {};
};

// The evolve sheet of the device that a hangar's page opens on.
constexpr const char* kEvolve = "if tappable btnEvolve then tap btnEvolve";
const std::string kInventory = "tap EnginesButton\ntap sixEngineSlots/Type1";

// The hangar's pages and the popups' panels that a tab or a button opens, the home screen's panels, the home
// screen itself, and the menu scenes of the map and the duels.
const std::vector<Screen> kPanels = {
    {"the hangar's engine page", "hangar_aircraft", "tap EnginesButton", ""},
    // The main guns' inventory and what its buttons open over it. A rank-up or a fusion, whose slots hold
    // engines that the copy may lack, closes over the inventory when a copy is taken, and a sale lists the
    // copy's engines with none chosen.
    {"the engine inventory", "hangar_aircraft", kInventory, "back"},
    {"the engine rank-up", "hangar_aircraft", kInventory + "\ntap @PanelInventoryEngine/btnRankUp", "back",
     "", false, "", kInventory},
    {"the engine fusion", "hangar_aircraft", kInventory + "\ntap @PanelInventoryEngine/btnFusion", "back", "",
     false, "", kInventory},
    {"the engine sale", "hangar_aircraft", kInventory + "\ntap @PanelInventoryEngine/btnSell", "back\nback"},
    {"the engine sale, an engine chosen", "hangar_aircraft",
     kInventory + "\ntap @PanelInventoryEngine/btnSell\ntap panelSell/Engine3", "back\nback", "", false, "",
     kInventory + "\ntap @PanelInventoryEngine/btnSell"},
    // A device at the top rank has no evolve sheet: over it the page shows alone. The page's back closes
    // the sheet first.
    // A device that the saved game lacks and the copy holds: the page goes to the device that the copy
    // equips when a copy is taken.
    {"the hangar's ninth ship", "hangar_aircraft", "tap items/Ship9", "", "", false, "", ""},
    {"the hangar's ship evolve sheet", "hangar_aircraft", kEvolve, "back"},
    {"the hangar's drone evolve sheet", "hangar_wingman", kEvolve, "back"},
    {"the hangar's wing evolve sheet", "hangar_wing", kEvolve, "back"},
    {"the quests' achievements", "quests", "tap AchiTab", ""},
    {"the shop's gems", "shop", "tap GemTab", ""},
    {"the shop's event offers", "shop", "tap EventTab", ""},
    {"the shop's cards", "shop", "tap CardTab", ""},
    {"the packs' premium pack", "three_pack", "tap PremiumTab", ""},
    {"the packs' VIP pack", "three_pack", "if tappable VipTab then tap VipTab", ""},
    {"the packs' cards", "three_pack", "tap three_pack/CardTab", ""},
    {"the event's exchange", "event", "tap TabRight", ""},
    {"the event's missions", "event", "tap TabMissions", ""},
    {"the event's boxes", "event", "tap TabMissions\ntap TabBoxes", ""},
    {"the mailbox's letter opened", "mail", "tap mailList/item1/buttonReadmore", ""},
    {"the lucky wheel", "", "if not tappable btnLuckyWheel then tap btnMore\ntap btnLuckyWheel", "back",
     "popupLuckyWheel"},
    {"the lucky box", "", "tap btnLuckyBox", "back", "popupLuckyBox"},
    {"the lucky box's gem chests", "", "tap btnLuckyBox\nwait 1\ndrag Carousel -240 0\nwait 0.5", "back",
     "popupLuckyBox"},
    {"the lucky box's engine chests", "", "tap btnLuckyBox\nwait 1\ndrag Carousel -480 0\nwait 0.5", "back",
     "popupLuckyBox"},
    {"the modes", "", "tap btnModes", "back", "popupExtra"},
    {"the community", "", "call \"UI Root\" HomeScene.ShowCommunity", "back", "popupCommunity"},
    {"the daily login", "", "call \"UI Root\" HomeButton.Button_DailyLogin", "back", "UI Root"},
    {"the home screen", "", "", "", "UI Root/Screen", true},
    {"the map", "", "", "", "UI Root", false, SceneNames::kMap},
    {"the map's hard levels", "", "tap sHard", "tap sNomal", "UI Root", false, SceneNames::kMap},
    {"the map's hell levels", "", "tap sHell", "tap sNomal", "UI Root", false, SceneNames::kMap},
    {"the duels' screen", "", "", "", "UI Root", false, SceneNames::kPvpMain},
};

// As a player goes there from a menu; at home the day's login calendar, which opens by itself, is closed.
void GoTo(Script& script, const char* scene) {
  LoadingSceneManager::LoadSceneHomeUI(scene);
  script.Play(fmt::format("wait until scene {}\nwait 3", scene), scene);
  if (scene == std::string_view(SceneNames::kHome))
    script.Play("dismiss @PopupDailyLogin\ndismiss @PopupThirtyDaysLogin", scene);
}

// Back home from the map, as a player comes back to it.
void ComeBackHome(Script& script) {
  GoTo(script, SceneNames::kMap);
  GoTo(script, SceneNames::kHome);
}

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  const std::filesystem::path folder = Folders::Project() + "/content/templates/popups";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().stem().string());
  std::ranges::sort(names);
  for (const std::string& name : names) {
    if (!kNotScreens.contains(name)) screens.push_back({name, name, "", ""});
  }
  std::ranges::copy(kPanels, std::back_inserter(screens));
  return screens;
}

// The popups' registry keeps the name that a key views, as the game's keys are its constants: the check's own
// names, which its screens drop when it ends, are kept for the run.
PopupKey KeyOf(const std::string& name) {
  static std::set<std::string, std::less<>> names;
  return {*names.insert(name).first};
}

void ShowPopup(const std::string& name) {
  const auto opener = OpenedWithData().find(name);
  if (opener != OpenedWithData().end()) return opener->second();
  if (!IsOfScene(name)) return (void)PopupManager::Show(KeyOf(name));
  // The shop and the quests only get ready at their first Show.
  PopupManagerOrlen::Prepare(KeyOf(name));
  PopupManagerOrlen::Show(KeyOf(name));
}

bool IsShown(const std::string& name) {
  return IsOfScene(name) ? PopupManagerOrlen::IsActive(KeyOf(name)) : PopupManager::IsActive(KeyOf(name));
}

void HidePopup(const std::string& name) {
  IsOfScene(name) ? PopupManagerOrlen::Hide(KeyOf(name)) : PopupManager::Hide(KeyOf(name));
}

Ref<Object> RootOf(const Screen& screen) {
  if (screen.popup.empty()) return screen.root.empty() ? nullptr : SelectOne(screen.root);
  return IsOfScene(screen.popup) ? PopupManagerOrlen::Find(KeyOf(screen.popup))
                                 : PopupManager::Find(KeyOf(screen.popup));
}

void Open(Script& script, const Screen& screen, bool afresh = false) {
  if (!screen.scene.empty()) GoTo(script, screen.scene.c_str());
  if (!screen.popup.empty()) ShowPopup(screen.popup);
  script.session.Wait(0.5f);
  const std::string& open = afresh && screen.leaves ? *screen.leaves : screen.open;
  if (!open.empty()) script.Play(open, screen.name);
}

void Close(Script& script, const Screen& screen) {
  if (!screen.close.empty()) script.Play(screen.close, screen.name);
  if (!screen.popup.empty()) HidePopup(screen.popup);
  if (!screen.scene.empty()) GoTo(script, SceneNames::kHome);
  script.session.Wait(0.5f);
}

COMMAND("copy", [](Script& script, Words& words) {
  script.session.Game();
  if (!words.Accept("screens")) return Take(CopyWith({SaveNamed(words)}));
  // "copy screens SAVE... [only NAME|NAME...]": the saves one over the other.
  std::vector<Value> saves;
  while (!words.AtEnd() && !words.Accept("only"))
    saves.push_back(NamedSave(words.Next()));
  const std::string only = words.AtEnd() ? std::string() : words.Rest();
  const Pvp::Player own = CopyOfSavedGame();
  const Stored ownValues = engine::Storage::Values().All();
  offered = own;
  const Pvp::Player copy = CopyWith(saves);
  Take(own);
  std::vector<std::string> stale;
  int covered = 0;
  for (const Screen& screen : Screens()) {
    if (!only.empty() && std::ranges::count(Split(only, '|'), screen.name) == 0) continue;
    // The home screen's own panels of the registry (the currency bar, the offers) show again after.
    const bool wasShown = !screen.popup.empty() && IsShown(screen.popup);
    Open(script, screen);
    const Ref<Object> root = RootOf(screen);
    const Reading before = Settled(script.session, root);
    Take(copy);
    const Reading shown = Settled(script.session, root);
    Close(script, screen);
    if (screen.comesBack) ComeBackHome(script);
    Open(script, screen, true);
    const Reading afresh = Settled(script.session, RootOf(screen));
    Close(script, screen);
    if (wasShown) ShowPopup(screen.popup);
    PutBack(ownValues);
    Take(own);
    script.session.Wait(0.5f);
    ++covered;
    const std::vector<std::string> lines = Differences(shown, afresh);
    if (!lines.empty()) stale.push_back(screen.name + ":\n      " + Join(lines, "\n      "));
    if (before == afresh)
      fmt::print("  {}: shows nothing of the saved game that the copy changes\n", screen.name);
  }
  fmt::print("  {} screens opened with a copy taken\n", covered);
  if (!stale.empty()) throw Failure("kept what the copy replaced:\n    " + Join(stale, "\n    "));
});

}  // namespace
}  // namespace drive
