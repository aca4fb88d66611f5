#include "engine/text/localization.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/storage/storage.h"

namespace engine {
namespace {

constexpr std::string_view kSavedLanguageKey = "Language";

// One language's texts, read when the first is wanted.
class Dictionary {
 public:
  Dictionary(std::string code, std::string name) : code(std::move(code)), name(std::move(name)) {}

  const std::string* Find(std::string_view term) {
    const auto found = Texts().find(term);
    return found == Texts().end() ? nullptr : &found->second.AsText();
  }

  const StringMap<Value>& Texts() {
    if (!texts) Load();
    return *texts;
  }

  std::string code;
  std::string name;
  std::vector<std::string> mistakes;

 private:
  void Load() {
    texts.emplace();
    const std::string folder = Folders::Content() + "/text/" + code;
    for (const std::string& file : ListFiles(folder, ".yaml")) {
      try {
        const Value terms = LoadYaml(fmt::format("{}/{}.yaml", folder, file));
        for (const auto& [term, text] : terms.Members())
          Add(term, text);
      } catch (const ContentError& error) {
        mistakes.emplace_back(error.what());
      }
    }
  }

  void Add(const std::string& term, const Value& text) {
    if (!text.IsText()) {
      mistakes.push_back(fmt::format("{}: the text of \"{}\" must be in quotes", text.Where(), term));
    } else if (const auto [first, isNew] = texts->emplace(term, text); !isNew) {
      mistakes.push_back(
          fmt::format("{}: the term \"{}\" is already at {}", text.Where(), term, first->second.Where()));
    }
  }

  std::optional<StringMap<Value>> texts;
};

std::vector<Dictionary>& Dictionaries() {
  static std::vector<Dictionary> dictionaries = [] {
    std::vector<Dictionary> listed;
    const Value languages = LoadYaml(Folders::Content() + "/text/languages.yaml");
    for (const auto& [code, name] : languages.Members())
      listed.emplace_back(code, name.AsText());
    return listed;
  }();
  return dictionaries;
}

Dictionary& Fallback() {
  return Dictionaries().at(0);
}

Dictionary* DictionaryOf(std::string_view language) {
  const auto found = std::ranges::find(Dictionaries(), language, &Dictionary::name);
  return found == Dictionaries().end() ? nullptr : &*found;
}

Dictionary* chosen = nullptr;
RUN_WIDE(chosen);

Dictionary& Current() {
  if (!chosen) chosen = DictionaryOf(Storage::Values().GetString(kSavedLanguageKey));
  if (!chosen) chosen = &Fallback();
  return *chosen;
}

// In one pass, so that a value which looks like a placeholder stays as it is.
std::string FillPlaceholders(std::string_view text, const TermArguments& arguments) {
  std::string filled;
  while (true) {
    const size_t open = text.find("%{");
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) return filled.append(text);
    const std::string_view name = text.substr(open + 2, close - open - 2);
    const auto argument = std::ranges::find(arguments, name, &TermArgument::name);
    if (argument == arguments.end()) {
      filled.append(text.substr(0, close + 1));
    } else {
      filled.append(text.substr(0, open)).append(argument->value);
    }
    text.remove_prefix(close + 1);
  }
}

std::set<std::string_view> PlaceholdersOf(std::string_view text) {
  std::set<std::string_view> names;
  for (size_t open = text.find("%{"); open != text.npos; open = text.find("%{", open + 1))
    names.insert(text.substr(open, text.find('}', open) - open));
  return names;
}

void CheckTranslation(Dictionary& translation) {
  for (const auto& [term, original] : Fallback().Texts()) {
    const auto found = translation.Texts().find(term);
    if (found == translation.Texts().end()) {
      Log::Fault("{}: \"{}\" has no {} text", original.Where(), term, translation.name);
    } else if (PlaceholdersOf(found->second.AsText()) != PlaceholdersOf(original.AsText())) {
      Log::Fault("{}: \"{}\" has other placeholders than at {}", found->second.Where(), term,
                 original.Where());
    }
  }
}

}  // namespace

ASSET_KIND(TermKind::kName, &Localization::Has);

CONTENT_CHECK {
  for (Dictionary& dictionary : Dictionaries()) {
    for (const auto& [term, text] : dictionary.Texts()) {
      if (!Localization::Has(term))
        Log::Fault("{}: \"{}\" has no {} text", text.Where(), term, Fallback().name);
    }
    CheckTranslation(dictionary);
    for (const std::string& mistake : dictionary.mistakes)
      Log::Fault("{}", mistake);
  }
}

std::string Localize(std::string_view term, const TermArguments& arguments) {
  if (term.empty()) return {};
  const std::string* text = Current().Find(term);
  if (!text) text = Fallback().Find(term);
  if (text) return FillPlaceholders(*text, arguments);
  Log::Fault("unknown term \"{}\"", term);
  return std::string(term);
}

bool Localization::Has(std::string_view term) {
  return Fallback().Find(term) != nullptr;
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> names;
  for (const Dictionary& dictionary : Dictionaries())
    names.push_back(dictionary.name);
  return names;
}

const std::string& Localization::Language() {
  return Current().name;
}

bool Localization::SetLanguage(std::string_view language) {
  Dictionary* dictionary = DictionaryOf(language);
  if (!dictionary) return false;
  chosen = dictionary;
  Storage::Values().SetString(kSavedLanguageKey, language);
  return true;
}

std::string Localization::LanguageCode(std::string_view language) {
  const Dictionary* dictionary = DictionaryOf(language);
  return dictionary ? dictionary->code : std::string();
}

}  // namespace engine
