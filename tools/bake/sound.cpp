/*
 * Bakes effects from YAML recipes and music from ABC tunes, and writes them out with an index.
 * ReadSounds gathers all sounds by name, each with the text it is made from and a function that
 * makes it. BakeSound hashes that text into a cache entry, fills the entries in parallel and then
 * writes the output in order of name. Samples pass between the steps as raw floats, through sox's
 * input and output.
 */
#include "sound.h"

#include <fmt/core.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <ranges>

#include "cache.h"
#include "engine/base/value.h"
#include "score.h"
#include "synth.h"

namespace bake {
namespace {

using engine::ContentError;
using engine::Value;

constexpr const char* kMusicRoom = "reverb 55 60 90 100 20 -3";
constexpr const char* kMusicPeak = "norm -3";

// `make` runs later and on another thread, so it holds copies of what it needs. `source` picks the
// cache entry: what changes the sound without changing `source` does not lead to a new entry.
struct Sound {
  std::string where;
  std::string extension;
  std::string source;  // all that it is made from
  std::function<std::string()> make;
};

std::string RawFormat(int channels) {
  return fmt::format("-t f32 -r {} -c {}", kSampleRate, channels);
}

// -R makes noise and dither repeatable.
std::string Sox(const std::string& arguments, const Samples& input, const std::string& where) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size() * sizeof(float));
  return RunProgram(Words("sox -R -V1 " + arguments), bytes, where);
}

// Copying bytes avoids reading floats from a string that may not be aligned for them. An
// incomplete sample at the end is dropped.
Samples ToSamples(const std::string& bytes) {
  Samples samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
  return samples;
}

// sox works in integers, so what goes into its effects must leave them room.
void LeaveHeadroom(Samples& samples) {
  constexpr float kPeak = 0.25f;
  // The floor keeps silence from dividing by zero. A mix that peaks at 2 is scaled by 0.125, and a
  // quiet one is raised to the same peak.
  float loudest = 1e-6f;
  for (const float sample : samples) {
    loudest = std::max(loudest, std::abs(sample));
  }
  for (float& sample : samples) {
    sample *= kPeak / loudest;
  }
}

// Each layer is synthesized on its own and added to the mix, which may go beyond full scale until
// LeaveHeadroom brings it down. The final norm sets the real peak. The end is faded by turning the
// sound round, fading its start and turning it back.
std::string MakeEffect(const Value& recipe) {
  Samples mix;
  for (const Value& layer : recipe["layers"].Items()) {
    const std::string arguments = fmt::format("-r {} -n {} - {}", kSampleRate, RawFormat(1), layer.AsText());
    if (!layer.AsText().starts_with("synth ")) throw ContentError(layer, "a layer starts with 'synth'");
    const Samples samples = ToSamples(Sox(arguments, {}, layer.Where()));
    // The mix grows to the longest layer, with silence after the shorter ones.
    mix.resize(std::max(mix.size(), samples.size()));
    std::transform(samples.begin(), samples.end(), mix.begin(), mix.begin(), std::plus());
  }
  if (mix.empty()) throw ContentError(recipe, "a sound needs layers");
  LeaveHeadroom(mix);
  // The short fades take the click off both ends.
  return Sox(
      fmt::format("{} - -t wav -b 16 -e signed - {} highpass 25 fade 0.001 reverse fade 0.01 reverse norm {}",
                  RawFormat(1), recipe["then"].ToText(), recipe["peak"].AsNumber()),
      mix, recipe.Where());
}

std::string MakeMusic(const fs::path& file) {
  const Score score = ReadAbc(file);
  Samples dry = Perform(score);
  LeaveHeadroom(dry);
  // The reverb has to come before the fold below, so that its tail is folded in as well.
  Samples track = ToSamples(Sox(fmt::format("{0} - {0} - {1}", RawFormat(2), kMusicRoom), dry, file));

  // What rings past the last bar is laid over the first, so that the loop has no seam.
  const size_t loop = 2 * static_cast<size_t>(score.seconds * kSampleRate);
  for (size_t i = loop; i < track.size(); ++i) {
    track[i % loop] += track[i];
  }
  // This drops the tail that was laid over the start, or fills up with silence if the track is
  // shorter than its bars. The peak is set afterwards, since the overlay can raise it.
  track.resize(loop);
  return Sox(fmt::format("{} - -t ogg -C 4 - {}", RawFormat(2), kMusicPeak), track, file);
}

std::map<std::string, Sound> ReadSounds(const fs::path& folder) {
  std::map<std::string, Sound> sounds;
  const auto add = [&](const std::string& name, const Sound& sound) {
    // emplace leaves the first sound in place, so the error can name both. Folders do not tell
    // names apart: two files with the same stem clash wherever they are.
    const auto [first, isNew] = sounds.emplace(name, sound);
    if (!isNew)
      throw BakeError(sound.where, "the sound '" + name + "' is also made by " + first->second.where);
  };
  for (const fs::path& file : FilesUnder(folder)) {
    if (file.extension() == ".abc") {
      // The synth's edition is part of the source, so a new edition gives each tune a new cache
      // entry.
      add(file.stem(), {file, ".ogg", kSynthEdition + ReadFile(file), [file] { return MakeMusic(file); }});
    }
    if (file.extension() != ".yaml") continue;
    const Value recipes = engine::LoadYaml(file);
    for (const auto& [name, recipe] : recipes.Members()) {
      for (const auto& [key, value] : recipe.Members()) {
        if (key != "layers" && key != "then" && key != "peak")
          throw ContentError(value, "unknown key '" + key + "'");
      }
      if (!recipe.Find("peak")) throw ContentError(recipe, "a sound needs a peak");
      add(name, {recipe.Where(), ".wav", engine::WriteJson(recipe), [recipe] { return MakeEffect(recipe); }});
    }
  }
  return sounds;
}

}  // namespace

void BakeSound(const fs::path& soundFolder, const fs::path& outFolder) {
  const std::map<std::string, Sound> byName = ReadSounds(soundFolder);
  // The vector gives each sound a number for the parallel loop and keeps the map's order by name,
  // so the index comes out the same each time.
  const std::vector<std::pair<std::string, Sound>> sounds(byName.begin(), byName.end());
  std::vector<fs::path> files(sounds.size());
  std::vector<float> seconds(sounds.size());
  const auto entryOf = [&](size_t i) { return "sounds/" + Hash(sounds[i].second.source); };
  // A sound counts as cached only when both its audio and its length are there.
  const auto isCached = [&](size_t i) {
    return fs::exists(CachePath(entryOf(i) + sounds[i].second.extension)) &&
           fs::exists(CachePath(entryOf(i) + ".seconds"));
  };
  Progress progress("Baking sound", "sounds",
                    std::ranges::count_if(std::views::iota(size_t{0}, sounds.size()),
                                          [&](size_t i) { return !isCached(i); }));
  InParallel(sounds.size(), [&](size_t i) {
    const Sound& sound = sounds[i].second;
    const std::string entry = entryOf(i);
    // This is asked before the entry is filled, because afterwards the sound would look cached and
    // the progress would miss it.
    const bool isNew = !isCached(i);
    files[i] = Cached(entry + sound.extension, sound.make);
    // The length is measured from the finished file, so files[i] must be set first. It is cached
    // too, which spares a run of sox for sounds that have not changed.
    const auto measure = [&] { return RunProgram({"sox", "--info", "-D", files[i]}, {}, sound.where); };
    seconds[i] = std::stof(ReadFile(Cached(entry + ".seconds", measure)));
    if (isNew) progress.Done();
  });

  OutputFolder out(outFolder / "sounds");
  std::string index;
  for (size_t i = 0; i < sounds.size(); ++i) {
    const auto& [name, sound] = sounds[i];
    out.Add(files[i], name + sound.extension);
    // A line reads like `jump sounds/jump.wav 0.25`: name, path and seconds.
    index += fmt::format("{0} sounds/{0}{1} {2}\n", name, sound.extension, seconds[i]);
  }
  WriteFile(outFolder / "sounds.index", index);
  out.RemoveOthers();
}

}  // namespace bake
