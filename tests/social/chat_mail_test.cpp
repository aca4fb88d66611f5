// The chat and the mailbox on the home screen, against answers that the test gives: the rules that a
// script reaches only by chance.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/popups/popup_manager.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/chat/chat_list.h"
#include "social/chat/popup_chat_world.h"
#include "social/mail/mail_box.h"
#include "social/mail/mail_messages.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class ChatMailTest : public support::EngineTest {
 protected:
  ChatMailTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("100001");
    CachePvp::SetName("Ana");
  }

  ~ChatMailTest() override { run.reset(); }

  static void Receive(std::string_view event, const std::string& json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  static std::string Line(int index, std::string_view code = "7") {
    return fmt::format(R"({{"id":"m{0}","type":1,"code":"{1}","name":"Bo","content":"line {0}","time":{2}}})",
                       index, code, 1000000 + int64_t{index} * 60000);
  }

  Ref<PopupChatWorld> OpenChat() {
    PopupManager::ShowChatWorldPopup();
    StepSeconds(1);
    const Ref<PopupChatWorld> chat =
        PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)->GetComponent<PopupChatWorld>();
    chat->Show();
    StepSeconds(1);
    return chat;
  }

  // The world room's list, opened on a history of `lines` lines.
  Ref<RecyclingList> OpenWorldWithHistory(int lines) {
    OpenChat();
    std::string history;
    for (int i = 0; i < lines; ++i)
      history += (i ? "," : "") + Line(i);
    Receive("clan_join_chat", R"({"type":1,"histories":[)" + history + "]}");
    StepSeconds(1);
    return PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
        ->FindDescendant("worldList")
        ->GetComponent<RecyclingList>();
  }

  bool Sent(std::string_view event, int type) const {
    return std::ranges::any_of(sent, [&](const CSMessage& request) {
      return request.event == event && request.fields["type"] == Value(type);
    });
  }

  std::vector<CSMessage> sent;
};

TEST_F(ChatMailTest, OnlyTheEightEmojiAreDrawnAsEmoji) {
  for (const auto& [content, emoji] : std::vector<std::pair<std::string, std::string>>{{"/Emo1_1", "Emo1_1"},
                                                                                       {"/Emo1_8", "Emo1_8"},
                                                                                       {"/Emo1_9", ""},
                                                                                       {"/Emo1_x", ""},
                                                                                       {"/Emo1_", ""},
                                                                                       {"/Emo1_12", ""},
                                                                                       {"/Emo1_5 hi", ""},
                                                                                       {"hello", ""}}) {
    EXPECT_EQ(InfiniteItemChatWorld::EmojiOf(content), emoji) << content;
  }
}

// A header's time is the reader's own, on a twelve-hour clock, with the day before the month.
TEST_F(ChatMailTest, AHeadersTimeReadsOnATwelveHourClock) {
  constexpr int64_t kMinute = 60'000, kHour = 60 * kMinute, kDay = 24 * kHour;
  const std::pair<int64_t, std::string_view> kCases[] = {
      {0, "12:00 01-01"},
      {13 * kHour + 5 * kMinute, "01:05 01-01"},
      {60 * kDay + 12 * kHour + 30 * kMinute, "12:30 02-03"},
      {364 * kDay + 23 * kHour + 59 * kMinute, "11:59 31-12"},
  };
  const auto local = static_cast<int64_t>(ServerClock::LocalGMT());
  for (const auto& [utc, shown] : kCases)
    EXPECT_EQ(InfiniteItemChatWorld::TimeText(utc - local), shown) << utc;
}

// A line joins the group above it, under the same header, when the same pilot wrote both as chat less than
// 45 seconds apart.
TEST_F(ChatMailTest, ALineJoinsItsSendersGroupWithin45Seconds) {
  struct Case {
    std::string_view code;
    int contentType;
    int64_t later;
    bool joins;
  };
  constexpr Case kCases[] = {
      {"7", Chat::CONTENT_TYPE_CHAT, 0, true},        {"7", Chat::CONTENT_TYPE_CHAT, 44'999, true},
      {"7", Chat::CONTENT_TYPE_CHAT, 45'000, false},  {"8", Chat::CONTENT_TYPE_CHAT, 1'000, false},
      {"7", Chat::CONTENT_TYPE_DONATE, 1'000, false}, {"", Chat::CONTENT_TYPE_CHAT, 1'000, false},
  };
  for (const Case& row : kCases) {
    Chat above;
    above.code = row.code;
    above.contentType = row.contentType;
    above.time = 1'000'000;
    Chat message;
    message.code = row.code == "8" ? "7" : row.code;
    message.time = above.time + row.later;
    EXPECT_EQ(InfiniteItemChatWorld::ContinuesGroup(above, message), row.joins)
        << row.code << " " << row.contentType << " " << row.later;
  }
}

// An emoji sits in its sender's bubble as a line does: the bubble is the emoji's 76 and its padding.
TEST_F(ChatMailTest, AnEmojiSitsInABubble96High) {
  OpenChat();
  const std::string emoji =
      R"({"id":"a","type":1,"code":"7","name":"Bo","content":"/Emo1_4","time":1000000})";
  Receive("clan_join_chat", R"({"type":1,"histories":[)" + emoji + "]}");
  StepSeconds(1);
  const Ref<Object> row = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                              ->FindDescendant("worldList")
                              ->GetComponent<RecyclingList>()
                              ->RowAt(0);
  const Ref<Image> bubble = row->FindDescendant("sBackground")->GetComponent<Image>();
  EXPECT_EQ(row->FindDescendant("sEmoji")->GetComponent<Image>()->Sprite(), "Emo1_4");
  EXPECT_TRUE(bubble->object->IsActiveInScene());
  EXPECT_EQ(bubble->Size(), (Vec2{96, 96}));
  EXPECT_EQ(row->FindDescendant("boxCollider")->GetComponent<Widget>()->Height(), 76 + 64);
}

// Another pilot's header carries his name blue and bold, with the mark-up in his name escaped; the own
// header is the time alone.
TEST_F(ChatMailTest, AnotherPilotsHeaderMarksHisNameAndEscapesIt) {
  OpenChat();
  const std::string other =
      R"({"id":"a","type":1,"code":"7","name":" [b]Bo\n","content":"hi","time":1000000})";
  const std::string own = R"({"id":"b","type":1,"code":"100001","name":"Ana","content":"yo","time":9000000})";
  Receive("clan_join_chat", R"({"type":1,"histories":[)" + other + "," + own + "]}");
  StepSeconds(1);
  const Ref<RecyclingList> list = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                                      ->FindDescendant("worldList")
                                      ->GetComponent<RecyclingList>();
  const auto header = [&](int row) {
    return list->RowAt(row)->FindDescendant("lName")->GetComponent<Label>();
  };
  EXPECT_TRUE(header(0)->Text().starts_with("[5a82a8][b]" + EscapeMarkup("[b]Bo") + "[/b][-], "));
  EXPECT_TRUE(header(0)->PlainText().starts_with("[b]Bo, "));
  EXPECT_EQ(header(1)->Text().find('['), std::string::npos);
}

// A one-line message that continues its sender's group has a touch area of 76, and the list stacks it by 56;
// the group's first row, with its header, by 20 less than its touch area too.
TEST_F(ChatMailTest, AContinuingRowIsStackedBy20LessThanItsTouchArea) {
  OpenChat();
  const std::string first = R"({"id":"a","type":1,"code":"7","name":"Bo","content":"hi","time":1000000})";
  const std::string next = R"({"id":"b","type":1,"code":"7","name":"Bo","content":"yo","time":1001000})";
  Receive("clan_join_chat", R"({"type":1,"histories":[)" + first + "," + next + "]}");
  StepSeconds(1);
  const Ref<RecyclingList> list = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                                      ->FindDescendant("worldList")
                                      ->GetComponent<RecyclingList>();
  const auto heights = [&](int row) {
    const Ref<Object> shown = list->RowAt(row);
    return std::pair{shown->GetComponent<Widget>()->Height(),
                     shown->FindDescendant("boxCollider")->GetComponent<Widget>()->Height()};
  };
  EXPECT_EQ(heights(1), (std::pair{56.0f, 76.0f}));
  const auto [recorded, touch] = heights(0);
  EXPECT_EQ(touch - recorded, 20);
  EXPECT_GT(recorded, 56);
}

TEST_F(ChatMailTest, SwitchedOffWhileOpenTheChatLeavesItsRoomAndComesBackCollapsed) {
  const Ref<PopupChatWorld> chat = OpenChat();
  EXPECT_TRUE(Sent("clan_join_chat", 1));
  EXPECT_TRUE(PopupManager::IsChatWorldPopupActive());
  PopupManager::HideChatWorldPopup();
  EXPECT_TRUE(Sent("clan_leave_chat", 1));
  EXPECT_FALSE(chat->IsShow());
  EXPECT_EQ(chat->TypeChat(), -1);
  PopupManager::ShowChatWorldPopup();
  StepSeconds(1);
  EXPECT_FALSE(PopupManager::IsChatWorldPopupActive());
  // Nothing listens any more: an answer for another screen opens nothing here.
  sent.clear();
  Receive("player_info", R"({"player":{"code":"7"}})");
  Step();
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
}

// Each way out of the world room leaves it once, under its own type: the other room's tab leaves it before
// joining that one.
TEST_F(ChatMailTest, EachWayOutOfARoomLeavesThatRoomOnce) {
  struct Case {
    std::string_view way;
    std::function<void(PopupChatWorld&)> leave;
  };
  const Case cases[] = {
      {"the other room", [](PopupChatWorld& chat) { chat.ButtonLocal(); }},
      {"hidden", [](PopupChatWorld& chat) { chat.Hide(); }},
      {"switched off", [](PopupChatWorld&) { PopupManager::HideChatWorldPopup(); }},
  };
  for (const auto& [way, leave] : cases) {
    const Ref<PopupChatWorld> chat = OpenChat();
    ASSERT_EQ(chat->TypeChat(), 1) << way;
    sent.clear();
    leave(*chat);
    StepSeconds(0.5f);
    EXPECT_EQ(std::ranges::count(sent, "clan_leave_chat", &CSMessage::event), 1) << way;
    EXPECT_TRUE(Sent("clan_leave_chat", 1)) << way;
    if (chat->IsShow()) chat->Hide();
    StepSeconds(1);
  }
}

// Offline, a room is not joined and a line is not sent: the player is told, and his line stays to send again.
// A refused history leaves the list as it was.
TEST_F(ChatMailTest, OfflineTheChatSaysSoAndKeepsTheLine) {
  const Ref<PopupChatWorld> chat = OpenChat();
  Receive("clan_join_chat", R"({"type":1,"histories":[)" + Line(1) + "]}");
  StepSeconds(1);
  Receive("clan_join_chat", R"({"status":1,"type":1,"histories":[]})");
  StepSeconds(1);
  const Ref<RecyclingList> list = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                                      ->FindDescendant("worldList")
                                      ->GetComponent<RecyclingList>();
  EXPECT_EQ(list->Count(), 1);

  Online::Edit().account.isConnectServer = false;
  sent.clear();
  const Ref<TextInput> input = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                                   ->FindDescendant("inputButtonChat")
                                   ->GetComponent<TextInput>();
  input->SetText("hello");
  chat->ButtonSubmitChat();
  chat->ButtonLocal();
  StepSeconds(0.3f);
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);
  EXPECT_FALSE(Sent("clan_chat", 1));
  EXPECT_FALSE(Sent("clan_join_chat", 3));
  EXPECT_EQ(input->Text(), "hello");
}

// A world line that the server refused, or did not answer, comes back to the field that the send cleared,
// where the player has typed nothing since: a refused one goes again as a new line, one without an answer
// under its id, since the server may have posted it. An emoji that could not go puts nothing in the field.
TEST_F(ChatMailTest, ALineThatCouldNotGoComesBackToTheEmptyField) {
  const Ref<PopupChatWorld> chat = OpenChat();
  Receive("clan_join_chat", R"({"type":1,"histories":[]})");
  StepSeconds(1);
  const Ref<TextInput> input = PopupManager::Find(PopupManager::POPUP_CHAT_WORLD)
                                   ->FindDescendant("inputButtonChat")
                                   ->GetComponent<TextInput>();
  struct Case {
    std::string_view refusal;  // Empty: no answer comes.
    std::string_view typedSince;
    std::string_view field;
    bool isSameLine;
  };
  constexpr Case kCases[] = {
      {R"({"status":3,"message":"Wait a moment before you write again."})", "", "hello", false},
      {R"({"status":4,"message":"That message is too long."})", "", "hello", false},
      {R"({"status":2,"message":"Join the room first."})", "hi there", "hi there", false},
      {"", "", "hello", true},
  };
  for (const Case& row : kCases) {
    sent.clear();
    input->SetText("hello");
    chat->ButtonSubmitChat();
    ASSERT_TRUE(Sent("clan_chat", 1)) << row.refusal;
    const std::string lineId = sent.back().fields["lineId"].AsText();
    EXPECT_EQ(input->Text(), "");
    if (!row.typedSince.empty()) input->SetText(std::string(row.typedSince));
    if (row.refusal.empty()) {
      StepSeconds(Online::kAnswerSeconds + 1);
    } else {
      Receive("clan_chat", std::string(row.refusal));
      StepSeconds(0.3f);
      EXPECT_NE(support::ToastsOnScreen().find(ParseJson(row.refusal).value()["message"].AsText()),
                std::string::npos)
          << row.refusal;
    }
    EXPECT_EQ(input->Text(), row.field) << row.refusal;
    // The wait between two lines is over.
    StepSeconds(4);
    input->SetText("hello");
    chat->ButtonSubmitChat();
    EXPECT_EQ(sent.back().fields["lineId"].AsText() == lineId, row.isSameLine) << row.refusal;
    // The line's answers: the one that the game gave up on still waits for its own.
    while (Online::IsWaiting("clan_chat"))
      Receive("clan_chat", R"({"chat":{"id":"own","type":1,"code":"100001","content":"hello"}})");
    StepSeconds(4);
    input->Clear();
  }
  sent.clear();
  chat->ButtonChatEmoji(2);
  ASSERT_TRUE(Sent("clan_chat", 1));
  Receive("clan_chat", R"({"status":3,"message":"Wait a moment before you write again."})");
  StepSeconds(1);
  EXPECT_EQ(input->Text(), "");
}

// A row's View asks for its sender and opens his profile with the answer; offline it says so and opens
// nothing.
TEST_F(ChatMailTest, ARowsViewOpensItsSendersProfileOrSaysWhyNot) {
  const Ref<InfiniteItemChatWorld> row =
      OpenWorldWithHistory(1)->RowAt(0)->GetComponent<InfiniteItemChatWorld>();
  Online::Edit().account.isConnectServer = false;
  row->ClickView();
  StepSeconds(0.3f);
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());

  Online::Edit().account.isConnectServer = true;
  sent.clear();
  row->ClickView();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields["code"], Value("7"));
  Receive("player_info", R"({"player":{"code":"7","name":"Bo"}})");
  StepSeconds(0.5f);
  EXPECT_TRUE(PopupManager::IsProfilePopupActive());

  // An answer that comes once the chat is closed opens nothing over the screen that the pilot went on to.
  PopupManager::HideProfilePopup();
  StepSeconds(0.5f);
  row->ClickView();
  PopupManager::HideChatWorldPopup();
  Receive("player_info", R"({"player":{"code":"7","name":"Bo"}})");
  StepSeconds(0.5f);
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
}

// Invite asks for the sender first: a pilot with a clan is not invited, one without is, and the answer says
// how it went.
TEST_F(ChatMailTest, ARowsInviteAsksForTheSenderAndInvitesOnlyAPilotWithoutAClan) {
  const Ref<InfiniteItemChatWorld> row =
      OpenWorldWithHistory(1)->RowAt(0)->GetComponent<InfiniteItemChatWorld>();
  const auto invitations = [&] {
    return std::ranges::count(sent, std::string("clan_invitation"), &CSMessage::event);
  };
  row->ClickInviteToTeam();
  Receive("player_info", R"({"player":{"code":"7","playerClan":{"id":3,"name":"Aces"}}})");
  StepSeconds(0.3f);
  EXPECT_EQ(invitations(), 0);
  EXPECT_EQ(support::ToastsOnScreen(), Localize("title_player_already_in_a_team"));
  // A short notice: gone 1.31 s after it came.
  StepSeconds(1.2f);
  EXPECT_EQ(support::ToastsOnScreen(), "");
  StepSeconds(1.5f);

  row->ClickInviteToTeam();
  Receive("player_info", R"({"player":{"code":"7"}})");
  EXPECT_EQ(invitations(), 1);
  Receive("clan_invitation", R"({"member":"7"})");
  StepSeconds(0.3f);
  EXPECT_EQ(support::ToastsOnScreen(), Localize("msg_you_have_invited_to_friend"));
  EXPECT_EQ(support::ToastLook(Localize("msg_you_have_invited_to_friend")), "titler_BG_glow4");
}

// The invite's refusal tells in the game's words only that the player may not invite; any other is told in
// the server's words as they came, which name the case as the server knows it, or the shared word without.
TEST_F(ChatMailTest, ARowsInviteRefusedTellsTheServersWordsButForAnInviterWithoutTheRight) {
  const Ref<InfiniteItemChatWorld> row =
      OpenWorldWithHistory(1)->RowAt(0)->GetComponent<InfiniteItemChatWorld>();
  const struct {
    int status;
    std::string message;
    std::string shown;
  } cases[] = {
      {SCClanInvitation::NOT_IN_CLAN, "You are in no clan.", "You are in no clan."},
      {SCClanInvitation::IS_MEMBER, "Bo is a member already.", "Bo is a member already."},
      {SCClanInvitation::MEMBER_HAS_CLAN, "Bo has joined another clan.", "Bo has joined another clan."},
      {SCClanInvitation::MEMBER_NOT_EXIST, "No such player.", "No such player."},
      {SCClanInvitation::CLAN_NOT_EXIST, "No such clan.", "No such clan."},
      {SCClanInvitation::FULL_MEMBER, "Your clan has 30 of 30 pilots.", "Your clan has 30 of 30 pilots."},
      {SCClanInvitation::MEMBER_HAS_CLAN, "", Localize("error")},
      {SCClanInvitation::UNAUTHORITY, "Only the master invites.", Localize("msg_permission_error")},
  };
  for (const auto& each : cases) {
    row->ClickInviteToTeam();
    Receive("player_info", R"({"player":{"code":"7"}})");
    Receive("clan_invitation", fmt::format(R"({{"status":{},"message":"{}"}})", each.status, each.message));
    StepSeconds(0.3f);
    EXPECT_EQ(support::ToastsOnScreen(), each.shown) << each.status << " " << each.message;
    StepSeconds(3);
  }
}

TEST_F(ChatMailTest, AFullHistoryScrollsBackToItsFirstLineAndTheListFollowsOnlyAReaderAtTheBottom) {
  const Ref<RecyclingList> list = OpenWorldWithHistory(100);
  ASSERT_EQ(list->Count(), 100);
  EXPECT_TRUE(list->RowAt(99));
  EXPECT_FALSE(list->RowAt(0));

  list->ScrollTo(0);
  StepSeconds(0.5f);
  EXPECT_TRUE(list->RowAt(0));
  Receive("clan_chat", R"({"chat":)" + Line(100) + "}");
  StepSeconds(0.5f);
  EXPECT_EQ(list->Count(), 101);
  EXPECT_TRUE(list->RowAt(0));
  EXPECT_FALSE(list->RowAt(100));
  // The same line twice, as after a reconnection, is shown once.
  Receive("clan_chat", R"({"chat":)" + Line(100) + "}");
  EXPECT_EQ(list->Count(), 101);

  list->View()->ScrollToEnd();
  StepSeconds(0.5f);
  Receive("clan_chat", R"({"chat":)" + Line(101) + "}");
  StepSeconds(0.5f);
  EXPECT_TRUE(list->RowAt(101));
}

// A reader who follows the newest keeps a room's history of lines and fifty more: past them the oldest go at
// once, and the list still shows the newest.
TEST_F(ChatMailTest, AListThatFollowsTheNewestKeepsAHistoryOfLinesAndFiftyMore) {
  const Ref<RecyclingList> list = OpenWorldWithHistory(100);
  const std::vector<Chat>& shown = list->object->GetComponent<InfiniteListChatWorldPopulator>()->Messages();
  for (int i = 100; i < 160; ++i) {
    Receive("clan_chat", R"({"chat":)" + Line(i) + "}");
    StepSeconds(0.1f);
  }
  ASSERT_EQ(list->Count(), 109);
  EXPECT_EQ(shown.front().content, "line 51");
  EXPECT_EQ(shown.back().content, "line 159");
  EXPECT_TRUE(list->RowAt(108));
}

// A reader who has scrolled back keeps his lines, up to a thousand: a busy room that brings more takes him to
// the newest, and the oldest go as for one who follows.
TEST_F(ChatMailTest, AReaderWhoHasScrolledBackKeepsAThousandLines) {
  const Ref<RecyclingList> list = OpenWorldWithHistory(100);
  const std::vector<Chat>& shown = list->object->GetComponent<InfiniteListChatWorldPopulator>()->Messages();
  list->ScrollTo(0);
  StepSeconds(0.5f);
  for (int i = 100; i < 1000; ++i)
    Receive("clan_chat", R"({"chat":)" + Line(i) + "}");
  StepSeconds(0.5f);
  EXPECT_EQ(list->Count(), 1000);
  EXPECT_TRUE(list->RowAt(0));
  Receive("clan_chat", R"({"chat":)" + Line(1000) + "}");
  StepSeconds(0.5f);
  ASSERT_EQ(list->Count(), 100);
  EXPECT_EQ(shown.front().content, "line 901");
  EXPECT_TRUE(list->RowAt(99));
}

TEST_F(ChatMailTest, AReusedMailRowShowsNeitherAnotherMailsClaimNorItsButtons) {
  CachePvp::SetKorvaneMailJson(
      R"({"listKorvaneMail":[{"id":"a","action":3,"hasClaimed":1,"items":[{"key":1,"value":5}],"eventTime":1},)"
      R"({"id":"b","action":0,"message":"no action","eventTime":1},{"id":"c","action":99,"eventTime":1}]})");
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> mail = PopupManager::Find(PopupManager::POPUP_MAIL);
  const auto row = [&](int index) { return mail->FindDescendant(fmt::format("item{}", index)); };
  const auto shows = [&](int index, std::string_view part) {
    return row(index)->FindDescendant(part)->IsActiveSelf();
  };
  EXPECT_TRUE(shows(0, "buttonClaimed") || shows(0, "buttonClaim"));
  EXPECT_TRUE(row(0)->FindDescendant("Award0")->FindDescendant("Claimed")->IsActiveSelf());
  for (const int index : {1, 2}) {
    EXPECT_TRUE(shows(index, "buttonDoNoThing")) << index;
    EXPECT_FALSE(shows(index, "buttonClaim")) << index;
    EXPECT_FALSE(row(index)->FindDescendant("Award0")->IsActiveSelf()) << index;
  }
  // A mail without sender is the system's, and opens no profile.
  CallPopup(row(1), "OnClick");
  Step();
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
  // Delete, and cancel: the row of an action outside the table comes back inert.
  CallPopup(row(2), "ButtonDelete");
  EXPECT_TRUE(shows(2, "buttonYesConfirm"));
  CallPopup(row(2), "bNoConfirmDelete");
  EXPECT_TRUE(shows(2, "buttonDoNoThing"));
  EXPECT_TRUE(shows(2, "buttonDelete"));
}

// Three rewards at most; a ship shows no count, a gold chest no slot, a premium pack its value. The date is
// the day of the sending, by the calendar of the server's clock.
TEST_F(ChatMailTest, AMailRowShowsItsFirstThreeRewardsByTheirKeysAndItsDay) {
  CachePvp::SetKorvaneMailJson(
      R"({"listKorvaneMail":[{"id":"a","action":3,"eventTime":1700000000000,"items":[{"key":6,"value":1},)"
      R"({"key":42,"value":3},{"key":23,"value":1},{"key":1,"value":5}]}]})");
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> row = PopupManager::Find(PopupManager::POPUP_MAIL)->FindDescendant("item0");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->FindDescendant("lDate")->GetComponent<Label>()->Text(), "14/11/2023");
  const auto award = [&](int slot) { return row->FindDescendant(fmt::format("Award{}", slot)); };
  const auto count = [&](int slot) {
    return award(slot)->FindDescendant("Count")->GetComponent<Label>()->Text();
  };
  const auto icon = [&](int slot) {
    return award(slot)->FindDescendant("Icon")->GetComponent<Image>()->Sprite();
  };
  EXPECT_TRUE(award(0)->IsActiveSelf());
  EXPECT_EQ(icon(0), KorvaneMail::GetSpriteName(6, 1).Sprite());
  EXPECT_EQ(count(0), "");
  EXPECT_FALSE(award(1)->IsActiveSelf());
  EXPECT_TRUE(award(2)->IsActiveSelf());
  EXPECT_EQ(icon(2), "item_premium_pack");
  EXPECT_EQ(count(2), "1");
  EXPECT_FALSE(row->FindDescendant("Award3"));
}

// A letter in the server's own words, stored as it came in the language that the player read then, reads in
// the one that he picks later; a player's letter reads as it came in either. The mailbox keeps one wording of
// each language that the game reads, and none of another.
TEST_F(ChatMailTest, AServersLetterStoredInOneLanguageReadsInTheOneThatThePlayerPicksLater) {
  ASSERT_TRUE(Localization::SetLanguage("Spanish"));
  Receive("korvane_mail",
          R"({"type":0,"listMailbox":[{"id":"invite","action":5,"eventTime":1,)"
          R"("message":"Bo te invita al clan Los Lobos.","wordings":[)"
          R"({"language":"en","message":"Bo invites you to the clan Los Lobos."},)"
          R"({"language":"xx","message":"?"},{"language":"es","message":"Bo te invita al clan Los Lobos."},)"
          R"({"language":"es","message":"again"}]},)"
          R"({"id":"hello","action":-1,"eventTime":1,"message":"Hola"}]})");
  StepSeconds(0.5f);
  std::vector<std::string> kept;
  const DataJsonMail stored = StoredMailbox();
  for (const LetterWording& wording : stored.listKorvaneMail.front().wordings)
    kept.push_back(wording.language + ": " + wording.message);
  EXPECT_EQ(kept, (std::vector<std::string>{"en: Bo invites you to the clan Los Lobos.",
                                            "es: Bo te invita al clan Los Lobos."}));
  const struct {
    std::string language;
    std::string invitation;
  } cases[] = {{"English", "Bo invites you to the clan Los Lobos."},
               {"Spanish", "Bo te invita al clan Los Lobos."}};
  for (const auto& each : cases) {
    ASSERT_TRUE(Localization::SetLanguage(each.language));
    PopupManager::ShowMailPopup();
    StepSeconds(1);
    const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_MAIL);
    const auto text = [&](const char* row) {
      return popup->FindDescendant(row)->FindDescendant("lMessage")->GetComponent<Label>()->Text();
    };
    EXPECT_EQ(text("item0"), each.invitation) << each.language;
    EXPECT_EQ(text("item1"), "Hola") << each.language;
    PopupManager::HideMailPopup();
    StepSeconds(1);
  }
  Localization::SetLanguage("English");
}

// The server sends a letter until it hears that the game has stored it. One deleted before the server heard
// (the receipt lost with the connection) stays deleted when it comes again, and is receipted again.
TEST_F(ChatMailTest, ALetterDeletedBeforeTheServerHeardOfItIsNotClaimedAgain) {
  const std::string mailbox =
      R"({"type":0,"listMailbox":[{"id":"gift","action":3,"message":"gems","eventTime":1,)"
      R"("items":[{"key":2,"value":5}]},{"id":"news","action":-1,"message":"news","eventTime":1}]})";
  Receive("korvane_mail", mailbox);
  StepSeconds(0.5f);
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> gift = PopupManager::Find(PopupManager::POPUP_MAIL)->FindDescendant("item0");
  CallPopup(gift, "ButtonDelete");
  CallPopup(gift, "bYesConfirmDelete");
  StepSeconds(0.5f);
  sent.clear();
  Receive("korvane_mail", mailbox);
  StepSeconds(0.5f);
  std::vector<std::string> held;
  for (const KorvaneMail& mail : DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson()).listKorvaneMail)
    held.push_back(mail.id);
  EXPECT_EQ(held, std::vector<std::string>{"news"});
  const auto receipt = std::ranges::find(sent, std::string("korvane_mail_received"), &CSMessage::event);
  ASSERT_NE(receipt, sent.end());
  EXPECT_EQ(receipt->fields["ids"], ParseJson(R"(["gift","news"])").value());
  // Once the server has heard, it sends the letter no more, and the mailbox forgets it.
  Receive("korvane_mail", R"({"type":0,"listMailbox":[]})");
  StepSeconds(0.5f);
  EXPECT_TRUE(DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson()).deletedIds.empty());
}

// A letter's reward is the game's own, and the mailbox the device's: the saved game names the letters
// claimed, and a copy taken from the server that does not name one (another device's upload won over this
// game's) lacks its reward, so that letter can be claimed again, once its claim was granted. One that the
// copy names stays claimed.
TEST_F(ChatMailTest, ALetterWhoseClaimATakenCopyDropsCanBeClaimedAgain) {
  Receive("korvane_mail",
          R"({"type":0,"listMailbox":[{"id":"gift","action":3,"message":"gems","eventTime":1,)"
          R"("items":[{"key":2,"value":5}]}]})");
  StepSeconds(0.5f);
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  CallPopup(PopupManager::Find(PopupManager::POPUP_MAIL)->FindDescendant("item0"), "ButtonClaim");
  StepSeconds(0.5f);
  // Until the claim is granted, its rewards wait with it, whatever copy is taken.
  ClaimedLetters::Replace({"elsewhere"});
  EXPECT_EQ(StoredMailbox().listKorvaneMail.front().hasClaimed, 1);
  ClaimedLetters::Replace({"gift"});
  CallPopup(PopupManager::Find(PopupManager::POPUP_CLAIM), "GetRewardConfirm");
  StepSeconds(0.5f);
  const auto letter = [] { return StoredMailbox().listKorvaneMail.front(); };
  EXPECT_EQ(letter().hasClaimed, 1);
  ClaimedLetters::Replace({"elsewhere", "gift"});
  EXPECT_EQ(letter().hasClaimed, 1);
  ClaimedLetters::Replace({"elsewhere"});
  const KorvaneMail again = letter();
  EXPECT_EQ(again.hasClaimed, 0);
  EXPECT_EQ(again.action, KorvaneMail::ACTION_CLAIM);
  EXPECT_TRUE(ClaimedLetters::TakeDropped().empty());
}

// The server offers a letter with rewards to each device of the account until a copy of the saved game names
// it as claimed, so another device may hold it unclaimed as this game takes that copy, which holds its
// reward: the letter is claimed here too, whether it came before the copy or after it, where its claim paid
// again.
TEST_F(ChatMailTest, ALetterThatATakenCopyNamesAsClaimedIsNotClaimedAgain) {
  const std::string mailbox =
      R"({"type":0,"listMailbox":[{"id":"gift","action":3,"message":"gems","eventTime":1,)"
      R"("items":[{"key":2,"value":5}]}]})";
  const std::vector<std::function<void()>> orders = {
      [&] {
        Receive("korvane_mail", mailbox);
        ClaimedLetters::Replace({"gift"});
      },
      [&] {
        ClaimedLetters::Replace({"gift"});
        Receive("korvane_mail", mailbox);
      },
  };
  for (size_t order = 0; order < orders.size(); ++order) {
    SCOPED_TRACE(order == 0 ? "letter first" : "copy first");
    CachePvp::SetKorvaneMailJson("");
    ClaimedLetters::Replace({});
    orders[order]();
    StepSeconds(0.5f);
    PopupManager::ShowMailPopup();
    StepSeconds(1);
    CallPopup(PopupManager::Find(PopupManager::POPUP_MAIL)->FindDescendant("item0"), "ButtonClaim");
    StepSeconds(0.5f);
    EXPECT_FALSE(PopupManager::IsClaimPopupActive());
    const KorvaneMail letter = StoredMailbox().listKorvaneMail.front();
    EXPECT_EQ(letter.hasClaimed, 1);
    EXPECT_EQ(letter.action, KorvaneMail::ACTION_CLAIMED);
    PopupManager::HideMailPopup();
    StepSeconds(0.5f);
  }
}

// Two letters of one reward, one granted and one whose claim waits for its confirmation, dropped by one copy:
// the claim that waits holds one letter's reward, not both, so the other may be claimed again.
TEST_F(ChatMailTest, OneClaimThatWaitsHoldsTheRewardOfOneLetterAlike) {
  Receive("korvane_mail",
          R"({"type":0,"listMailbox":[{"id":"gift1","action":3,"message":"gems","eventTime":1,)"
          R"("items":[{"key":2,"value":5}]},{"id":"gift2","action":3,"message":"gems","eventTime":1,)"
          R"("items":[{"key":2,"value":5}]}]})");
  StepSeconds(0.5f);
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> mail = PopupManager::Find(PopupManager::POPUP_MAIL);
  CallPopup(mail->FindDescendant("item0"), "ButtonClaim");
  StepSeconds(0.5f);
  CallPopup(PopupManager::Find(PopupManager::POPUP_CLAIM), "GetRewardConfirm");
  StepSeconds(0.5f);
  CallPopup(mail->FindDescendant("item1"), "ButtonClaim");
  StepSeconds(0.5f);
  ClaimedLetters::Replace({"elsewhere"});
  int claimed = 0;
  for (const KorvaneMail& letter : StoredMailbox().listKorvaneMail)
    claimed += letter.hasClaimed;
  EXPECT_EQ(claimed, 1);
}

// A copy of another device's that took this game's saved game names this game's letters, and that device's
// claims since push the oldest out at the list's bound: those the copy lacks while it names one claimed after
// them are held by the copy, and stay claimed. Those it lacks with none claimed after them named are dropped.
TEST_F(ChatMailTest, ALetterThatATakenCopyPushedOutAtItsBoundStaysClaimed) {
  std::vector<std::string> ours;
  for (int at = 0; at < ClaimedLetters::kKept; ++at)
    ours.push_back(fmt::format("ours{}", at));
  const struct {
    const char* name;
    int namedFrom;  // the first of ours that the copy names, in order; past the end, none
    std::vector<std::string> dropped;
  } cases[] = {
      {"one pushed out", 1, {}},
      {"all but the newest pushed out", ClaimedLetters::kKept - 1, {}},
      {"none named", ClaimedLetters::kKept, ours},
  };
  for (const auto& c : cases) {
    ClaimedLetters::Replace(ours);
    ClaimedLetters::TakeDropped();
    std::vector<std::string> copy(ours.begin() + c.namedFrom, ours.end());
    for (int at = 0; at < c.namedFrom; ++at)
      copy.push_back(fmt::format("theirs{}", at));
    ClaimedLetters::Replace(copy);
    std::vector<std::string> dropped = ClaimedLetters::TakeDropped();
    std::ranges::sort(dropped);
    std::vector<std::string> expected = c.dropped;
    std::ranges::sort(expected);
    EXPECT_EQ(dropped, expected) << c.name;
  }
}

// A member can come to his clan's room without a name (an invitation taken from the mailbox); the server
// would refuse his line without a word.
TEST_F(ChatMailTest, APilotWithoutANameIsAskedForOneAndHisClanLineWaits) {
  CachePvp::SetName("");
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  PopupManager::ShowClanPopup();
  StepSeconds(1);
  const Ref<Object> clan = PopupManager::Find(PopupManager::POPUP_CLAN);
  const Ref<TextInput> input = clan->FindDescendant("inputChat")->GetComponent<TextInput>();
  input->SetText("hello");
  CallPopup(clan->FindDescendant("chatObject"), "bSendChat");
  StepSeconds(0.5f);
  EXPECT_FALSE(Sent("clan_chat", 0));
  EXPECT_TRUE(PopupManager::IsRegisterPopupActive());
  EXPECT_EQ(input->Text(), "hello");

  PopupManager::HideRegisterPopup();
  CachePvp::SetName("Cy");
  CallPopup(clan->FindDescendant("chatObject"), "bSendChat");
  EXPECT_TRUE(Sent("clan_chat", 0));
  EXPECT_EQ(input->Text(), "");
}

// The badge counts both numbers; the mailbox drops, at each opening, the letters dated 6 March 2019 alone.
TEST_F(ChatMailTest, TheBadgeAddsBothCountsAndTheMailboxDropsOneDaysLetters) {
  Ref<Object> button;
  for (Object* root : Scenes::Roots())
    if (!button) button = root->FindDescendant("btnMail");
  ASSERT_TRUE(button);
  // The server's count may be any number; the badge neither overflows nor shows one below nothing.
  struct Case {
    std::string_view numMail;
    int pushed;
    std::string_view shown;
  };
  const Case cases[] = {
      {"2", 3, "5"}, {"0", 0, ""}, {"-4", 0, ""}, {"-4", 1, "1"}, {"2147483647", 3, "2.147.483.647"},
  };
  for (const Case& each : cases) {
    Receive("new_mail_num", fmt::format(R"({{"numMail":{}}})", each.numMail));
    CachePvp::SetNewMailNumberForce(each.pushed);
    Step();
    const bool shows = button->FindDescendant("backgroundNumber")->IsActiveSelf();
    EXPECT_EQ(shows ? button->FindDescendant("lNumber")->GetComponent<Label>()->Text() : "", each.shown)
        << each.numMail;
  }
  CachePvp::SetNewMailNumber(0);
  CachePvp::SetNewMailNumberForce(0);

  constexpr int64_t kSixthOfMarch2019 = 1551830400000;
  constexpr int64_t kDay = 86400000;
  CachePvp::SetKorvaneMailJson(fmt::format(
      R"({{"listKorvaneMail":[{{"id":"before","eventTime":{}}},{{"id":"that day","eventTime":{}}},)"
      R"({{"id":"late that day","eventTime":{}}},{{"id":"after","eventTime":{}}}]}})",
      kSixthOfMarch2019 - 1, kSixthOfMarch2019, kSixthOfMarch2019 + kDay - 1, kSixthOfMarch2019 + kDay));
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  std::vector<std::string> kept;
  for (const KorvaneMail& mail : DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson()).listKorvaneMail)
    kept.push_back(mail.id);
  EXPECT_EQ(kept, (std::vector<std::string>{"before", "after"}));
}

// A link mail opens only web and store addresses, and the mail is remembered for the return either way; its
// rewards are offered at the first return only. A player's mail opens his profile, and an opened text pushes
// the rows below it down by its own height.
TEST_F(ChatMailTest, AMailsLinkKeepsToTheLinkRulesAndAnOpenedTextMovesTheRowsBelow) {
  const std::string longText(600, 'x');
  CachePvp::SetKorvaneMailJson(
      R"({"listKorvaneMail":[)"
      R"({"id":"web","action":1,"url":"https://example.org/news","eventTime":1,"items":[{"key":1,"value":50}],)"
      R"("message":")" +
      longText +
      R"("},)"
      R"({"id":"file","action":1,"url":"file:///etc/passwd","eventTime":1},)"
      R"({"id":"shell","action":1,"url":"https://example.org/$(reboot) x","eventTime":1},)"
      R"({"id":"from","action":0,"eventTime":1,"player":{"code":"7","name":"Bo"}}]})");
  std::vector<std::string> log;
  Log::SetObserver([&](Log::Level, std::string_view line) { log.emplace_back(line); });
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> mail = PopupManager::Find(PopupManager::POPUP_MAIL);
  const Ref<RecyclingList> list = mail->FindDescendant("list")->GetComponent<RecyclingList>();
  const auto row = [&](int index) {
    if (!list->RowAt(index)) {
      list->ScrollTo(index);
      StepSeconds(0.5f);
    }
    return list->RowAt(index);
  };
  const std::vector<std::pair<std::string, std::string>> links = {
      {"web", "Opening https://example.org/news"}, {"file", "Refused"}, {"shell", "Refused"}};
  for (int index = 0; index < static_cast<int>(links.size()); ++index) {
    log.clear();
    CallPopup(row(index), "ButtonGoUrl");
    EXPECT_EQ(Online::Picks().openedMailId, links.at(index).first);
    const std::string& opened = links.at(index).second;
    EXPECT_TRUE(std::ranges::any_of(log, [&](const std::string& line) { return line.starts_with(opened); }))
        << index;
  }
  Log::SetObserver(nullptr);
  // Back from the page, the link mail's rewards are offered once.
  Online::Picks().openedMailId = "web";
  for (int comeback = 0; comeback < 2; ++comeback) {
    run->SetPaused(true);
    Step();
    run->SetPaused(false);
    StepSeconds(0.5f);
    EXPECT_EQ(PopupManager::IsClaimPopupActive(), comeback == 0) << comeback;
    PopupManager::HideClaimPopup();
    Online::Picks().openedMailId = "web";
  }
  Online::Picks().openedMailId.clear();

  CallPopup(row(3), "OnClick");
  StepSeconds(0.5f);
  EXPECT_TRUE(PopupManager::IsProfilePopupActive());
  PopupManager::HideProfilePopup();

  const auto area = [&](int index) { return row(index)->GetComponent<Widget>()->ScreenArea(); };
  list->ScrollTo(0);
  StepSeconds(0.5f);
  const float closedGap = area(0).min.y - area(1).max.y;
  CallPopup(row(0), "ButtonReadmore");
  StepSeconds(0.5f);
  EXPECT_GT(area(0).Size().y, area(1).Size().y * 1.5f);
  EXPECT_NEAR(area(0).min.y - area(1).max.y, closedGap, 0.01f);
}

// The card's list is master, vice masters from the last, then members, from lists that may be absent; the
// record that other screens hear stays as it came. A refused join leaves the greyed button.
TEST_F(ChatMailTest, TheMailboxClanCardListsLeadersFirstAndKeepsARefusedJoinGreyed) {
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  PopupManager::ShowMailPopup();
  StepSeconds(1);
  const Ref<Object> mail = PopupManager::Find(PopupManager::POPUP_MAIL);
  const Ref<Object> card = mail->FindDescendant("panelClanInfo");
  const auto codeAt = [&](int index) {
    return card->FindDescendant(fmt::format("item{}", index))
        ->FindDescendant("lId")
        ->GetComponent<Label>()
        ->Text();
  };
  mail->GetComponent<PopupMailBox>()->ShowClan(5);
  Receive("clan_info", R"({"info":{"id":5,"name":"Aces","size":60,"totalMember":4,"master":{"code":"1"},)"
                       R"("viceMaster":[{"code":"2"},{"code":"3"}],"members":[{"code":"4"}]}})");
  Step(2);
  ASSERT_TRUE(card->IsActiveSelf());
  EXPECT_TRUE(codeAt(0).ends_with("1")) << codeAt(0);
  EXPECT_TRUE(codeAt(1).ends_with("3")) << codeAt(1);
  EXPECT_TRUE(codeAt(2).ends_with("2")) << codeAt(2);
  EXPECT_TRUE(codeAt(3).ends_with("4")) << codeAt(3);

  mail->GetComponent<PopupMailBox>()->ShowClan(6);
  Receive("clan_info", R"({"info":{"id":6,"name":"Solo","size":60,"totalMember":1,"master":{"code":"9"}}})");
  Step(2);
  EXPECT_TRUE(codeAt(0).ends_with("9")) << codeAt(0);
  EXPECT_FALSE(card->FindDescendant("item1") && card->FindDescendant("item1")->IsActiveSelf());

  CallPopup(mail, "ButtonJoinClan");
  EXPECT_EQ(sent.back().event, "clan_invitation_accept");
  EXPECT_EQ(sent.back().fields["clanId"], Value(6));
  Receive("clan_invitation_accept", R"({"status":2})");
  EXPECT_TRUE(card->IsActiveSelf());
  EXPECT_TRUE(card->FindDescendant("buttonJoinDeactiveClanInfo")->IsActiveSelf());
  CallPopup(mail, "ButtonJoinClan");
  Receive("clan_invitation_accept", R"({"status":0})");
  EXPECT_FALSE(card->IsActiveSelf());
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_MEMBER);
}

}  // namespace
}  // namespace korvane
