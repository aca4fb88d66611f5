// Reads and writes level records as JSON, from a text or from a file among the content.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>

#include "core/prelude.h"
#include "engine/base/folders.h"
#include "engine/content/schema.h"

namespace korvane {

// A level as a timetable of enemies.
struct LevelData {
  struct Enemy {
    static void Describe(Schema<Enemy>& s) {
      s.Fields(FIELD(enemy_name), FIELD(time), FIELD(pathStart), FIELD(number));
    }

    std::string enemy_name;
    float time = 0;
    std::string pathStart;
    std::string number;
  };

  static void Describe(Schema<LevelData>& s) { s.Fields(FIELD(enemies)); }

  std::vector<Enemy> enemies;
};

// Reading gives nothing where the text is missing or unreadable.
struct LevelLoader {
  template <class Record>
  static std::optional<Record> ParserDataFromJsonString(std::string_view json) {
    return FromJson<Record>(json);
  }

  template <class Record>
  static std::optional<Record> ParserDataFromTxtFile(const std::string& name) {
    std::ifstream file(Folders::Content() + "/" + name + ".txt");
    return FromJson<Record>(std::string(std::istreambuf_iterator<char>(file), {}));
  }

  template <class Record>
  static std::string ExportDataString(const Record& record) {
    return ToJson(record);
  }
};

}  // namespace korvane
