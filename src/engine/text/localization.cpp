/*
 * Turns a term into text in the chosen language, taking it from the first listed language where
 * the chosen one lacks it. The list of languages is loaded once, and each language's files are
 * read when a text of it is first wanted. Localize finds the term, then fills its placeholders
 * from the arguments; an argument that is itself an item's name goes back through the same lookup
 * for its singular, plural or gender. The current language is a pointer into the list, set from
 * the saved setting on first use or by SetLanguage. A content check compares every language with
 * the first.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/storage/storage.h"

namespace engine {
namespace {

// Holds the language's name as listed, not its code, so a language renamed in languages.yaml no
// longer matches a saved choice.
constexpr std::string_view kSavedLanguageKey = "Language";
// These two words are both the keys of a noun in the files and the forms that a placeholder may
// ask for, as in "%{item:other}".
constexpr std::string_view kSingular = "one";
constexpr std::string_view kPlural = "other";
constexpr std::string_view kGender = "gender";
constexpr std::string_view kMasculine = "masculine";
constexpr std::string_view kFeminine = "feminine";

// One language's texts, read when the first is wanted.
class Dictionary {
 public:
  Dictionary(std::string code, std::string name) : code(std::move(code)), name(std::move(name)) {}

  // A text, or an item's name with its forms.
  const Value* Find(std::string_view term) {
    const auto found = Texts().find(term);
    return found == Texts().end() ? nullptr : &found->second;
  }

  // Nothing is added to the map once Load returns, so pointers and references to its values stay
  // good for as long as the dictionary does.
  const StringMap<Value>& Texts() {
    if (!texts) Load();
    return *texts;
  }

  // The code names the folder of the language's files; the name is what languages are looked up
  // and saved by.
  std::string code;
  std::string name;
  // Filled while the texts load, so it is empty until Texts or Find has been called.
  std::vector<std::string> mistakes;

 private:
  void Load() {
    // Set before any file is read, so that a language whose files all fail counts as loaded and
    // empty, and is not read again at each lookup.
    texts.emplace();
    const std::string folder = Folders::Content() + "/text/" + code;
    for (const std::string& file : ListFiles(folder, ".yaml")) {
      try {
        const Value terms = LoadYaml(fmt::format("{}/{}.yaml", folder, file));
        for (const auto& [term, text] : terms.Members())
          Add(term, text);
      } catch (const ContentError& error) {
        // A file that cannot be loaded costs only its own terms; the loop goes on to the next.
        mistakes.emplace_back(error.what());
      }
    }
  }

  // What gets past here is either a quoted text or a map with both forms in quotes, and FormOf
  // relies on that. Of two entries for one term, the one read first stays and the later is noted
  // as a mistake.
  void Add(const std::string& term, const Value& text) {
    if (!text.IsText() && !text.IsMap()) {
      mistakes.push_back(fmt::format("{}: the text of \"{}\" must be in quotes", text.Where(), term));
    } else if (text.IsMap() && !IsNoun(term, text)) {
      return;
    } else if (const auto [first, isNew] = texts->emplace(term, text); !isNew) {
      mistakes.push_back(
          fmt::format("{}: the term \"{}\" is already at {}", text.Where(), term, first->second.Where()));
    }
  }

  // An item's name: its singular and plural, and perhaps its gender, each in quotes.
  bool IsNoun(const std::string& term, const Value& noun) {
    // Every fault of the noun is noted, rather than the first alone; the noun is good if the list
    // has not grown by the end.
    const size_t before = mistakes.size();
    for (const auto& [form, text] : noun.Members()) {
      if ((form != kSingular && form != kPlural && form != kGender) || !text.IsText())
        mistakes.push_back(fmt::format("{}: \"{}\" takes \"{}\" and \"{}\" in quotes, and perhaps a \"{}\"",
                                       text.Where(), term, kSingular, kPlural, kGender));
    }
    if (!noun.Find(kSingular) || !noun.Find(kPlural))
      mistakes.push_back(
          fmt::format("{}: \"{}\" lacks its \"{}\" or \"{}\"", noun.Where(), term, kSingular, kPlural));
    const Value* gender = noun.Find(kGender);
    // A gender that is not in quotes was already noted by the loop above, so here it is passed
    // over.
    if (gender && gender->IsText() && gender->AsText() != kMasculine && gender->AsText() != kFeminine)
      mistakes.push_back(fmt::format("{}: the gender of \"{}\" is \"{}\" or \"{}\"", gender->Where(), term,
                                     kMasculine, kFeminine));
    return mistakes.size() == before;
  }

  std::optional<StringMap<Value>> texts;
};

std::vector<Dictionary>& Dictionaries() {
  // The vector is never resized after this, which keeps the pointers that DictionaryOf hands out
  // valid.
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
  // Throws if no language is listed.
  return Dictionaries().at(0);
}

Dictionary* DictionaryOf(std::string_view language) {
  const auto found = std::ranges::find(Dictionaries(), language, &Dictionary::name);
  return found == Dictionaries().end() ? nullptr : &*found;
}

// Null until the language is first asked for.
Dictionary* chosen = nullptr;
RUN_WIDE(chosen);

Dictionary& Current() {
  // A setting that is missing or names no listed language gives null, and the next line takes the
  // fallback. That fallback is not written back to the settings.
  if (!chosen) chosen = DictionaryOf(Storage::Values().GetString(kSavedLanguageKey));
  if (!chosen) chosen = &Fallback();
  return *chosen;
}

// An item's name, in the current language or failing that in English; a plain text is its own plural.
struct NounForms {
  std::string singular;
  std::string plural;
  bool isFeminine = false;
};

const std::string& FormOf(const Value& noun, std::string_view form) {
  // There is no check for null: the form must be the singular or plural, which Add makes sure of
  // for each noun it keeps.
  return noun.Find(form)->AsText();
}

const Value* FindTerm(std::string_view term) {
  const Value* found = Current().Find(term);
  return found ? found : Fallback().Find(term);
}

// An item's name used as a plain text reads in the singular.
const std::string& TextOf(const Value& term) {
  return term.IsMap() ? FormOf(term, kSingular) : term.AsText();
}

NounForms FormsOf(std::string_view term) {
  const Value* found = FindTerm(term);
  if (!found) {
    // The term itself stands in for both forms, so that the sentence around it can still be shown.
    Log::Fault("unknown term \"{}\"", term);
    return {std::string(term), std::string(term)};
  }
  if (!found->IsMap()) return {found->AsText(), found->AsText()};
  const Value* gender = found->Find(kGender);
  // A noun without a gender counts as not feminine, and so takes the first of two choices.
  return {FormOf(*found, kSingular), FormOf(*found, kPlural), gender && gender->AsText() == kFeminine};
}

bool IsOne(const TermArgument& argument) {
  // No count means a single one. Zero and negative counts take the plural.
  return !argument.count || *argument.count == 1;
}

// "name", "name:other" (a form of a name) or "name|first|second" (a choice by count or gender).
struct Placeholder {
  explicit Placeholder(std::string_view inside) {
    // Whichever mark comes first decides the kind: "item:other" gives the name "item" and the form
    // "other", while "n|day|days" gives the name "n" and the choices "day" and "days".
    const size_t mark = inside.find_first_of(":|");
    name = inside.substr(0, mark);
    if (mark == std::string_view::npos) return;
    if (inside[mark] == ':') {
      form = inside.substr(mark + 1);
    } else {
      choices = Split(inside.substr(mark + 1), '|');
    }
  }

  std::string Fill(const TermArgument& argument) const {
    // Choices come first, because they may go with a noun or with a plain value. A form matters
    // only for a noun, and one that is asked for by name overrides the count.
    if (!choices.empty()) return Choose(argument);
    if (argument.noun.empty()) return argument.decimal ? WithDecimalMark(argument.value) : argument.value;
    const NounForms forms = FormsOf(argument.noun);
    if (!form.empty()) return form == kPlural ? forms.plural : forms.singular;
    return IsOne(argument) ? forms.singular : forms.plural;
  }

  std::string Choose(const TermArgument& argument) const {
    if (choices.size() != 2) return choices.front();
    // For a noun the gender decides, even if it has a count as well.
    if (!argument.noun.empty()) return FormsOf(argument.noun).isFeminine ? choices[1] : choices[0];
    if (!argument.count) {
      Log::Fault("\"%{{{}|...}}\" chooses by a count that \"{}\" lacks", name, argument.value);
      return choices[1];
    }
    return *argument.count == 1 ? choices[0] : choices[1];
  }

  // The name and form are views into the text, which must outlive the placeholder.
  std::string_view name;
  std::string_view form;
  std::vector<std::string> choices;
};

// In one pass, so that a value which looks like a placeholder stays as it is.
std::string FillPlaceholders(std::string_view text, const TermArguments& arguments) {
  std::string filled;
  while (true) {
    const size_t open = text.find("%{");
    // With no "%{" left, open is npos and this search gives npos too, so the one test below ends
    // the loop both for that and for a brace that is never closed. In "a %{x} b", open is 2 and
    // close is 5, and the name is the 1 character from 4.
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) return filled.append(text);
    const Placeholder placeholder(text.substr(open + 2, close - open - 2));
    const auto argument = std::ranges::find(arguments, placeholder.name, &TermArgument::name);
    if (argument == arguments.end()) {
      // A placeholder that no argument matches is kept as written, braces included.
      filled.append(text.substr(0, close + 1));
    } else {
      filled.append(text.substr(0, open)).append(placeholder.Fill(*argument));
    }
    text.remove_prefix(close + 1);
  }
}

// The names of those that show a value, each as often as it does.
std::multiset<std::string_view> PlaceholdersOf(std::string_view text) {
  std::multiset<std::string_view> names;
  for (size_t open = text.find("%{"); open != text.npos; open = text.find("%{", open + 1)) {
    const Placeholder placeholder(text.substr(open + 2, text.find('}', open) - open - 2));
    // Choices show words of the text itself, so a translation may add or drop them freely. A value
    // shown twice must be shown twice in both texts.
    if (placeholder.choices.empty()) names.insert(placeholder.name);
  }
  return names;
}

// Forms that no name has, and choices of other than two, are mistakes of the text.
void CheckPlaceholders(std::string_view text, const Value& where) {
  for (size_t open = text.find("%{"); open != text.npos; open = text.find("%{", open + 1)) {
    const size_t close = text.find('}', open);
    if (close == text.npos) return;
    const Placeholder placeholder(text.substr(open + 2, close - open - 2));
    const bool knownForm =
        placeholder.form.empty() || placeholder.form == kSingular || placeholder.form == kPlural;
    // The bar is looked for in the raw text, so that a list of choices that came out empty is
    // caught as well. "%{n:few}" fails the first test and "%{n|day}" the second.
    if (!knownForm ||
        (text.substr(open, close - open).find('|') != text.npos && placeholder.choices.size() != 2))
      Log::Fault(
          "{}: \"{}\" has a placeholder that is neither \"%{{name:{}}}\", \"%{{name:{}}}\" nor "
          "\"%{{name|one|other}}\"",
          where.Where(), text.substr(open, close - open + 1), kSingular, kPlural);
  }
}

// Goes by the fallback's terms, so it finds what a translation lacks; terms that only the
// translation has are found by the content check. Nouns are compared by their singular.
void CheckTranslation(Dictionary& translation) {
  for (const auto& [term, original] : Fallback().Texts()) {
    const auto found = translation.Texts().find(term);
    if (found == translation.Texts().end()) {
      Log::Fault("{}: \"{}\" has no {} text", original.Where(), term, translation.name);
    } else if (!ShowsTheSameValues(TextOf(original), TextOf(found->second))) {
      Log::Fault("{}: \"{}\" has other placeholders than at {}", found->second.Where(), term,
                 original.Where());
    }
  }
}

}  // namespace

ASSET_KIND(TermKind::kName, &Localization::Has);

bool ShowsTheSameValues(std::string_view original, std::string_view translation) {
  return PlaceholdersOf(original) == PlaceholdersOf(translation);
}

std::string CountText(int64_t count) {
  return GroupedText(count, '.');
}

USES_ASSETS("term", "decimal_mark");

// A language that names no mark keeps the point.
std::string WithDecimalMark(std::string written) {
  // The search includes the fallback, so the point stays only where neither language has the term.
  // With a comma as the mark, "2.5" becomes "2,5", and "3" is unchanged.
  const Value* mark = FindTerm("decimal_mark");
  const size_t point = written.find('.');
  if (mark && point != std::string::npos) written.replace(point, 1, TextOf(*mark));
  return written;
}

std::string DecimalText(float value) {
  return WithDecimalMark(NumberText(value));
}

std::string DecimalText(double value) {
  return WithDecimalMark(NumberText(value));
}

std::string DecimalText(double value, int decimals) {
  return WithDecimalMark(FixedText(value, decimals));
}

// The shown text and the count are separate, so a number can be written in any format while the
// count still picks between singular and plural.
TermArgument TermArgument::Counted(std::string_view name, std::string shown, int64_t count) {
  TermArgument argument(name, "");
  argument.value = std::move(shown);
  argument.count = count;
  return argument;
}

TermArgument TermArgument::Noun(std::string_view name, std::string_view term, std::optional<int64_t> count) {
  TermArgument argument(name, "");
  // Only the term is set here; its forms are looked up when a placeholder is filled, in the
  // language current then.
  argument.noun = term;
  argument.count = count;
  return argument;
}

CONTENT_CHECK {
  for (Dictionary& dictionary : Dictionaries()) {
    for (const auto& [term, text] : dictionary.Texts()) {
      if (!Localization::Has(term))
        Log::Fault("{}: \"{}\" has no {} text", text.Where(), term, Fallback().name);
      if (text.IsText()) CheckPlaceholders(text.AsText(), text);
    }
    CheckTranslation(dictionary);
    // Must follow the calls to Texts above, since loading is what fills the list.
    for (const std::string& mistake : dictionary.mistakes)
      Log::Fault("{}", mistake);
  }
}

std::string Localize(std::string_view term, const TermArguments& arguments) {
  // An empty term is no fault and gives an empty text, unlike an unknown one, which is logged and
  // shown as itself.
  if (term.empty()) return {};
  if (const Value* text = FindTerm(term)) return FillPlaceholders(TextOf(*text), arguments);
  Log::Fault("unknown term \"{}\"", term);
  return std::string(term);
}

bool Localization::Has(std::string_view term) {
  // Asks the fallback alone: a term found only in a translation does not count as existing.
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
  // An unknown name leaves both the current language and the saved one as they were.
  if (!dictionary) return false;
  chosen = dictionary;
  Storage::Values().SetString(kSavedLanguageKey, language);
  return true;
}

std::string Localization::LanguageCode(std::string_view language) {
  const Dictionary* dictionary = DictionaryOf(language);
  return dictionary ? dictionary->code : std::string();
}

std::vector<std::string> Localization::TextsOf(std::string_view language) {
  std::vector<std::string> texts;
  Dictionary* dictionary = DictionaryOf(language);
  if (!dictionary) return texts;
  for (const auto& [term, text] : dictionary->Texts()) {
    if (!text.IsMap()) {
      texts.push_back(text.AsText());
      continue;
    }
    texts.push_back(FormOf(text, kSingular));
    texts.push_back(FormOf(text, kPlural));
  }
  return texts;
}

std::vector<Localization::TermText> Localization::TermTextsOf(std::string_view language) {
  std::vector<TermText> texts;
  Dictionary* dictionary = DictionaryOf(language);
  if (!dictionary) return texts;
  for (const auto& [term, text] : dictionary->Texts()) {
    // A noun gives two entries with the same term and place, even if its forms are alike.
    const std::vector<std::string> forms = text.IsMap()
                                               ? std::vector{FormOf(text, kSingular), FormOf(text, kPlural)}
                                               : std::vector{text.AsText()};
    for (const std::string& form : forms)
      texts.push_back({term, form, text.Where()});
  }
  return texts;
}

std::vector<std::string> Localization::Singulars() {
  std::vector<std::string> singulars;
  for (const auto& [term, text] : Current().Texts()) {
    // Plurals goes through the same map with the same test, so the two lists match entry for entry
    // as long as the language does not change between the calls. Names alike in both forms are
    // left out, and so are those that only the fallback has.
    if (text.IsMap() && FormOf(text, kSingular) != FormOf(text, kPlural))
      singulars.push_back(FormOf(text, kSingular));
  }
  return singulars;
}

std::vector<std::string> Localization::Plurals() {
  std::vector<std::string> plurals;
  for (const auto& [term, text] : Current().Texts()) {
    if (text.IsMap() && FormOf(text, kSingular) != FormOf(text, kPlural))
      plurals.push_back(FormOf(text, kPlural));
  }
  return plurals;
}

}  // namespace engine
