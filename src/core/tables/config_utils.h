// Helpers for tables that come as text copied out of a spreadsheet, and where such files are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/folders.h"
#include "engine/base/strings.h"

namespace korvane {

struct ConfigUtils {
  // Rows end in CR LF and cells in a tab. Empty cells keep their places.
  static std::vector<std::vector<std::string>> ParseConfig(std::string_view cfg);

  // A cell's comma-separated values. An empty cell and "0" both stand for no list.
  template <class ParseFunc, class Item = std::invoke_result_t<ParseFunc, std::string>>
  static std::optional<std::vector<Item>> ParseArray(std::string_view cfg, ParseFunc parse) {
    if (cfg.empty() || cfg == "0") return std::nullopt;
    std::vector<Item> items;
    for (const std::string& piece : engine::Split(cfg, ','))
      items.push_back(parse(piece));
    return items;
  }
};

enum class ConfigLoaderMode { Resources, AssetBundle };

struct ConfigManagerSettings {
  static constexpr ConfigLoaderMode Mode = ConfigLoaderMode::Resources;
  static std::string FilesURL() { return engine::Folders::Content() + "/Resources/Config"; }
  static std::string OutputURL() { return engine::Folders::Content() + "/Resources/ConfigOutput"; }
  static std::string AssetBundleURL() { return engine::Folders::Baked() + "/config.ab"; }
};

}  // namespace korvane
