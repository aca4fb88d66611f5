/*
 * Keeps one registry of asset kinds, declared uses and further checks. The header's macros fill it
 * during static initialisation, ReadName consults it while content is read, and CheckAll goes
 * through all of it.
 */
#include "engine/content/assets.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine::Assets {
namespace {

// Holds views and pointers, not copies, so the texts must last as long as the registry, as
// literals do.
struct Use {
  std::string_view kind;
  const char* pattern;
  const char* file;
  int line;
};

struct Declared {
  StringMap<bool (*)(std::string_view)> kinds;
  std::vector<Use> uses;
  std::vector<void (*)()> checks;
};

// Created on first use, so that static initialisers in other source files can register in whatever
// order they run.
Declared& TheDeclared() {
  static Declared declared;
  return declared;
}

}  // namespace

// False if the kind is already there, in which case the first function stays.
bool AddKind(std::string_view kind, bool (*exists)(std::string_view name)) {
  return TheDeclared().kinds.emplace(kind, exists).second;
}

bool AddUse(std::string_view kind, std::initializer_list<const char*> patterns, const char* file, int line) {
  for (const char* pattern : patterns)
    TheDeclared().uses.push_back({kind, pattern, file, line});
  return true;
}

bool AddCheck(void (*check)()) {
  TheDeclared().checks.push_back(check);
  return true;
}

// A kind that nobody registered counts as having no names.
bool Exists(std::string_view kind, std::string_view name) {
  const auto found = TheDeclared().kinds.find(kind);
  return found != TheDeclared().kinds.end() && found->second(name);
}

std::string ReadName(std::string_view kind, const Value& value, Reader& reader) {
  const std::string name = value.ToText();
  // Names from JSON are passed on unchecked.
  if (!reader.IsJson() && !name.empty() && !Exists(kind, name)) {
    throw ContentError(value, fmt::format("unknown {} '{}'", kind, name));
  }
  return name;
}

void CheckAll() {
  for (const Use& use : TheDeclared().uses) {
    for (const std::string& name : ExpandBraces(use.pattern)) {
      if (!Exists(use.kind, name)) Log::Fault("{}:{}: unknown {} '{}'", use.file, use.line, use.kind, name);
    }
  }
  for (const auto check : TheDeclared().checks)
    Guarded(nullptr, check);
}

}  // namespace engine::Assets
