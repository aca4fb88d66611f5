#include "social/chat/chat_line_back.h"

#include <utility>

#include "engine/ui/text_input.h"
#include "online/protocol/chat_messages.h"
#include "online/session/online_action.h"

namespace korvane {

std::string ChatLineBack::IdFor(std::string_view text, const Room& room) {
  Line line = std::exchange(back, {});
  const bool isLineBack = !line.id.empty() && text == line.text && room == line.room;
  return isLineBack ? std::move(line.id) : CSClanChat::FreshLineId();
}

void ChatLineBack::GiveBack(engine::TextInput& field, const ActionFailure& failure, Line line) {
  if (!field.Text().empty()) return;
  field.SetText(line.text);
  // The server posted nothing that it refused: the same text is a new line.
  if (failure.kind == ActionFailure::Kind::Refused) {
    line.id.clear();
    line.content.clear();
  }
  back = std::move(line);
}

// Its answer, or the room's push of it, may come after the game gave up on the line. A line typed over it
// stays in the field, but the id goes all the same, since the line went.
void ChatLineBack::TakeIfPosted(engine::TextInput& field, const Chat& chat) {
  if (back.id.empty()) return;
  if (chat.type != back.room.type || chat.contentType != Chat::CONTENT_TYPE_CHAT ||
      chat.code != back.room.code || chat.content != back.content)
    return;
  if (field.Text() == back.text) field.Clear();
  back = {};
}

}  // namespace korvane
