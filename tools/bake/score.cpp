/*
 * Turns an ABC tune into notes timed in seconds. ReadAbc runs abc2midi once to check the tune and
 * once to get the MIDI bytes, which MidiReader walks chunk by chunk through Bytes, a view that
 * moves forward as it is read. Notes are first timed in beats, and Read turns them into seconds at
 * the end, when the tempo is known.
 */
#include "score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace bake {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kBeatsInBar = 4;
constexpr float kLargestValue = 127;

enum Status { kNoteOff = 0x80, kNoteOn = 0x90, kControl = 0xb0, kProgram = 0xc0, kPressure = 0xd0 };
constexpr int kSystem = 0xf0;
constexpr int kMeta = 0xff;
constexpr int kMetaTempo = 0x51;
constexpr int kControlVolume = 7;
constexpr int kControlPan = 10;

class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : rest(bytes) {}

  bool Empty() const { return rest.empty(); }

  // Reading moves the view forward, so the order of calls is the order of the file. Asking for
  // more than is left throws std::out_of_range from the second substr.
  Bytes Take(size_t count) {
    const std::string_view taken = rest.substr(0, count);
    rest = rest.substr(count);
    return Bytes(taken);
  }

  // The highest byte comes first: 0x01 0xe0 is 480.
  int Number(size_t byteCount) {
    int number = 0;
    for (const unsigned char byte : Take(byteCount).rest) {
      number = number << 8 | byte;
    }
    return number;
  }

  // Each byte gives seven bits, and its top bit says that another follows: 0x81 0x48 is 1 * 128 +
  // 72 = 200.
  int VariableNumber() {
    int number = 0;
    for (int byte = 0x80; byte & 0x80;) {
      byte = Number(1);
      number = number << 7 | (byte & 0x7f);
    }
    return number;
  }

  Bytes Chunk() {
    Take(4);  // its name
    return Take(Number(4));
  }

 private:
  std::string_view rest;
};

// Times stay in beats until the whole file has been read.
class MidiReader {
 public:
  Score Read(Bytes file) {
    Bytes header = file.Chunk();
    header.Take(4);  // format and track count
    const double ticksInBeat = header.Number(2);
    while (!file.Empty()) {
      Bytes track = file.Chunk();
      // Ticks count from 0 again in each track, so the tracks sound together. At 480 ticks in a
      // beat, tick 720 is beat 1.5.
      for (int tick = 0; !track.Empty();) {
        tick += track.VariableNumber();
        ReadEvent(track, tick / ticksInBeat);
      }
    }

    double lastBeat = 0;
    for (Note& note : score.notes) {
      lastBeat = std::max(lastBeat, note.start + note.length);
      note.start *= score.beat;
      note.length *= score.beat;
    }
    constexpr double kSlack = 0.01;
    // The slack, a hundredth of a bar, keeps a note that ends slightly late from adding a bar:
    // beat 16.02 gives ceil(4.005 - 0.01) = 4 bars, not 5.
    score.seconds = std::ceil(lastBeat / kBeatsInBar - kSlack) * kBeatsInBar * score.beat;
    return score;
  }

 private:
  struct Channel {
    int program = 0;
    float volume = 1;
    float pan = 0;
    std::map<int, size_t> sounding;  // key to note
  };

  // abc2midi writes every status byte, so there is no running status to follow.
  void ReadEvent(Bytes& track, double beat) {
    const int status = track.Number(1);
    if (status >= kSystem) {
      // Only a meta event has a type byte before its length; the && keeps that byte from being
      // read for other system events.
      const bool isTempo = status == kMeta && track.Number(1) == kMetaTempo;
      Bytes data = track.Take(track.VariableNumber());
      // The tempo is in microseconds for a beat: 500000 becomes 0.5 seconds.
      if (isTempo) score.beat = data.Number(3) / 1e6;
      return;
    }
    const int kind = status & 0xf0;
    const int channelNumber = status & 0x0f;
    const int first = track.Number(1);
    // Program and pressure events have a single data byte. Reading a second would take the first
    // byte of the next event and put the rest of the track out of step.
    const float amount = kind == kProgram || kind == kPressure ? 0 : track.Number(1) / kLargestValue;

    Channel& channel = channels[channelNumber];
    if (kind == kProgram) channel.program = first;
    if (kind == kControl && first == kControlVolume) channel.volume = amount;
    if (kind == kControl && first == kControlPan) channel.pan = 2 * amount - 1;
    if (kind == kNoteOn || kind == kNoteOff) {
      // A new note on a key that still sounds ends the earlier one as well. A note-on of amount 0
      // stops here and starts nothing.
      if (const auto ended = channel.sounding.extract(first)) {
        Note& note = score.notes[ended.mapped()];
        note.length = beat - note.start;
      }
    }
    if (kind == kNoteOn && amount > 0) {
      // The index stays right when the vector grows, where a pointer would not. Volume and pan are
      // taken as they are now, so later changes leave this note alone.
      channel.sounding[first] = score.notes.size();
      score.notes.push_back({.start = beat,
                             .key = first,
                             .program = channel.program,
                             .isDrum = channelNumber == kDrumChannel,
                             .loudness = amount * channel.volume,
                             .pan = channel.pan});
    }
  }

  Score score;
  std::array<Channel, 16> channels;
};

}  // namespace

Score ReadAbc(const fs::path& file) {
  // abc2midi reports a bar of the wrong length only in its output, and carries on.
  const std::string remarks = RunProgram({"abc2midi", file, "-c"}, {}, file);
  if (engine::Contains(remarks, "Error") || engine::Contains(remarks, "Warning"))
    throw BakeError(file, remarks);

  const std::string output = RunProgram({"abc2midi", file, "-silent", "-o", "/dev/stdout"}, {}, file);
  // Bytes only views the text, so `output` has to live until Read returns.
  const Score score = MidiReader().Read(Bytes(output));
  if (score.notes.empty()) throw BakeError(file, "the tune has no notes");
  return score;
}

}  // namespace bake
