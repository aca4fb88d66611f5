// A tune as a list of notes. abc2midi reads the ABC text; we read the MIDI that it makes.
#pragma once

#include "support.h"

namespace bake {

struct Note {
  double start = 0;  // seconds
  double length = 0;
  int key = 0;      // MIDI numbering: 69 is the A of 440 Hz
  int program = 0;  // General MIDI, from 0
  bool isDrum = false;
  float loudness = 0;  // 0 to 1
  float pan = 0;       // -1 is left
};

struct Score {
  std::vector<Note> notes;
  double beat = 0.5;   // seconds; a tune keeps one tempo
  double seconds = 0;  // whole bars of four beats
};

Score ReadAbc(const fs::path& file);

}  // namespace bake
