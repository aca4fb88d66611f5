/*
 * Renders a score into one stereo track. Perform picks a patch or drum for each note, plays each
 * distinct sound once, and mixes copies of it into the track at the note's time, loudness and
 * side. Pitched notes whose patch has an echo also go into a second buffer, which AddEcho turns
 * into repeats once all notes are in. Buffers hold left and right samples in turn, so offsets into
 * them must be even to keep the sides apart.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <tuple>

namespace bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 1.0f / kSampleRate;
// The longest tail in the table is six releases of 0.5 s, or 3 s, which leaves a note ending with
// the score some time for its echoes.
constexpr double kRingOutSeconds = 5;

// Times are seconds. Two saws, `detune` apart, pass a low-pass filter that opens at the attack and
// closes again; beside them a sine gives body, or a bell when it is modulated.
struct Patch {
  float saws = 0;
  // A fraction of the pitch, taken off one saw and added to the other.
  float detune = 0;
  float sine = 0;
  // How far the modulator bends the sine's phase at the attack, in radians.
  float bell = 0;
  float cutoff = 1000;  // Hz
  float sweep = 0;      // Hz added at the attack
  float attack = 0.004f;
  float decay = 0.3f;
  // The share of the full level that the decay settles at; 0 lets a held note die away.
  float sustain = 0;
  float release = 0.1f;
  // The greatest swing in pitch, as a fraction of it.
  float vibrato = 0;
  // The gain at which the voice is sent to the echo; 0 keeps it out.
  float echo = 0;
};

// By the first General MIDI program of each family that a patch stands for.
const std::map<int, Patch> kPatches = {
    // bell
    {0, {.sine = 0.5f, .bell = 1.3f, .decay = 0.55f, .release = 0.5f, .echo = 0.35f}},
    // pluck
    {24,
     {.saws = 0.3f,
      .detune = 0.003f,
      .sine = 0.12f,
      .cutoff = 1100,
      .sweep = 4200,
      .decay = 0.16f,
      .echo = 0.4f}},
    // bass
    {32,
     {.saws = 0.3f,
      .detune = 0.001f,
      .sine = 0.26f,
      .cutoff = 380,
      .sweep = 1200,
      .decay = 0.18f,
      .sustain = 0.6f,
      .release = 0.04f}},
    // lead
    {80,
     {.saws = 0.34f,
      .detune = 0.003f,
      .sine = 0.14f,
      .cutoff = 2700,
      .sweep = 2000,
      .attack = 0.015f,
      .sustain = 0.7f,
      .release = 0.14f,
      .vibrato = 0.004f,
      .echo = 0.28f}},
    // pad
    {88,
     {.saws = 0.16f,
      .detune = 0.005f,
      .sine = 0.04f,
      .cutoff = 1700,
      .attack = 0.35f,
      .sustain = 1,
      .release = 0.5f}},
};

// A sine that drops in pitch, and a band of noise.
struct Drum {
  float tone = 0;
  float fromPitch = 0;
  float toPitch = 0;
  float noise = 0;
  float noiseLow = 1000;
  float noiseHigh = 9000;
  float decay = 0.1f;
};

// By General MIDI key; a key between two plays the lower.
const std::map<int, Drum> kDrums = {
    {0, {.tone = 0.8f, .fromPitch = 150, .toPitch = 50, .noise = 0.04f, .decay = 0.09f}},     // kick
    {37, {.tone = 0.2f, .fromPitch = 900, .toPitch = 750, .noise = 0.15f, .decay = 0.014f}},  // rim
    {38,
     {.tone = 0.28f,
      .fromPitch = 260,
      .toPitch = 180,
      .noise = 0.6f,
      .noiseHigh = 6000,
      .decay = 0.055f}},                                                            // snare
    {42, {.noise = 0.45f, .noiseLow = 5000, .noiseHigh = 13000, .decay = 0.018f}},  // closed hat
    {43, {.tone = 0.5f, .fromPitch = 150, .toPitch = 90, .decay = 0.11f}},          // low tom
    {46, {.noise = 0.3f, .noiseLow = 5000, .noiseHigh = 13000, .decay = 0.08f}},    // open hat
    {47, {.tone = 0.45f, .fromPitch = 220, .toPitch = 140, .decay = 0.09f}},        // high tom
};

template <class T>
const T& AtOrBelow(const std::map<int, T>& table, int number) {
  // upper_bound finds the first key above `number`, and the entry before it is the match: program
  // 30 finds 32 and steps back to 24. Both tables start at 0, so a number must not be negative, or
  // there is nothing to step back to.
  return std::prev(table.upper_bound(number))->second;
}

// Two poles, no resonance.
class LowPass {
 public:
  float Next(float input, float cutoff) {
    // The share of the remaining distance covered in one sample, about 0.13 at 1000 Hz. It stays
    // below 1 however high the cutoff, so the filter cannot overshoot.
    const float follow = 1 - std::exp(-2 * kPi * cutoff * kStep);
    first += follow * (input - first);
    second += follow * (first - second);
    return second;
  }

 private:
  float first = 0;
  float second = 0;
};

class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : phase(phase) {}

  float Sine(float pitch, float bend = 0) { return std::sin(2 * kPi * Advance(pitch) + bend); }

  // The jump is rounded off over two samples, or it would alias.
  float Saw(float pitch) {
    // The pitch must be above 0, as the corrections divide by this step.
    const float step = pitch * kStep;
    const float at = Advance(pitch);
    const float after = std::max(0.0f, 1 - at / step);
    const float before = std::max(0.0f, 1 - (1 - at) / step);
    // The plain saw falls from 1 to -1 and jumps back. The squares pull the samples on either side
    // of the jump towards 0: with a step of 0.01 and a phase of 0.005, `after` is 0.5 and the
    // sample is 0.99 - 0.25 = 0.74.
    return 1 - 2 * at - after * after + before * before;
  }

 private:
  float Advance(float pitch) {
    phase += pitch * kStep;
    // The phase counts turns and is kept within one, so that a long note loses no float precision.
    return phase -= std::floor(phase);
  }

  float phase;
};

// The two saws lean to opposite sides, which makes the voice wide.
Samples PlayTone(const Patch& patch, int key, float length) {
  constexpr float kVibratoRate = 5.2f;
  constexpr float kVibratoOnset = 0.4f;
  constexpr float kReleasesToSilence = 6;
  // Key 69 is 440 Hz, and twelve keys make an octave, so key 57 is 220 Hz.
  const float pitch = 440 * std::exp2((key - 69) / 12.0f);
  // The second saw starts a tenth of a turn on, so the two sides differ from the first sample.
  std::array saws{Oscillator(), Oscillator(0.1f)};
  std::array<LowPass, 2> filters;
  Oscillator body;
  Oscillator modulator;
  Oscillator vibrato;

  Samples samples;
  // Six releases past the note's end, the level is down to e^-6, about 0.25%, so the cut is not
  // heard as a click.
  for (int frame = 0; frame * kStep < length + kReleasesToSilence * patch.release; ++frame) {
    const float time = frame * kStep;
    const float fall = std::exp(-time / patch.decay);
    // Three factors: the rise over the attack, the decay from 1 to the sustain level, and the
    // release, which stays at 1 until `length` has passed.
    const float level = std::min(time / patch.attack, 1.0f) * std::lerp(patch.sustain, 1.0f, fall) *
                        std::exp(-std::max(time - length, 0.0f) / patch.release);
    const float now =
        pitch * (1 + patch.vibrato * std::min(time / kVibratoOnset, 1.0f) * vibrato.Sine(kVibratoRate));
    // The modulator runs an octave above the sine. `fall` squared makes its effect fade faster
    // than the decay, so a bell strikes bright and rings on as a nearly pure tone.
    const float centre = patch.sine * body.Sine(now, patch.bell * fall * fall * modulator.Sine(2 * now));
    const std::array saw{saws[0].Saw(now * (1 - patch.detune)), saws[1].Saw(now * (1 + patch.detune))};
    for (int side : {0, 1}) {
      // Each side takes three quarters of its own saw and a quarter of the other.
      const float blend = std::lerp(saw[side], saw[1 - side], 0.25f);
      samples.push_back(level *
                        (centre + patch.saws * filters[side].Next(blend, patch.cutoff + patch.sweep * fall)));
    }
  }
  return samples;
}

Samples PlayDrum(const Drum& drum) {
  constexpr float kPitchDrop = 0.025f;
  constexpr float kAttack = 0.001f;
  constexpr float kDecaysToSilence = 7;
  // The default seed gives each drum the same noise on every run, so a bake can be repeated
  // exactly.
  std::minstd_rand random;
  Oscillator skin;
  LowPass belowHigh;
  LowPass belowLow;

  Samples samples;
  for (int frame = 0; frame * kStep < kDecaysToSilence * drum.decay; ++frame) {
    const float time = frame * kStep;
    const float white = 2.0 * random() / random.max() - 1;
    // What passes the upper cutoff less what passes the lower one leaves the band between them.
    const float hiss = belowHigh.Next(white, drum.noiseHigh) - belowLow.Next(white, drum.noiseLow);
    // The pitch starts at `fromPitch` and nears `toPitch`: a kick begins at 150 Hz and is at about
    // 87 Hz after 25 ms.
    const float tone = skin.Sine(std::lerp(drum.toPitch, drum.fromPitch, std::exp(-time / kPitchDrop)));
    const float level = std::min(time / kAttack, 1.0f) * std::exp(-time / drum.decay);
    samples.insert(samples.end(), 2, level * (drum.tone * tone + 2 * drum.noise * hiss));
  }
  return samples;
}

void MixIn(Samples& track, const Samples& samples, const Note& note, float gain) {
  // Rounding to a whole frame before doubling makes this a left sample; doubling first could swap
  // the sides.
  const size_t first = 2 * static_cast<size_t>(note.start * kSampleRate);
  // The nearer side keeps full gain and the other fades: a pan of 0.5 gives 0.5 on the left and 1
  // on the right.
  const std::array sides{std::min(1 - note.pan, 1.0f), std::min(1 + note.pan, 1.0f)};
  for (size_t i = 0; i < samples.size() && first + i < track.size(); ++i) {
    track[first + i] += samples[i] * gain * note.loudness * sides[i % 2];
  }
}

// Repeats a dotted eighth apart, from side to side.
void AddEcho(Samples& track, Samples send, double beat) {
  constexpr float kFeedback = 0.38f;
  const size_t delay = 2 * static_cast<size_t>(0.75 * beat * kSampleRate);
  for (size_t i = delay; i < track.size(); ++i) {
    // `^ 1` swaps left and right. The delay and the track's size are both even, so the index stays
    // in range.
    const float repeat = send[(i - delay) ^ 1];
    track[i] += repeat;
    // Feeding the repeat back makes the next one, on the opposite side at 0.38 of its strength.
    // The loop must run forwards, so that the samples it reads already hold earlier repeats.
    send[i] += repeat * kFeedback;
  }
}

}  // namespace

Samples Perform(const Score& score) {
  Samples track(2 * static_cast<size_t>((score.seconds + kRingOutSeconds) * kSampleRate));
  Samples echoSend(track.size());
  // A tune has thousands of notes but few different ones.
  std::map<std::tuple<int, int, int>, Samples> played;
  for (const Note& note : score.notes) {
    const Patch& patch = AtOrBelow(kPatches, note.program);
    const int milliseconds = static_cast<int>(note.length * 1000);
    // Start, loudness and pan are left out of the key because MixIn applies them. Lengths share an
    // entry within a millisecond, so 0.2503 s and 0.2509 s both use 250. Drums share -1, as their
    // program does not change their sound.
    Samples& samples = played[{note.isDrum ? -1 : note.program, note.key, milliseconds}];
    if (samples.empty()) {
      samples = note.isDrum ? PlayDrum(AtOrBelow(kDrums, note.key)) : PlayTone(patch, note.key, note.length);
    }
    MixIn(track, samples, note, 1);
    if (!note.isDrum && patch.echo > 0) MixIn(echoSend, samples, note, patch.echo);
  }
  AddEcho(track, std::move(echoSend), score.beat);
  return track;
}

}  // namespace bake
