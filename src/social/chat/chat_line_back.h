// A chat line that could not go comes back to the field that it was typed in, unless something else was typed
// there meanwhile, so that no refusal or lost answer loses what the player wrote. A refused line was not
// posted, and goes again as a new one. One whose answer did not come may have been posted: it goes again
// under its id, which the server posts once, and once it arrives in its room, late, it leaves the field. A
// line changed in the field, or sent to another room (another clan's, or as another account), is a new one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class TextInput;
}  // namespace engine

namespace korvane {

struct ActionFailure;
struct Chat;

class ChatLineBack {
 public:
  // Where a line goes: its room, the clan whose room it is (none for the others) and who says it.
  struct Room {
    int type = 0;
    std::int64_t clanId = 0;
    std::string code;

    bool operator==(const Room&) const = default;
  };
  // A line as it went: the text typed, its room, its id and its content as the room shows it.
  struct Line {
    std::string text;
    Room room;
    std::string id;
    std::string content;
  };

  // The id for the text typed to the room: the line's own where it is the one that came back, else a new one.
  // The line back is forgotten either way: the field is about to be cleared.
  std::string IdFor(std::string_view text, const Room& room);
  // After the line failed: back into the field, where the player typed nothing since.
  void GiveBack(engine::TextInput& field, const ActionFailure& failure, Line line);
  // A line of the room; the line back, where this is it, leaves the field and drops its id.
  void TakeIfPosted(engine::TextInput& field, const Chat& chat);

 private:
  Line back;
};

}  // namespace korvane
