#include "online/protocol/chat_messages.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <random>

#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

void Chat::Describe(Schema<Chat>& s) {
  s.Fields(FIELD(id), FIELD(type), FIELD(code), FIELD(name), FIELD(facebookId), FIELD(appCenterId),
           FIELD(contentType), FIELD(content), FIELD(time), FIELD(isDeleted));
}

DEFINE_REQUEST(CSClanJoinChat, CLAN_JOIN_CHAT, FIELD(type), CONSTANT(TYPE_JOIN_ROOM_CLAN),
               CONSTANT(TYPE_JOIN_ROOM_WORLD), CONSTANT(TYPE_JOIN_ROOM_FRIEND),
               CONSTANT(TYPE_JOIN_ROOM_LOCAL));
DEFINE_REQUEST(CSClanLeaveChat, CLAN_LEAVE_CHAT, FIELD(type));
DEFINE_REQUEST(CSClanChat, CLAN_CHAT, FIELD(type), FIELD(content), FIELD(lineId));
DEFINE_RESPONSE(SCClanJoinChat, CLAN_JOIN_CHAT, FIELD(type), FIELD(histories));
DEFINE_RESPONSE(SCClanLeaveChat, CLAN_LEAVE_CHAT, FIELD(type));
DEFINE_RESPONSE(SCClanChat, CLAN_CHAT, FIELD(chat), FIELD(lineId));

CSClanChat CSClanChat::Filtered(int type, std::string_view content, std::string lineId) {
  return CSClanChat{.type = type, .content = CachePvp::Output(content), .lineId = std::move(lineId)};
}

namespace {

// The ids of the lines that this game named last, newest at the back: the room's push of the player's line
// under another id is of his other device. A line waits for its answer seconds, and one line at a time comes
// back to the field, so a few are plenty.
constexpr size_t kLineIdsKept = 16;
std::deque<std::string>& LineIdsNamed() {
  static std::deque<std::string> ids;
  return ids;
}

}  // namespace

// From the system's source, not the game's seeded one, so that two games never name two lines alike: a
// random (version 4) id.
std::string CSClanChat::FreshLineId() {
  std::random_device source;
  std::uniform_int_distribution<uint32_t> word;
  const uint32_t words[] = {word(source), word(source), word(source), word(source)};
  std::string id =
      fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", words[0], words[1] >> 16, words[1] & 0xfff,
                  (words[2] >> 16 & 0x3fff) | 0x8000, words[2] & 0xffff, words[3]);
  std::deque<std::string>& named = LineIdsNamed();
  named.push_back(id);
  if (named.size() > kLineIdsKept) named.pop_front();
  return id;
}

void SCClanJoinChat::OnData() {
  Online().chat.joined.Raise(*this);
}

bool SCClanChat::IsNotice() const {
  // A refusal, or the word that a line sent again has gone, names no line.
  if (!chat) return false;
  if (chat->code != CachePvp::Code() || chat->contentType != Chat::CONTENT_TYPE_CHAT) return true;
  const std::deque<std::string>& named = LineIdsNamed();
  return !lineId.empty() && std::ranges::find(named, lineId) == named.end();
}

void SCClanChat::OnData() {
  if (Login::ReportFailure(*this, "SCClanChat -----")) return;
  Online().chat.posted.Raise(*this);
}

}  // namespace korvane
