#include "drive/content_check.h"

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/library.h"
#include "engine/content/template.h"
#include "engine/content/tree_builder.h"
#include "engine/scene/run.h"

namespace drive {
namespace {

using namespace engine;

// The names that stand between `before` and `after` in the files of a folder.
void FindNames(const std::string& folder, const std::string& extension, std::string_view before,
               std::string_view after, std::set<std::string>& names) {
  const std::string root = Folders::Project() + "/" + folder;
  const auto isLetter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const std::string& file : ListFiles(root, extension)) {
    const std::string text = ReadFile(root + "/" + file + extension).value_or("");
    for (size_t end = text.find(after); end != text.npos; end = text.find(after, end + 1)) {
      size_t start = end;
      while (start > 0 && isLetter(text[start - 1]))
        --start;
      if (std::string_view(text).substr(0, start).ends_with(before)) names.emplace(text, start, end - start);
    }
  }
}

std::set<std::string> NamesCreatedOutsideContent() {
  std::set<std::string> names;
  for (const char* folder : {"src", "tools", "tests"})
    FindNames(folder, ".cpp", "AddComponent<", ">", names);
  // It creates itself when it is first asked for.
  FindNames("src", ".h", "PersistentSingleton<", ">", names);
  FindNames("tests", ".yaml", "", ":", names);
  FindNames("tests", ".cpp", "", ": ", names);
  return names;
}

Outcome CheckEveryComponentIsCreated() {
  std::set<const ClassInfo*> created = ClassesBuiltFromContent();
  for (const std::string& name : NamesCreatedOutsideContent()) {
    if (const ClassInfo* type = ComponentRegistry::Find(name)) created.insert(type);
  }
  for (const ClassInfo* type : std::set(created))
    created.insert(type->bases.begin(), type->bases.end());

  Outcome outcome{"components"};
  for (const std::string& name : ComponentRegistry::Names()) {
    if (!created.contains(ComponentRegistry::Find(name)))
      outcome.failures.push_back("nothing ever creates " + name);
  }
  return outcome;
}

}  // namespace

void CheckContent(Report& report) {
  const Run run;
  // A mistake in a base shows in everything that extends it; once is enough.
  std::set<std::string> seen;
  const auto check = [&](std::string name, const std::function<void()>& step) {
    Outcome outcome{std::move(name)};
    Guarded(nullptr, step);
    outcome.TakeFaults();
    std::erase_if(outcome.failures, [&](const std::string& fault) {
      return !seen.insert(fault.substr(0, fault.rfind(" (in "))).second;
    });
    report.Add(outcome);
  };

  for (const std::string& name : Library::Names()) {
    // Fixtures may use components that only the tests have.
    if (name.starts_with("fixtures/")) continue;
    check(name, [&] {
      if (!Library::IsAbstract(name)) Template::Named(name).Root();
    });
  }
  check("declared assets", Assets::CheckAll);
  check("templates written in place", Template::BuildAllMentioned);
  report.Add(CheckEveryComponentIsCreated());
}

}  // namespace drive
