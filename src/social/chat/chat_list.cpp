#include "social/chat/chat_list.h"

#include <algorithm>
#include <ctime>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/save/server_clock.h"
#include "engine/content/codec.h"
#include "engine/content/schema.h"
#include "engine/net/network.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane {
namespace {

constexpr char kEmojiPrefix[] = "/Emo1_";
constexpr int kEmojiCount = 8;
constexpr float kEmojiHeight = 76;
constexpr float kHeaderHeight = 24;
constexpr float kContinuedHeader = 2;
constexpr float kBubblePadding = 10;
constexpr float kToastSeconds = 1.5f;

constexpr RefusalText kInvitationRefusals[] = {
    {SCClanInvitation::NOT_IN_CLAN, "msg_you_not_member_in_clan"},
    {SCClanInvitation::IS_MEMBER, "msg_player_was_member_your_clan"},
    {SCClanInvitation::MEMBER_HAS_CLAN, "msg_player_joined_other_clan"},
    {SCClanInvitation::MEMBER_NOT_EXIST, "msg_player_not_exist"},
    {SCClanInvitation::FULL_MEMBER, "msg_own_clan_full"},
    {SCClanInvitation::UNAUTHORITY, "msg_permission_error"}};
// A chat row's invitation tells only this refusal in the game's words, and every other in the server's.
constexpr RefusalText kChatInvitationRefusals[] = {{SCClanInvitation::UNAUTHORITY, "msg_permission_error"}};

constexpr RefusalText kDonationRefusals[] = {{SCDonate::NOT_EXIST, "msg_request_no_longer_available"},
                                             {SCDonate::EXPIRED, "msg_request_no_longer_available"},
                                             {SCDonate::FULLY, "msg_request_fully"},
                                             {SCDonate::NOT_ENOUNGH_QUOTA, "msg_request_not_enough_quota"},
                                             {SCDonate::DUPLICATE, "msg_request_duplicate"}};
constexpr float kDonationWidth = 300;
// The card, its count and the donate button, then the progress bar: a request's row is 160 high in all.
constexpr float kDonationHeight = 80;
constexpr int kBarWidth = 297;
constexpr float kRowPadding = 6;
constexpr float kListPadding = 10;
constexpr float kMineX = 270;
constexpr float kOtherX = -180;
constexpr char kDefaultAvatar[] = "avatar_default";
// The chat lines that an open list keeps, as many as a room's history, and how many more may come before the
// oldest go: a room where many write would otherwise grow the list, and the work of each line that comes, for
// as long as the chat stays open.
constexpr size_t kLinesKept = 100;
constexpr size_t kLinesBeyond = 50;
// The lines that a reader who has scrolled back keeps under him: a busy room that brings more while he reads
// takes him to the newest, and the oldest go, or the list would grow for as long as the chat stayed open.
constexpr size_t kLinesKeptScrolledBack = 1000;

// A chat line, or a card request that has ended, which goes as lines do.
bool IsLine(const Chat& chat) {
  return chat.contentType == Chat::CONTENT_TYPE_CHAT || chat.isDeleted;
}

// The name as a header shows it: trimmed, on one line, or the code when there is none.
std::string HeaderName(const Chat& chat) {
  std::string name;
  for (const char c : chat.name)
    if (c != '\n' && c != '\r') name += c;
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return chat.code;
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

bool IsMine(const Chat& chat) {
  return !chat.code.empty() && chat.code == CachePvp::Code();
}

}  // namespace

USES_ASSETS("sprite", InfiniteItemChatWorld::CHAT_ME, InfiniteItemChatWorld::CHAT_OTHER, "Emo1_{1..8}",
            kDefaultAvatar);
USES_ASSETS("term", "msg_cant_donate_yourself", "msg_not_enough_card", "msg_request_duplicate",
            "msg_request_fully", "msg_request_no_longer_available", "msg_request_not_enough_quota",
            "you_request", "name_request", "notifi_network_not_found", "notifi_pvp_disconnect_server",
            "msg_server_not_answering", "error", "title_player_already_in_a_team");

void InfiniteListChatWorldPopulator::Describe(Schema<InfiniteListChatWorldPopulator>& s) {
  s.Base<Component>().Fields(FIELD(list).Required(), FIELD(lEmpty));
  s.Operations(OP(HideOptionChat));
}
REGISTER_COMPONENT(InfiniteListChatWorldPopulator);

void InfiniteListChatLocalPopulator::Describe(Schema<InfiniteListChatLocalPopulator>& s) {
  s.Base<InfiniteListChatWorldPopulator>();
}
REGISTER_COMPONENT(InfiniteListChatLocalPopulator);

void InfiniteListChatWorldPopulator::OnCreated() {
  // Options left open would float away from their row. The list that follows a new line has no momentum.
  list->View()->onMove.Add(this, [this] {
    if (list->View()->Momentum() != 0) HideOptionChat();
  });
}

void InfiniteListChatWorldPopulator::OnEnabled() {
  const ChatView& chat = Online().chat;
  chat.joined.Add(this, [this](const SCClanJoinChat& answer) { LoadedChat(answer); });
  chat.posted.Add(this, [this](const SCClanChat& answer) { OnInputChatSubmit(answer); });
}

void InfiniteListChatWorldPopulator::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().chat.joined.Remove(this);
  Online().chat.posted.Remove(this);
}

// A refused history leaves the list as it was; its screen tells why.
void InfiniteListChatWorldPopulator::LoadedChat(const SCClanJoinChat& answer) {
  if (answer.status != SCMessage::SUCCESS || answer.type != room) return;
  listChatClan.clear();
  for (const Chat& chat : answer.histories)
    if (Accepts(chat, answer.timeServer)) listChatClan.push_back(chat);
  Online::Picks().topChat = 0;
  Online::Picks().bottomChat = 0;
  Rebind();
  // The newest line shows at the bottom, and the view stays there as the rows measure themselves.
  list->View()->ScrollToEnd();
}

void InfiniteListChatWorldPopulator::Replace(const Chat& chat) {
  const auto found = std::ranges::find(listChatClan, chat.id, &Chat::id);
  if (found == listChatClan.end()) {
    listChatClan.push_back(chat);
  } else {
    *found = chat;
  }
  if (lEmpty) lEmpty->SetActive(false);
  list->SetCount(listChatClan.size());
}

void InfiniteListChatClanPopulator::Describe(Schema<InfiniteListChatClanPopulator>& s) {
  s.Base<InfiniteListChatWorldPopulator>();
}
REGISTER_COMPONENT(InfiniteListChatClanPopulator);

// A new history starts with no wait; its listener goes first, so that the player's own requests in the
// history (Accepts) set the wait after it.
void InfiniteListChatClanPopulator::OnEnabled() {
  Online().chat.joined.Add(this, [this](const SCClanJoinChat& answer) {
    if (answer.status == SCMessage::SUCCESS && answer.type == room) ownRequestWaits.Raise(0);
  });
  InfiniteListChatWorldPopulator::OnEnabled();
  Online().clan.donationChanged.Add(this, [this](const SCDonateNotify& notice) { OnDonateNotify(notice); });
}

// A new request is added; a changed one replaces each message of its id where it stands, marked deleted when
// it has ended, and one that the list does not hold is not added. Any other action changes nothing.
void InfiniteListChatClanPopulator::OnDonateNotify(const SCDonateNotify& notice) {
  if (!notice.data) return;
  if (notice.action == SCDonateNotify::ACTION_INSERT) return Replace(*notice.data);
  if (notice.action != SCDonateNotify::ACTION_UPDATE && notice.action != SCDonateNotify::ACTION_DELETE)
    return;
  Chat changed = *notice.data;
  changed.isDeleted = notice.action == SCDonateNotify::ACTION_DELETE;
  ChangeInPlace(changed);
}

void InfiniteListChatClanPopulator::OnDisabled() {
  InfiniteListChatWorldPopulator::OnDisabled();
  Online().clan.donationChanged.Remove(this);
}

// A history leaves out the requests that are full. The player's own request, open or full, starts the wait
// for his next one; the newest stands.
bool InfiniteListChatClanPopulator::Accepts(const Chat& chat, int64_t serverTime) const {
  if (chat.contentType == Chat::CONTENT_TYPE_CHAT || chat.contentType == Chat::CONTENT_TYPE_SYSTEM)
    return true;
  if (chat.contentType != Chat::CONTENT_TYPE_DONATE) return false;
  const std::optional<Value> json = ParseJson(chat.content);
  const std::optional<ClanDonateData> data =
      json ? engine::FromJsonValue<ClanDonateData>(*json) : std::nullopt;
  if (!data) return true;
  const bool knowsPause = data->pauseSeconds > 0 && serverTime > 0;
  if (IsMine(chat) && (knowsPause || data->IsComplete())) ownRequestWaits.Raise(WaitAfter(*data, serverTime));
  return !data->IsComplete();
}

// A line's seconds left are those of when it was written, which a history keeps: the pause runs from the
// request's start on the server's clock. A line of a server that does not tell the pause has its seconds.
int64_t InfiniteListChatClanPopulator::WaitAfter(const ClanDonateData& request, int64_t serverTime) {
  constexpr int64_t kLongestMs = int64_t{kLongestWait} * 1000;
  int64_t leftMs = std::clamp<int64_t>(request.remainTime, 0, kLongestWait) * 1000;
  if (request.pauseSeconds > 0 && serverTime > 0) {
    const int64_t start = std::clamp<int64_t>(request.startTime, 0, serverTime);
    const int64_t pause = std::min<int64_t>(request.pauseSeconds, kLongestWait);
    // The time gone first: the start lies at most at the server's time, which may be the largest number.
    const int64_t gone = serverTime - start;
    leftMs = gone >= pause * 1000 ? 0 : pause * 1000 - gone;
  }
  return std::clamp<int64_t>(leftMs, 0, kLongestMs);
}

void ItemChatSystem::Describe(Schema<ItemChatSystem>& s) {
  s.Base<Component>().Fields(FIELD(gSystem).Required(), FIELD(lTextSystem).Required(),
                             FIELD(lDateSystem).Required());
}
REGISTER_COMPONENT(ItemChatSystem);

// The date on the local clock, as "dd-MM-yyyy hh:mm" on the 12-hour clock.
bool ItemChatSystem::Show(const Chat& chat) {
  const bool notice = chat.contentType == Chat::CONTENT_TYPE_SYSTEM;
  gSystem->SetActive(notice);
  if (!notice) return false;
  const std::time_t seconds =
      static_cast<std::time_t>((chat.time + static_cast<int64_t>(ServerClock::LocalGMT())) / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  const int hour = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
  lDateSystem->SetText(fmt::format("{:02}-{:02}-{} {:02}:{:02}", parts.tm_mday, parts.tm_mon + 1,
                                   parts.tm_year + 1900, hour, parts.tm_min));
  lTextSystem->SetForeignText(chat.content);
  return true;
}

void ItemChatDonation::Describe(Schema<ItemChatDonation>& s) {
  s.Base<Component>().Fields(FIELD(gDonation).Required(), FIELD(sCard).Required(),
                             FIELD(lYouHaveValue).Required(), FIELD(lReceived).Required(),
                             FIELD(sBackgroundBar).Required(), FIELD(buttonDonate).Required(),
                             FIELD(buttonDonateDeactive).Required());
  s.Operations(OP(ClickDonate), OP(ClickDonateDeactive));
}
REGISTER_COMPONENT(ItemChatDonation);

// Every row looks again after a gift, which may have taken the last card of its type; the row given to shows
// the gift as given.
void ItemChatDonation::OnEnabled() {
  Online().clan.donated.Add(this, [this](const SCDonate& answer) {
    if (!gDonation->IsActiveSelf()) return;
    const bool isGivenHere = answer.status == SCMessage::SUCCESS && answer.chatId == chatId;
    if (isGivenHere) requestDeactive = kGiven;
    ShowOwnCards();
    ShowButtons(!isGivenHere);
  });
}

void ItemChatDonation::OnDisabled() {
  Online().clan.donated.Remove(this);
}

float ItemChatDonation::Show(const Chat& chat, Vec2 place) {
  const std::optional<Value> json =
      chat.contentType == Chat::CONTENT_TYPE_DONATE ? ParseJson(chat.content) : std::nullopt;
  const std::optional<ClanDonateData> data =
      json ? engine::FromJsonValue<ClanDonateData>(*json) : std::nullopt;
  gDonation->SetActive(data.has_value());
  if (!data) return 0;
  chatId = chat.id;
  cardType = data->cardType;
  gDonation->SetLocalPosition2D(place);
  sCard->SetForeignSprite(KorvaneMail::GetSpriteName(data->cardType, 1).Sprite());
  ShowOwnCards();
  lReceived->SetText(fmt::format("{}/{}", data->received, data->maxCanReceive));
  // The server's counts may be as large as an int: the product is taken in 64 bits.
  const int64_t most = data->maxCanReceive;
  const int share =
      most > 0 ? static_cast<int>(std::clamp<int64_t>(data->received, 0, most) * kBarWidth / most) : 0;
  sBackgroundBar->SetWidth(static_cast<float>(share));
  sBackgroundBar->object->SetLocalPosition2D(
      {(share - kBarWidth) / 2.0f, sBackgroundBar->object->LocalPosition().y});
  sBackgroundBar->object->SetActive(share > 0);
  const bool given = std::ranges::find(data->donaters, CachePvp::Code()) != data->donaters.end();
  requestDeactive = IsMine(chat)         ? kOwnRequest
                    : given              ? kGiven
                    : data->IsComplete() ? kFull
                    : chat.isDeleted     ? kEnded
                                         : kCanDonate;
  ShowButtons();
  return kDonationHeight;
}

// Without the card, another's request says so before any reason of its own; the row just given to says that
// it was, whatever the gift left.
void ItemChatDonation::ShowButtons(bool asksForCard) {
  typeDonateDeactive = requestDeactive;
  if (asksForCard && typeDonateDeactive != kOwnRequest && ClanCards::Count(cardType).value_or(0) < 1)
    typeDonateDeactive = kNoCard;
  buttonDonate->SetActive(typeDonateDeactive == kCanDonate);
  buttonDonateDeactive->SetActive(typeDonateDeactive != kCanDonate);
}

void ItemChatDonation::ShowOwnCards() {
  const std::optional<int> owned = ClanCards::Count(cardType);
  const std::optional<int> needed = ClanCards::NeededForNextRank(cardType);
  lYouHaveValue->object->SetActive(owned && needed);
  if (!owned || !needed) return;
  // The first ship's count keeps a blank after its slash, as the game's rules for it have it.
  constexpr int kFirstShip = 10;
  lYouHaveValue->SetText(fmt::format("[b]{}[/b]/{}{}", CountText(*owned), cardType == kFirstShip ? " " : "",
                                     CountText(*needed)));
}

void ItemChatDonation::ClickDonateDeactive() {
  // An ended request says so as the server's refusal of it would: a button that said nothing looked broken.
  static constexpr const char* kReasons[] = {"msg_cant_donate_yourself", "msg_not_enough_card",
                                             "msg_request_duplicate", "msg_request_fully",
                                             "msg_request_no_longer_available"};
  if (typeDonateDeactive < kOwnRequest || typeDonateDeactive > kEnded) return;
  PopupManagerOrlen::ShowTextNotifiToast(Localize(kReasons[typeDonateDeactive]), false, kToastSeconds);
}

// The count is read again at the press: the button was chosen when the row was laid out. The row shows the
// gift as given only once the server has taken it, when the answer redraws every row.
void ItemChatDonation::ClickDonate() {
  if (ClanCards::Count(cardType).value_or(0) < 1) {
    requestDeactive = kCanDonate;
    ShowButtons();
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_not_enough_card"), false, kToastSeconds);
  }
  // Without a network the server is not the one away.
  if (!engine::Network::IsReachable())
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_network_not_found"), false, kToastSeconds);
  // The server checks the card against the saved game, which the card's own updates keep current.
  Online::Act(this, CSDonate{.chatId = chatId},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kDonationRefusals); }});
}

void InfiniteListChatWorldPopulator::ChangeInPlace(const Chat& chat) {
  bool isHeld = false;
  for (Chat& held : listChatClan) {
    if (held.id != chat.id) continue;
    held = chat;
    isHeld = true;
  }
  // The rows bind again where they stand: a donation to anyone's request would otherwise take the reader
  // back to the room's first line.
  if (isHeld) list->Refresh();
}

void InfiniteListChatWorldPopulator::Clear() {
  listChatClan.clear();
  Rebind();
}

void InfiniteListChatWorldPopulator::Rebind() {
  if (lEmpty) lEmpty->SetActive(listChatClan.empty());
  list->Show<InfiniteItemChatWorld>(
      listChatClan.size(), [this](InfiniteItemChatWorld& row, int index) { row.SetData(*this, index); });
}

void InfiniteListChatWorldPopulator::OnInputChatSubmit(const SCClanChat& answer) {
  if (!answer.chat || answer.chat->type != room) return;
  const Chat& chat = *answer.chat;
  if (!Accepts(chat, answer.timeServer)) return;
  // The server's history and its pushes may overlap after a reconnection.
  if (!chat.id.empty() && std::ranges::find(listChatClan, chat.id, &Chat::id) != listChatClan.end()) return;
  const Ref<ScrollView> view = list->View();
  const float before = view->MaxOffset() > 0 ? view->DragAmount() : 1;
  listChatClan.push_back(chat);
  // A reader who has scrolled back keeps his lines until he follows the newest again, or they are too many.
  const bool follows =
      before >= (IsMine(chat) ? kFollowOwn : kFollowOthers) ||
      static_cast<size_t>(std::ranges::count_if(listChatClan, IsLine)) > kLinesKeptScrolledBack;
  if (lEmpty) lEmpty->SetActive(false);
  if (follows && DropOldestLines()) {
    Rebind();
    list->View()->ScrollToEnd();
  } else {
    list->SetCount(listChatClan.size());
  }
  if (follows) StartRoutine(FollowNewest());
}

// Past the lines kept and those beyond, the oldest chat lines and ended card requests go; open card requests
// stay, as the room holds them.
bool InfiniteListChatWorldPopulator::DropOldestLines() {
  const auto lines = static_cast<size_t>(std::ranges::count_if(listChatClan, IsLine));
  if (lines <= kLinesKept + kLinesBeyond) return false;
  size_t dropping = lines - kLinesKept;
  std::vector<Chat> kept;
  kept.reserve(listChatClan.size() - dropping);
  for (Chat& chat : listChatClan) {
    if (IsLine(chat) && dropping > 0) {
      --dropping;
      continue;
    }
    kept.push_back(std::move(chat));
  }
  listChatClan = std::move(kept);
  return true;
}

// The new row measures itself in the next frames.
Routine InfiniteListChatWorldPopulator::FollowNewest() {
  list->View()->ScrollToEnd();
  co_await Frames(2);
  list->View()->ScrollToEnd();
}

void InfiniteListChatWorldPopulator::HideOptionChat() {
  for (int index = 0; index < list->Count(); ++index) {
    if (const Ref<Object> row = list->RowAt(index)) row->GetComponent<InfiniteItemChatWorld>()->HideOptions();
  }
}

void InfiniteItemChatWorld::Describe(Schema<InfiniteItemChatWorld>& s) {
  s.Base<Component>().Fields(FIELD(gChat).Required(), FIELD(sBackground).Required(),
                             FIELD(sAvatar).Required(), FIELD(smallFrame).Required(), FIELD(lText).Required(),
                             FIELD(sEmoji).Required(), FIELD(lName).Required(), FIELD(gOptionChat).Required(),
                             FIELD(gOptionChatNoClan).Required(), FIELD(gOptionChat_v).Required(),
                             FIELD(gOptionChat_vNoClan).Required(), FIELD(boxCollider).Required());
  s.Operations(OP(ClickAvatar), OP(ClickView), OP(ClickInviteToTeam));
}
REGISTER_COMPONENT(InfiniteItemChatWorld);

void InfiniteItemChatLocal::Describe(Schema<InfiniteItemChatLocal>& s) {
  s.Base<InfiniteItemChatWorld>();
}
REGISTER_COMPONENT(InfiniteItemChatLocal);

std::string InfiniteItemChatWorld::EmojiOf(std::string_view content) {
  const std::string_view prefix = kEmojiPrefix;
  if (content.size() != prefix.size() + 1 || !content.starts_with(prefix)) return "";
  const char number = content.back();
  if (number < '1' || number > '0' + kEmojiCount) return "";
  return std::string(content.substr(1));
}

bool InfiniteItemChatWorld::ContinuesGroup(const Chat& above, const Chat& message) {
  return !above.code.empty() && above.code == message.code && above.contentType == Chat::CONTENT_TYPE_CHAT &&
         above.time > message.time - kGroupGap;
}

std::string InfiniteItemChatWorld::TimeText(int64_t time) {
  const std::time_t seconds =
      static_cast<std::time_t>((time + static_cast<int64_t>(ServerClock::LocalGMT())) / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  const int hour = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
  return fmt::format("{:02}:{:02} {:02}-{:02}", hour, parts.tm_min, parts.tm_mday, parts.tm_mon + 1);
}

void InfiniteItemChatWorld::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (const auto picture = cache && !facebookID.empty() ? cache->Find(facebookID) : nullptr)
      sAvatar->SetPicture(picture);
  });
}

void InfiniteItemChatWorld::HideOptions() {
  for (const Ref<Object>& panel : {gOptionChat, gOptionChatNoClan, gOptionChat_v, gOptionChat_vNoClan})
    panel->SetActive(false);
}

void InfiniteItemChatWorld::ShowAvatar() {
  sAvatar->SetSprite(kDefaultAvatar);
  facebookID = m_Chat.facebookId;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache && !facebookID.empty() ? cache->FindOrRequest(facebookID) : nullptr)
    sAvatar->SetPicture(picture);
}

void InfiniteItemChatWorld::SetData(const InfiniteListChatWorldPopulator& owner, int index) {
  HideOptions();
  const std::vector<Chat>& messages = owner.Messages();
  m_Chat = messages.at(index);
  itemDataIndex = index;
  const bool mine = IsMine(m_Chat);
  const Ref<ItemChatSystem> notice = object->GetComponent<ItemChatSystem>();
  if (notice && notice->Show(m_Chat)) {
    gChat->SetActive(false);
    if (const Ref<ItemChatDonation> donation = object->GetComponent<ItemChatDonation>())
      donation->Show(m_Chat, {});
    if (const Ref<Widget> area = object->GetComponent<Widget>()) area->SetHeight(ItemChatSystem::HEIGHT);
    return;
  }

  // The header rule: the first message of a group carries the name, the time and the avatar.
  bool header = true;
  if (index > 0) {
    const Chat& above = messages.at(index - 1);
    if (above.code.empty()) {
      typeChat = 1;
    } else if (ContinuesGroup(above, m_Chat)) {
      header = false;
      typeChat = 0;
    } else if (above.code == m_Chat.code) {
      typeChat = 1;
    } else {
      typeChat = mine || IsMine(above) ? 2 : 1;
    }
  }
  // A card request keeps to its own 160.
  const float gap = !header || index == 0 || m_Chat.contentType == Chat::CONTENT_TYPE_DONATE
                        ? 0
                        : (!mine && typeChat == 1 ? 20 : 10);

  ShowAvatar();
  gChat->SetActive(true);
  // The clan's room has no emoji: its lines read as written.
  const std::string emoji = owner.Room() == Chat::CHAT_CLAN ? "" : EmojiOf(m_Chat.content);
  sEmoji->object->SetActive(!emoji.empty());
  lText->object->SetActive(emoji.empty());
  float contentWidth = kEmojiHeight;
  float contentHeight = kEmojiHeight;
  if (!emoji.empty()) {
    sEmoji->SetSprite(emoji);
  } else {
    const bool request = m_Chat.contentType == Chat::CONTENT_TYPE_DONATE;
    if (request) {
      // Another pilot's name is shown in gold, and as written.
      lText->SetText(
          mine ? Localize("you_request")
               : Localize("name_request",
                          {{"name", "[b][FFB900FF]" + EscapeMarkup(HeaderName(m_Chat)) + "[-][/b]"}}));
    } else {
      lText->SetForeignText(m_Chat.content);
    }
    const Rect area = lText->TextArea();
    contentWidth = std::max(area.Size().x, request ? kDonationWidth : 24.0f);
    contentHeight = std::max(lText->Height(), 30.0f);
  }

  const float headerHeight = header ? kHeaderHeight : kContinuedHeader;
  lName->object->SetActive(header);
  if (header) {
    if (mine) {
      lName->SetText(TimeText(m_Chat.time));
    } else {
      // Another pilot's name, marked blue and bold, then when he wrote, which a long name does not push out.
      const std::string time = TimeText(m_Chat.time);
      lName->SetTextWithName(HeaderName(m_Chat), [&time](const std::string& name) {
        return "[5a82a8][b]" + name + "[/b][-], " + time;
      });
    }
  }
  const float top = -gap;
  const float contentTop = top - headerHeight - kBubblePadding;
  const float side = mine ? kMineX : kOtherX;
  const Pivot pivot = mine ? Pivot::TopRight : Pivot::TopLeft;
  const float inward = mine ? -kBubblePadding : kBubblePadding;
  lName->SetPivot(pivot);
  lName->object->SetLocalPosition2D({side, top});
  lText->SetPivot(pivot);
  lText->object->SetLocalPosition2D({side + inward, contentTop});
  sEmoji->SetPivot(pivot);
  sEmoji->object->SetLocalPosition2D({side + inward, contentTop});
  sBackground->SetPivot(pivot);
  sBackground->object->SetLocalPosition2D({side, contentTop + kBubblePadding});
  sBackground->SetSize({contentWidth + 2 * kBubblePadding, contentHeight + 2 * kBubblePadding});
  sBackground->SetSprite(mine ? CHAT_ME : CHAT_OTHER);
  // Only another player's first message shows who wrote it.
  const bool avatar = header && !mine;
  sAvatar->object->SetActive(avatar);
  smallFrame->SetActive(avatar);
  sAvatar->object->SetLocalPosition2D({sAvatar->object->LocalPosition().x, top - 36});
  smallFrame->SetLocalPosition2D({smallFrame->LocalPosition().x, top - 36});

  if (const Ref<ItemChatDonation> donation = object->GetComponent<ItemChatDonation>()) {
    const float below = contentTop - contentHeight - kBubblePadding;
    const float centre =
        mine ? side - kBubblePadding - kDonationWidth / 2 : side + kBubblePadding + kDonationWidth / 2;
    const float extra = donation->Show(m_Chat, {centre, below});
    contentHeight += extra;
    sBackground->SetSize({contentWidth + 2 * kBubblePadding, contentHeight + 2 * kBubblePadding});
  }
  const bool request = m_Chat.contentType == Chat::CONTENT_TYPE_DONATE;
  const float bubble = emoji.empty() ? contentHeight + 2 * kBubblePadding : kEmojiHeight;
  // A card request keeps its own 160. Any other row's touch area is its content and 64 with the header, or
  // the list's padding, its content and 36 in a group; the list stacks it by that area less 20.
  const float touch = header ? contentHeight + 64 : kListPadding + contentHeight + 36;
  const float height =
      request ? gap + headerHeight + std::max(bubble, avatar ? 76.0f - headerHeight : 0.0f) + kRowPadding
              : gap + touch - 20;
  if (const Ref<Widget> area = object->GetComponent<Widget>()) area->SetHeight(height);
  boxCollider->SetHeight(request ? height - gap : touch);
  boxCollider->object->SetLocalPosition2D({0, top});
}

void InfiniteItemChatWorld::ClickAvatar() {
  const bool noClan = Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN;
  const Ref<Object> below = noClan ? gOptionChat_vNoClan : gOptionChat_v;
  const Ref<Object> above = noClan ? gOptionChatNoClan : gOptionChat;
  const Ref<Object> shown = itemDataIndex == 0 ? below : above;
  if (shown->IsActiveSelf()) return;
  if (const Ref<InfiniteListChatWorldPopulator> list =
          object->GetComponentInParent<InfiniteListChatWorldPopulator>())
    list->HideOptionChat();
  shown->SetActive(true);
}

void InfiniteItemChatWorld::ClickView() {
  LookUpSender(false);
}

void InfiniteItemChatWorld::ClickInviteToTeam() {
  LookUpSender(true);
}

// The sender's record, asked for by the option chosen: his profile opens, or he is invited to the clan when
// he has none. A row rebound meanwhile still acts for the sender it asked about.
void InfiniteItemChatWorld::LookUpSender(bool invite) {
  HideOptions();
  Online::Act(this, CSPlayerInfo{.code = m_Chat.code},
              {.answered =
                   [this, invite](const SCPlayerInfo& answer) {
                     if (!answer.player) return;
                     if (!invite) {
                       // Once the chat is closed, the profile would open over the screen that followed.
                       if (object->IsActiveInScene() && !PopupManager::IsProfilePopupActive())
                         PopupManager::ShowProfilePopup(answer.player);
                       return;
                     }
                     if (answer.player->playerClan)
                       return PopupManagerOrlen::ShowTextNotifiToast(
                           Localize("title_player_already_in_a_team"), false);
                     InviteToClan(answer.player->code);
                   },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void ShowInvitationFailure(const ActionFailure& failure) {
  ShowNamedFailure(failure, kInvitationRefusals);
}

void InfiniteItemChatWorld::InviteToClan(const std::string& code) {
  constexpr float kInvitedSeconds = 1.31f;
  Online::Act(
      this, CSClanInvitation{.member = code},
      {.answered =
           [](const SCClanInvitation&) {
             PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_you_have_invited_to_friend"), true,
                                                    kInvitedSeconds);
           },
       .failed = [](const ActionFailure& failure) { ShowFailure(failure, kChatInvitationRefusals); }});
}

}  // namespace korvane
