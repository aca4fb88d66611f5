// Names of sprites, sounds and terms. A field of one of these types is checked when content is read, and
// code declares the names that it uses, so that the content check finds a missing one without playing:
//
//   USES_ASSETS("sprite", "aircraft{1..3}_e{1..7}_idle", "icon_lock");
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/run_wide.h"
#include "engine/scene/class_info.h"

// By the subsystem that loads them:  ASSET_KIND("sprite", [](std::string_view name) { return ...; });
#define ASSET_KIND(kind, ...) \
  static const bool ENGINE_UNIQUE(assetKind) = ::engine::Assets::AddKind(kind, __VA_ARGS__)
#define USES_ASSETS(kind, ...)                  \
  static const bool ENGINE_UNIQUE(usesAssets) = \
      ::engine::Assets::AddUse(kind, {__VA_ARGS__}, __FILE__, __LINE__)

// A further step of the content check, which throws or logs a fault for each mistake.
#define CONTENT_CHECK ENGINE_RUN_HOOK(::engine::Assets::AddCheck, ENGINE_UNIQUE(contentCheck))

namespace engine {

namespace Assets {

bool AddKind(std::string_view kind, bool (*exists)(std::string_view name));
bool AddUse(std::string_view kind, std::initializer_list<const char*> patterns, const char* file, int line);
bool AddCheck(void (*check)());

bool Exists(std::string_view kind, std::string_view name);
// Throws ContentError on an unknown name; an empty one is fine.
std::string ReadName(std::string_view kind, const Value& value, Reader& reader);
// Logs a fault for each declared name that is missing, and runs the further checks.
void CheckAll();

}  // namespace Assets

template <class Kind>
struct AssetName : std::string {
  using std::string::string;
  AssetName(std::string name) : std::string(std::move(name)) {}
};

struct SpriteKind {
  static constexpr std::string_view kName = "sprite";
};
struct SoundKind {
  static constexpr std::string_view kName = "sound";
};
struct TermKind {
  static constexpr std::string_view kName = "term";
};

using SpriteName = AssetName<SpriteKind>;
using SoundName = AssetName<SoundKind>;
using Term = AssetName<TermKind>;

template <class T>
struct Codec;

template <class Kind>
struct Codec<AssetName<Kind>> {
  static void Read(AssetName<Kind>& target, const Value& value, Reader& reader) {
    target = Assets::ReadName(Kind::kName, value, reader);
  }
  static Value Write(const AssetName<Kind>& source) { return std::string(source); }
  static bool IsEmpty(const AssetName<Kind>& source) { return source.empty(); }
};

}  // namespace engine
