// The PvP scene's private-room popup, and its two small panels: the name panel, which sends a new online
// name, and the test panel. The popup opens a room by its name, or joins one, as the server allows. The two
// panels carry buttons that grant gold and levels, so no scene of the game holds them; only test fixtures do.
#include <string>
#include <utility>

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/protocol/events.h"
#include "online/protocol/sync_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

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

USES_ASSETS("term", "room_join", "room_create", "room_name_invalid", "room_waiting", "room_busy",
            "room_exists", "room_missing", "room_wrong_password", "room_match_ended", "room_switch_to_join",
            "room_switch_to_create");

// Why the server refused to open or to join a room.
constexpr RefusalText kCreateRefusals[] = {{SCCreateRoom::JOINED_ROOM, "room_busy"},
                                           {SCCreateRoom::EXISTED_ROOM, "room_exists"}};
constexpr RefusalText kJoinRefusals[] = {{SCJoinRoom::JOINED_ROOM, "room_busy"},
                                         {SCJoinRoom::NOT_EXIST_ROOM, "room_missing"},
                                         {SCJoinRoom::WRONG_PASSWORD, "room_wrong_password"},
                                         {SCJoinRoom::MATCH_ENDED, "room_match_ended"}};

class PopupRoomPvP : public Component {
 public:
  NESTED_ENUM(RoomType, Create = 0, Join = 1);

  static void Describe(Schema<PopupRoomPvP>& s) {
    s.Base<Component>().Fields(FIELD(inputRoomName).Required(), FIELD(inputPassword).Required(),
                               FIELD(lTitle).Required(), FIELD(lButtonName).Required(), FIELD(lSwitch),
                               FIELD(buttons));
    s.Operations(OP(ShowPopupRoom), OP(OnClickBtnCreateOrJoin), OP(OnClickBtnClose), OP(OnClickBtnSwitch));
  }

  void ShowPopupRoom(RoomType type) {
    roomType = type;
    if (object->IsActiveSelf()) return LayOut();
    object->SetActive(true);
  }

  // The server closes a room with the connection of its pilot, and a restarted one holds none: once the game
  // has lost its connection the room that it waited in is gone, and the popup offers to open one again.
  void OnEnabled() override {
    Online().account.session.connectionChanged.Add(this, [this] {
      if (NetManager::Instance().IsOnline() || !std::exchange(isWaitingInRoom, false)) return;
      LayOutTexts();
      ShowFailure({.kind = ActionFailure::Kind::Offline});
    });
    LayOut();
  }

  // The answers of this showing's creates are no longer its own.
  void OnDisabled() override {
    Online().account.session.connectionChanged.Remove(this);
    ++showing;
    LeaveServerRoom(true);
  }

  void OnClickBtnCreateOrJoin() {
    const std::string name = inputRoomName->Text();
    if (name.empty()) {
      PopupManagerOrlen::ShowTextNotifiToast(Localize("room_name_invalid"), false, kNoticeSeconds,
                                             kNoticeDelay);
      return;
    }
    if (roomType == RoomType::Join) return JoinRoom(name);
    CreateRoom(name);
  }

  void OnClickBtnClose() { object->SetActive(false); }

  void OnClickBtnSwitch() {
    if (isWaitingInRoom) return;
    ShowPopupRoom(roomType == RoomType::Join ? RoomType::Create : RoomType::Join);
  }

  // Only the server's yes opens the room: the popup then says that it waits for a pilot to join by its name,
  // and the match begins as a friend's duel does when one joins.
  void CreateRoom(const std::string& roomName) {
    Online::Act(this, CSCreateRoom{.name = roomName, .password = inputPassword->Text()},
                {.answered =
                     [this, roomName, sentIn = showing](const SCCreateRoom&) {
                       if (sentIn != showing) return;
                       isWaitingInRoom = true;
                       lTitle->SetTextWithName(roomName, [](const std::string& name) {
                         return Localize("room_waiting", {{"name", name}});
                       });
                       // While the room waits only closing it is left.
                       if (buttons) buttons->SetActive(false);
                     },
                 .failed =
                     [this, sentIn = showing](const ActionFailure& failure) {
                       if (sentIn != showing) return;
                       ShowFailure(failure, kCreateRefusals);
                       if (failure.kind == ActionFailure::Kind::TimedOut) LeaveServerRoom(false);
                     }});
  }

  void JoinRoom(const std::string& roomName) {
    Online::Act(this, CSJoinRoom{.name = roomName, .password = inputPassword->Text()},
                {.answered = [this](const SCJoinRoom&) { object->SetActive(false); },
                 .failed = [](const ActionFailure& failure) { ShowFailure(failure, kJoinRefusals); }});
  }

 private:
  void LayOut() {
    LayOutTexts();
    inputRoomName->SetText(roomType == RoomType::Join ? "" : SornCacheGame::GetPrivateRoomNamePvP());
    inputPassword->Clear();
  }

  // The titles and buttons of the form, which leave what the pilot typed.
  void LayOutTexts() {
    const bool isJoin = roomType == RoomType::Join;
    lTitle->SetTerm(isJoin ? "room_join" : "room_create");
    lButtonName->SetTerm(isJoin ? "room_join" : "room_create");
    if (lSwitch) lSwitch->SetTerm(isJoin ? "room_switch_to_create" : "room_switch_to_join");
    if (buttons) buttons->SetActive(true);
  }

  // The room that the server may hold for this pilot closes: the one he waits in, or one that a create opened
  // after the game gave up on its answer, which would pair a pilot who believes that there is none. The leave
  // goes after that create, since the server takes a connection's requests in order, so a Create tapped again
  // opens the room anew, and its "You are in no room." is nothing wrong. While the popup stays, a create
  // still awaited settles the room itself; as it closes, nothing of its creates is left.
  void LeaveServerRoom(bool closing) {
    const bool createWaits = Online::IsWaiting(Events::CREATE_ROOM);
    if (std::exchange(isWaitingInRoom, false) || (closing ? createWaits : !createWaits)) CSLeaveRoom{}.Send();
  }

  Ref<TextInput> inputRoomName;
  Ref<TextInput> inputPassword;
  Ref<Label> lTitle;
  Ref<Label> lButtonName;
  Ref<Label> lSwitch;
  Ref<Object> buttons;
  RoomType roomType = RoomType::Create;
  bool isWaitingInRoom = false;
  // The popup's showings, counted as it closes: an answer to a create of an earlier one is not this one's.
  int showing = 0;
};
REGISTER_COMPONENT(PopupRoomPvP);

void ShowRoomPopup(Ref<Object> popup, bool join) {
  popup->GetComponent<PopupRoomPvP>()->ShowPopupRoom(join ? PopupRoomPvP::RoomType::Join
                                                          : PopupRoomPvP::RoomType::Create);
}

void CloseRoomPopup(Ref<Object> popup) {
  popup->GetComponent<PopupRoomPvP>()->OnClickBtnClose();
}

class PlayerInfoPvP : public Component {
 public:
  static void Describe(Schema<PlayerInfoPvP>& s) {
    s.Base<Component>().Fields(FIELD(InputChangeName).Required(), FIELD(InputChangeNameSprite).Required());
    s.Operations(OP(B_ChangeName_Click), OP(B_Close_Click), OP(B_GoToPvP_Click), OP(B_ChangeAvatar_Click));
  }

  void B_ChangeName_Click() { InputChangeNameSprite->SetActive(true); }

  // The server keeps the name and ignores an empty one. Offline the name would be lost: the panel stays, with
  // what was typed, and says why.
  void B_Close_Click() {
    const std::string name = InputChangeName->Text();
    if (!name.empty() && !NetManager::Instance().IsOnline())
      return ShowFailure({.kind = ActionFailure::Kind::Offline});
    CSChangeProfile{.avatar = "", .name = name}.Send();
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
