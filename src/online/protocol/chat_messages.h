// Chat rooms. A screen joins a room and gets its history; while it is in, every new message of the room comes
// as SCClanChat, the player's own included. Rooms: 0 the clan, 1 the world, 2 reserved, 3 the player's
// country. The answers reach the screens on Online().chat: `joined` with the history, whatever its status,
// and `posted` with each new line.
#pragma once

#include <vector>

#include "online/protocol/message.h"

namespace korvane {

struct Chat {
  static constexpr int CHAT_CLAN = 0;
  static constexpr int CHAT_WORLD = 1;
  static constexpr int CHAT_FRIEND = 2;
  static constexpr int CHAT_LOCAL = 3;
  static constexpr int CONTENT_TYPE_CHAT = 0;
  static constexpr int CONTENT_TYPE_DONATE = 1;
  static constexpr int CONTENT_TYPE_SYSTEM = 2;

  static void Describe(Schema<Chat>& s);

  std::string id;
  int type = 0;
  std::string code;
  std::string name;
  std::string facebookId;
  std::string appCenterId;
  int contentType = CONTENT_TYPE_CHAT;
  std::string content;  // An emoji is "/Emo1_" and its number, 1 to 8.
  int64_t time = 0;     // The server's, in milliseconds since 1970, UTC.
  bool isDeleted = false;
};

struct SCClanJoinChat;

struct CSClanJoinChat {
  using Answer = SCClanJoinChat;
  static constexpr int TYPE_JOIN_ROOM_CLAN = 0;
  static constexpr int TYPE_JOIN_ROOM_WORLD = 1;
  static constexpr int TYPE_JOIN_ROOM_FRIEND = 2;
  static constexpr int TYPE_JOIN_ROOM_LOCAL = 3;

  int type = 0;
  REQUEST(CSClanJoinChat);
};

struct CSClanLeaveChat {
  int type = 0;
  REQUEST(CSClanLeaveChat);
};

struct SCClanChat;
// A line, under the id that the game gave it as the player first tapped Send. A line that could not go keeps
// its id when it comes back to the field, so that Send tapped again sends the same line: the server posts a
// line once for each id, and answers one sent again with the line that it posted.
struct CSClanChat {
  using Answer = SCClanChat;
  // The content through the word filter: every chat text leaves the game so.
  static CSClanChat Filtered(int type, std::string_view content, std::string lineId);
  // A new line's id, in the form of the server's own ids.
  static std::string FreshLineId();

  int type = 0;
  std::string content;
  std::string lineId;
  REQUEST(CSClanChat);
};

struct SCClanJoinChat : SCMessage {
  int type = 0;
  std::vector<Chat> histories;  // Oldest first.
  RESPONSE(SCClanJoinChat);
};

struct SCClanLeaveChat : SCMessage {
  int type = 0;
  IGNORED_RESPONSE(SCClanLeaveChat);
};

struct SCClanChat : SCMessage {
  std::optional<Chat> chat;
  // The id that the sender's game gave the line. An older server names none, nor a card request.
  std::string lineId;
  // Another pilot's line of the room, a card request, or the player's line from his other device: only the
  // line that this game sent answers it.
  bool IsNotice() const override;
  RESPONSE(SCClanChat);
};

}  // namespace korvane
