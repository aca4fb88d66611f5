// The PvP scene's private-room popup, and its two small panels: the name panel, which sends a new online
// name, and the test panel. The popup only checks the room's name: private rooms send nothing yet. The two
// panels carry buttons that grant gold and levels, so no scene of the game holds them; only test fixtures do.
#include <string>

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/protocol/sync_messages.h"

namespace korvane {
namespace {

constexpr float kNoticeSeconds = 1.56f;
constexpr float kNoticeDelay = 0.1f;
constexpr int kTestGold = 2'000'000;
constexpr int kTestLevel = 126;

void SetUpTestAccount(Where_SourceSink where) {
  CacheGame::SetTotalCoin(kTestGold, Why_SourceSink::Test, where, /*sendToServer=*/true);
  // The highest level over the three difficulties follows the Normal campaign's.
  CacheGame::SetMaxLevel(GameContext::DIFFICULT_NOMAL, kTestLevel);
}

// Straight to the PvP scene, without the loading screen.
void GoToPvP() {
  Scenes::Load(SceneNames::kPvpMain);
}

}  // namespace

USES_ASSETS("term", "room_join", "room_create", "room_name_invalid");

class PopupRoomPvP : public Component {
 public:
  NESTED_ENUM(RoomType, Create = 0, Join = 1);

  static void Describe(Schema<PopupRoomPvP>& s) {
    s.Base<Component>().Fields(FIELD(inputRoomName).Required(), FIELD(inputPassword).Required(),
                               FIELD(lTitle).Required(), FIELD(lButtonName).Required());
    s.Operations(OP(ShowPopupRoom), OP(OnClickBtnCreateOrJoin), OP(OnClickBtnClose));
  }

  void ShowPopupRoom(RoomType type) {
    roomType = type;
    object->SetActive(true);
  }

  void OnEnabled() override {
    const bool isJoin = roomType == RoomType::Join;
    lTitle->SetTerm(isJoin ? "room_join" : "room_create");
    lButtonName->SetTerm(isJoin ? "room_join" : "room_create");
    inputRoomName->SetText(isJoin ? "" : SornCacheGame::GetPrivateRoomNamePvP());
    inputPassword->Clear();
  }

  void OnClickBtnCreateOrJoin() {
    if (!inputRoomName->Text().empty()) return;
    PopupManagerOrlen::ShowTextNotifiToast(Localize("room_name_invalid"), false, kNoticeSeconds,
                                           kNoticeDelay);
  }

  void OnClickBtnClose() { object->SetActive(false); }

  void CreateRoom(const std::string&) {}
  void JoinRoom(const std::string&) {}

 private:
  Ref<TextInput> inputRoomName;
  Ref<TextInput> inputPassword;
  Ref<Label> lTitle;
  Ref<Label> lButtonName;
  RoomType roomType = RoomType::Create;
};
REGISTER_COMPONENT(PopupRoomPvP);

void ShowRoomPopup(Ref<Object> popup, bool join) {
  popup->GetComponent<PopupRoomPvP>()->ShowPopupRoom(join ? PopupRoomPvP::RoomType::Join
                                                          : PopupRoomPvP::RoomType::Create);
}

class PlayerInfoPvP : public Component {
 public:
  static void Describe(Schema<PlayerInfoPvP>& s) {
    s.Base<Component>().Fields(FIELD(InputChangeName).Required(), FIELD(InputChangeNameSprite).Required());
    s.Operations(OP(B_ChangeName_Click), OP(B_Close_Click), OP(B_GoToPvP_Click), OP(B_ChangeAvatar_Click));
  }

  void B_ChangeName_Click() { InputChangeNameSprite->SetActive(true); }

  // The server keeps the name and ignores an empty one.
  void B_Close_Click() {
    CSChangeProfile{.avatar = "", .name = InputChangeName->Text()}.Send();
    object->SetActive(false);
  }

  void B_GoToPvP_Click() { GoToPvP(); }
  void B_ChangeAvatar_Click() { SetUpTestAccount(Where_SourceSink::Unknown); }

 private:
  Ref<TextInput> InputChangeName;
  Ref<Object> InputChangeNameSprite;
};
REGISTER_COMPONENT(PlayerInfoPvP);

class StartPvP : public Component {
 public:
  static void Describe(Schema<StartPvP>& s) {
    s.Base<Component>();
    s.Operations(OP(B_GoToPvP_Click), OP(B_Add_Gold_Click));
  }

  void B_GoToPvP_Click() { GoToPvP(); }
  void B_Add_Gold_Click() { SetUpTestAccount(Where_SourceSink::Test); }
};
REGISTER_COMPONENT(StartPvP);

}  // namespace korvane
