#include "drive/content_check.h"

#include <fmt/core.h>

#include <map>
#include <optional>

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/base/value.h"
#include "engine/content/assets.h"
#include "engine/content/library.h"
#include "engine/content/template.h"
#include "engine/content/tree_builder.h"
#include "engine/scene/run.h"
#include "engine/scene/stage.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/wording.h"
#include "engine/ui/button.h"
#include "engine/ui/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"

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

// The server's words, which a game shows as another's text, so that no screen's check reads them: its table
// of each language holds every English sentence of the server and its words in that language, a part that the
// server puts in standing as "{}". Each is judged as the player reads it, with a count in each part; and the
// words hold each part once, since the server fills their "{}" in turn with its English's parts: one too few
// drops a name, one too many reads "undefined".
Outcome CheckServerWords(const std::string& named) {
  Outcome outcome{"the server's words"};
  const std::string file = named.empty() ? "server/lib/spanish.json" : named;
  const std::optional<Value> table =
      ParseJson(ReadFile(named.empty() ? Folders::Project() + "/" + file : file).value_or(""));
  if (!table || table->GetKind() != Value::Kind::Map) {
    outcome.failures.push_back(file + " does not read as a table of texts");
    return outcome;
  }
  const std::string shown = Localization::Language();
  const auto judge = [&](const std::string& language, const std::string& text, bool translated) {
    Localization::SetLanguage(language);
    const std::string read = ReplaceAll(text, "{}", "12");
    std::vector<std::string> flaws = WordingFlaws(read);
    if (translated) std::ranges::move(TranslationFlaws(read, language), std::back_inserter(flaws));
    // Both name English in a translation.
    std::ranges::sort(flaws);
    flaws.erase(std::ranges::unique(flaws).begin(), flaws.end());
    for (const std::string& flaw : flaws)
      outcome.failures.push_back(fmt::format("{}: the {} \"{}\" {}", file, language, text, flaw));
  };
  const auto parts = [](std::string_view text) {
    int count = 0;
    for (size_t at = text.find("{}"); at != text.npos; at = text.find("{}", at + 2))
      ++count;
    return count;
  };
  for (const Value::Member& member : table->Members()) {
    const std::string spanish = member.value.IsText() ? member.value.AsText() : "";
    judge("English", member.key, false);
    judge("Spanish", spanish, true);
    if (parts(spanish) != parts(member.key))
      outcome.failures.push_back(
          fmt::format("{}: the Spanish \"{}\" has {} \"{{}}\" where the English has {}", file, spanish,
                      parts(spanish), parts(member.key)));
  }
  Localization::SetLanguage(shown);
  return outcome;
}

// The server's words of `named`, or of server/lib/spanish.json: each English sentence and its Spanish.
std::optional<Value> ReadServerWords(const std::string& named) {
  return ParseJson(
      ReadFile(named.empty() ? Folders::Project() + "/server/lib/spanish.json" : named).value_or(""));
}

// The most and least characters that the server lets into each text that a player types and others read
// (server/lib/typed_lengths.json), by its kind: "pilot", "clan", "chat line".
std::optional<Value> ReadNameLengths() {
  return ParseJson(ReadFile(Folders::Project() + "/server/lib/typed_lengths.json").value_or(""));
}

// The most characters of the kind `kind`, or 0 where the table has none.
int64_t MostCharacters(const Value& lengths, const std::string& kind) {
  const Value* of = lengths.IsMap() ? lengths.Find(kind) : nullptr;
  const Value* most = of && of->IsMap() ? of->Find("most") : nullptr;
  return most && most->IsInt() ? most->AsInt() : 0;
}

// A name of `length` of the widest letters, as a player may choose it.
std::string WidestName(int64_t length) {
  std::string name;
  for (int64_t at = 0; at < length; ++at)
    name += at % 2 == 0 ? "\u1E84" : "W";
  return name;
}

// The template `name`'s root as it first shows, or null where it does not build.
Ref<Object> TemplateRoot(const std::string& name) {
  if (!Template::Exists(name)) return nullptr;
  try {
    return Template::Named(name).Root();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The object at `path` in the template `name`: a path of several names from the template's root, one name
// wherever it stands below it; null where there is none.
Ref<Object> TemplateObject(const std::string& name, const std::string& path) {
  const Ref<Object> root = TemplateRoot(name);
  if (!root) return nullptr;
  return path.find('/') != path.npos ? root->Find(path) : root->FindDescendant(path);
}

// The label of `object`, laid out as it first shows, each widget in its parent's area; null where it has
// none.
Ref<Label> PlacedLabel(const Ref<Object>& object) {
  const Ref<Label> label = object ? object->GetComponent<Label>() : nullptr;
  if (!label) return nullptr;
  std::vector<Ref<Object>> line;
  for (Ref<Object> at = object; at; at = at->Parent())
    line.push_back(at);
  for (auto at = line.rbegin(); at != line.rend(); ++at) {
    for (const Ref<Widget>& widget : (*at)->GetComponents<Widget>())
      widget->FollowParent();
  }
  return label;
}

// The label at `path` in the template `name`, laid out, or null with the reason in `failures`.
Ref<Label> PlacedLabel(const std::string& name, const std::string& path, std::vector<std::string>& failures) {
  const Ref<Object> root = TemplateRoot(name);
  const Ref<Label> label = PlacedLabel(root ? root->Find(path) : nullptr);
  if (!label) failures.push_back(fmt::format("{}: no label {} to show the server's words", name, path));
  return label;
}

// The label that a table's row names (its `template` and `label`), laid out, or null with the row's failure.
Ref<Label> RowsLabel(const Value& row, Outcome& outcome) {
  const std::string name = row["template"].ToText();
  const std::string wanted = row["label"].ToText();
  const Ref<Label> label = PlacedLabel(TemplateObject(name, wanted));
  if (!label) outcome.failures.push_back(fmt::format("{}: no label {} in {}", row.Where(), wanted, name));
  return label;
}

// What the server writes and what players choose, laid out in the labels that show them as another's text
// (content/text/server_words.yaml), in each language: a sentence that does not show whole, or a name broken
// between its letters rather than ending in an ellipsis on its one line, fails. Each sentence of the server's
// words has its places, a refusal's toast where the table names none.
Outcome CheckServerWordsShown(const std::string& named) {
  Outcome outcome{"the server's words and the names that fit their labels"};
  const std::optional<Value> words = ReadServerWords(named);
  const Value table = LoadYaml(Folders::Content() + "/text/server_words.yaml");
  if (!words || !words->IsMap()) return outcome;  // the check of the server's words tells it
  const std::string shown = Localization::Language();
  const Value lengths = ReadNameLengths().value_or(Value{});
  const auto nameOf = [&](const std::string& kind) {
    const int64_t length = MostCharacters(lengths, kind);
    if (length <= 0) {
      outcome.failures.push_back(fmt::format("server/lib/typed_lengths.json: no length of a {} name", kind));
      return std::string("12");
    }
    return WidestName(length);
  };
  // Each place's label, with what it held, given back once all is judged: the template is everyone's.
  std::map<std::string, std::pair<Ref<Label>, std::string>> labels;
  const auto labelAt = [&](const std::string& place) -> Ref<Label> {
    if (const auto found = labels.find(place); found != labels.end()) return found->second.first;
    const Value* where = table["places"].Find(place);
    Ref<Label> label;
    if (!where)
      outcome.failures.push_back(fmt::format("{}: no place {}", table.Where(), place));
    else if ((label =
                  PlacedLabel((*where)["template"].ToText(), (*where)["label"].ToText(), outcome.failures)))
      if (const Value* height = where->Find("height"); height && height->IsNumber())
        label->SetHeight(static_cast<float>(height->AsNumber()));
    labels[place] = {label, label ? label->Text() : ""};
    return label;
  };
  const std::string file = named.empty() ? "server/lib/spanish.json" : named;
  // Told as the table writes the sentence, in the place's label.
  const auto judge = [&](Label& label, const std::string& text, const std::string& written,
                         const std::string& language, const std::string& place) {
    label.SetForeignText(text);
    const TextLayout& layout = label.Layout();
    if (!layout.cutShort && !layout.brokeWord) return;
    outcome.failures.push_back(fmt::format("{}: the {} \"{}\" {} the {} ({})", file, language, written,
                                           layout.cutShort ? "does not fit" : "has a word wider than", place,
                                           label.object->Path()));
  };
  // A row of a sentence that the server no longer writes is stale, in a table of the server's own.
  for (const char* rows : {"sentences", "parts"}) {
    for (const Value::Member& row : named.empty() ? table[rows].Members() : Value::Map{}) {
      if (!words->Find(row.key))
        outcome.failures.push_back(
            fmt::format("{}: \"{}\" is no sentence of {}", row.value.Where(), row.key, file));
    }
  }
  const std::vector<std::string> refusal{"toast"};
  const std::vector<std::string> languages = Localization::Languages();
  for (const Value::Member& sentence : words->Members()) {
    std::vector<std::string> places = refusal;
    if (const Value* listed = table["sentences"].Find(sentence.key)) {
      places.clear();
      for (const Value& place : listed->Items())
        places.push_back(place.ToText());
    }
    std::vector<std::string> fills;
    if (const Value* kinds = table["parts"].Find(sentence.key)) {
      for (const Value& kind : kinds->Items())
        fills.push_back(nameOf(kind.ToText()));
    }
    const auto filled = [&](std::string_view text) {
      std::string read;
      size_t part = 0;
      for (size_t at = 0;;) {
        const size_t open = text.find("{}", at);
        read.append(text.substr(at, open - at));
        if (open == text.npos) return read;
        read.append(part < fills.size() ? fills[part] : "12");
        ++part;
        at = open + 2;
      }
    };
    const std::string spanish = sentence.value.IsText() ? sentence.value.AsText() : "";
    for (const std::string& place : places) {
      const Ref<Label> label = labelAt(place);
      if (!label) continue;
      for (const std::string& language : languages) {
        // The server speaks English to a game in any language that it has no words in.
        Localization::SetLanguage(language);
        const std::string& written = language == "Spanish" ? spanish : sentence.key;
        judge(*label, filled(written), written, language, place);
      }
    }
  }
  const std::optional<Value> bounds =
      ParseJson(ReadFile(Folders::Project() + "/server/lib/shown_whole.json").value_or(""));
  if (!bounds || !bounds->IsMap()) outcome.failures.push_back("server/lib/shown_whole.json does not read");
  for (const Value::Member& command : bounds ? bounds->Members() : std::vector<Value::Member>{}) {
    const Value* places = table["operator"].Find(command.key);
    if (!places) {
      outcome.failures.push_back(
          fmt::format("{}: no places of the operator's {}", table.Where(), command.key));
      continue;
    }
    const std::string sample = table["capitals"].ToText();
    std::string text;
    while (!sample.empty() && text.size() < static_cast<size_t>(command.value["characters"].AsInt()))
      text += (text.empty() ? "" : " ") + sample;
    text.resize(std::min(text.size(), static_cast<size_t>(command.value["characters"].AsInt())));
    for (const Value& place : places->Items()) {
      const Ref<Label> label = labelAt(place.ToText());
      if (!label) continue;
      label->SetForeignText(text);
      if (label->Layout().cutShort || label->Layout().brokeWord)
        outcome.failures.push_back(fmt::format("the operator's {} of {} characters does not fit the {} ({})",
                                               command.key, text.size(), place.ToText(),
                                               label->object->Path()));
    }
  }
  for (const Value& row : table["named"].Items()) {
    const std::string name = row["template"].ToText();
    const std::string path = row["label"].ToText();
    const Ref<Label> label = PlacedLabel(name, path, outcome.failures);
    if (!label) continue;
    const std::string held = label->Text();
    for (const std::string& language : languages) {
      Localization::SetLanguage(language);
      label->SetForeignText(nameOf(row["name"].ToText()));
      const TextLayout& layout = label->Layout();
      // Broken between its letters over lines of its own, where one line would end it in an ellipsis.
      if (layout.brokeWord && !(layout.cutShort && layout.lineCount == 1))
        outcome.failures.push_back(
            fmt::format("{}: {} breaks the longest name \"{}\" between its letters in {}", name, path,
                        label->PlainText(), language));
    }
    label->SetText(held);
  }
  for (auto& [place, kept] : labels) {
    if (kept.first) kept.first->SetText(kept.second);
  }
  Localization::SetLanguage(shown);
  return outcome;
}

// Each template that content uses, laid out as it first shows; one that cannot be built is told by the check
// of the templates.
void ForEachTemplateLaidOut(const std::function<void(const std::string& name, Object& root)>& take) {
  for (const std::string& name : Library::Names()) {
    if (name.starts_with("fixtures/") || Library::IsAbstract(name)) continue;
    if (const Ref<Object> root = TemplateRoot(name)) take(name, *root);
  }
}

// A text with a short count in each placeholder, "12", and the plural that it picks: the least that the code
// can put in.
std::string WithSampleValues(std::string_view text) {
  std::string filled;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find("%{", at);
    const size_t close = open == text.npos ? text.npos : text.find('}', open);
    if (close == text.npos) {
      filled.append(text.substr(at));
      break;
    }
    filled.append(text.substr(at, open - at));
    const std::string_view inside = text.substr(open + 2, close - open - 2);
    const size_t last = inside.rfind('|');
    filled.append(last == inside.npos ? std::string_view("12") : inside.substr(last + 1));
    at = close + 1;
  }
  return filled;
}

// Every label of the content that shows a text of its own, a term or a text written in, as it stands in each
// template and scene, in each language: one that does not fit its label there, cut short or with a word
// broken between its letters, fails, so that a screen that no script reaches is held to its texts too. What
// the code puts in its placeholders is the scripts' to judge; here each holds the least that it can.
Outcome CheckTextsFit() {
  // Thousands of labels show texts: a few means that the walk has lost its way.
  constexpr int kLeastLabelsJudged = 1000;
  Outcome outcome{"texts that fit their labels"};
  const std::string shown = Localization::Language();
  const std::vector<std::string> languages = Localization::Languages();
  int judged = 0;
  const auto visit = [&](const std::string& name, Object& object, const auto& self) -> void {
    // Laid out as it first shows, each widget in its parent's area: a button's label takes the button's room.
    for (const Ref<Widget>& widget : object.GetComponents<Widget>())
      widget->FollowParent();
    for (const auto& component : object.ComponentList()) {
      auto* label = dynamic_cast<Label*>(component.get());
      if (!label || label->ShowsForeignText() || label->Text().empty()) continue;
      ++judged;
      std::vector<std::string> texts;
      for (const std::string& language : languages) {
        Localization::SetLanguage(language);
        texts.push_back(label->Text());
      }
      for (size_t at = 0; at < languages.size(); ++at) {
        const std::string& language = languages[at];
        Localization::SetLanguage(language);
        label->SetText(WithSampleValues(texts[at]));
        const TextLayout& layout = label->Layout();
        const char* flaw = layout.brokeWord  ? "has a word wider than its label"
                           : layout.cutShort ? "does not fit its label"
                                             : nullptr;
        if (flaw)
          outcome.failures.push_back(
              fmt::format("{}: {} \"{}\" {} in {}", name, object.Path(), label->PlainText(), flaw, language));
      }
    }
    for (const Ref<Object>& child : object.Children())
      self(name, *child, self);
  };
  ForEachTemplateLaidOut([&](const std::string& name, Object& root) { visit(name, root, visit); });
  Localization::SetLanguage(shown);
  if (judged < kLeastLabelsJudged)
    outcome.failures.push_back(fmt::format("only {} labels with texts were found", judged));
  return outcome;
}

// Each term that the code sets in a label (content/text/set_terms.yaml), laid out there in each language with
// its placeholders at their least, as the template's own term is: one cut short or with a word broken between
// its letters fails.
Outcome CheckSetTermsFit() {
  Outcome outcome{"terms that the code sets that fit their labels"};
  const Value table = LoadYaml(Folders::Content() + "/text/set_terms.yaml");
  const std::string shown = Localization::Language();
  for (const Value& row : table["labels"].Items()) {
    const std::string name = row["template"].ToText();
    const Ref<Label> label = RowsLabel(row, outcome);
    if (!label) continue;
    const std::string held = label->Text();
    for (const Value& term : row["terms"].Items()) {
      if (!Localization::Has(term.ToText()))
        outcome.failures.push_back(fmt::format("{}: no term {}", term.Where(), term.ToText()));
      for (const std::string& language : Localization::Languages()) {
        Localization::SetLanguage(language);
        label->SetText(WithSampleValues(Localize(term.ToText())));
        const TextLayout& layout = label->Layout();
        const char* flaw = layout.brokeWord  ? "has a word wider than its label"
                           : layout.cutShort ? "does not fit its label"
                                             : nullptr;
        if (flaw)
          outcome.failures.push_back(fmt::format("{}: {} \"{}\" ({}) {} in {}", name, label->object->Path(),
                                                 label->PlainText(), term.ToText(), flaw, language));
      }
    }
    label->SetText(held);
  }
  Localization::SetLanguage(shown);
  return outcome;
}

// The largest count of each label of content/text/largest_counts.yaml, written as the game writes it, laid
// out in that label in each language (in the form that the code writes, and that in a term's placeholder):
// one cut short, with a word broken between its letters, or read wrong (its thousands not grouped) fails.
Outcome CheckLargestCountsFit() {
  Outcome outcome{"the largest counts that fit their labels"};
  const Value table = LoadYaml(Folders::Content() + "/text/largest_counts.yaml");
  const std::string shown = Localization::Language();
  for (const Value& row : table["labels"].Items()) {
    const std::string name = row["template"].ToText();
    const Value* bound = table["bounds"].Find(row["largest"].ToText());
    if (!bound || !bound->IsInt()) {
      outcome.failures.push_back(fmt::format("{}: no bound {}", row.Where(), row["largest"].ToText()));
      continue;
    }
    const int64_t largest = bound->AsInt();
    const Ref<Label> label = RowsLabel(row, outcome);
    if (!label) continue;
    for (const std::string& language : Localization::Languages()) {
      Localization::SetLanguage(language);
      std::string text = CountText(largest);
      if (const Value* form = row.Find("form")) {
        std::string written = form->ToText();
        // A form's own words are terms that the code writes beside the count.
        if (const Value* words = row.Find("words")) {
          for (const Value::Member& word : words->Members())
            written =
                ReplaceAll(written, "{" + word.key + "}", WithSampleValues(Localize(word.value.ToText())));
        }
        text = ReplaceAll(written, "{}", text);
      }
      if (const Value* term = row.Find("term"))
        text = Localize(term->ToText(), {{row["argument"].ToText(), text}});
      else if (const Value* caption = row.Find("caption"))
        text = Localize(caption->ToText()) + ": " + text;
      label->SetText(text);
      const TextLayout& layout = label->Layout();
      std::vector<std::string> flaws = WordingFlaws(label->PlainText());
      if (layout.brokeWord) flaws.push_back("has a word wider than its label");
      if (layout.cutShort) flaws.push_back("does not fit its label");
      for (const std::string& flaw : flaws)
        outcome.failures.push_back(fmt::format("{}: {} \"{}\" {} in {}", name, label->object->Path(),
                                               label->PlainText(), flaw, language));
    }
  }
  Localization::SetLanguage(shown);
  return outcome;
}

// A name of marks, braces and signs that another player may choose, which shows as he typed it wherever our
// texts hold it.
constexpr std::string_view kMarkedName = "[b]{0}%{name}<i>[-]";

// Our own texts that hold a name among their words (content/text/server_words.yaml, "composed"), written as
// the code writes them with the longest name of the widest letters, in each language: one whose words are cut
// short or broken in its label fails, as does one that shows a name less than whole where the code puts it in
// whole, or at all where the player must read it whole; and the name of marks shows as it was typed.
Outcome CheckComposedNames() {
  Outcome outcome{"our texts that hold a name"};
  const Value table = LoadYaml(Folders::Content() + "/text/server_words.yaml");
  const Value lengths = ReadNameLengths().value_or(Value{});
  const std::string shown = Localization::Language();
  for (const Value& row : table["composed"].Items()) {
    const std::string name = row["template"].ToText();
    const Ref<Label> label = RowsLabel(row, outcome);
    if (!label) continue;
    const std::string kind = row["name"].ToText();
    const int64_t longest = MostCharacters(lengths, kind);
    if (longest <= 0) {
      outcome.failures.push_back(fmt::format("{}: no length of a {} name", row.Where(), kind));
      continue;
    }
    const std::string form = row.Find("form") ? row["form"].ToText() : "{}";
    const bool shortens = row.Find("shortens") && row["shortens"].AsBool();
    const bool whole = !shortens || (row.Find("whole") && row["whole"].AsBool());
    const auto compose = [&](const std::vector<std::string>& names) {
      const std::string within = ReplaceAll(form, "{}", names.front());
      if (!row.Find("term")) return within;
      // What the code puts in the term's other placeholders is the least that it can, and the name goes in
      // last, so that a placeholder of its own stays its letters.
      constexpr std::string_view kNamed = "\x01";
      TermArguments arguments{{row["argument"].ToText(), kNamed}};
      if (const Value* values = row.Find("values")) {
        for (const Value::Member& value : values->Members())
          arguments.emplace_back(value.key, value.value.ToText());
      }
      return ReplaceAll(WithSampleValues(Localize(row["term"].ToText(), arguments)), kNamed, within);
    };
    const std::string held = label->Text();
    for (const std::string& language : Localization::Languages()) {
      Localization::SetLanguage(language);
      for (const std::string& chosen : {WidestName(longest), std::string(kMarkedName)}) {
        if (shortens)
          label->SetTextWithName(chosen, [&](const std::string& escaped) { return compose({escaped}); });
        else
          label->SetText(compose({EscapeMarkup(chosen)}));
        const TextLayout& layout = label->Layout();
        std::vector<std::string> flaws;
        if (layout.cutShort) flaws.push_back("does not fit its label");
        if (layout.brokeWord) flaws.push_back("has a word wider than its label");
        if (whole && label->PlainText().find(chosen) == std::string::npos)
          flaws.push_back(fmt::format("does not show the name \"{}\" whole", chosen));
        for (const std::string& flaw : flaws)
          outcome.failures.push_back(fmt::format("{}: {} \"{}\" {} in {}", name, label->object->Path(),
                                                 label->PlainText(), flaw, language));
      }
    }
    label->SetText(held);
  }
  Localization::SetLanguage(shown);
  return outcome;
}

// The fields where a player types what the server keeps and others read (content/text/server_words.yaml,
// "typed") let him type as many characters as the server lets in (server/lib/typed_lengths.json): a field
// that holds fewer keeps a player from a name that others have, and one that holds more sends what the server
// refuses or cuts short. Each side's bound changed alone fails here.
Outcome CheckTypedLengths() {
  Outcome outcome{"the fields that hold what the server keeps"};
  const Value table = LoadYaml(Folders::Content() + "/text/server_words.yaml");
  const std::optional<Value> lengths = ReadNameLengths();
  if (!lengths || !lengths->IsMap()) {
    outcome.failures.push_back("server/lib/typed_lengths.json does not read as a table of lengths");
    return outcome;
  }
  std::set<std::string> fielded;
  for (const Value& row : table["typed"].Items()) {
    // A field of a scene's own is built with its scene, apart from the stage, and discarded once read.
    const Value* scene = row.Find("scene");
    const std::string name = scene ? scene->ToText() : row["template"].ToText();
    const std::string path = row["field"].ToText();
    const std::string kind = row["kind"].ToText();
    fielded.insert(kind);
    Object* built = nullptr;
    if (scene && Library::SceneFiles().contains(name))
      built = &BuildTree(Library::Resolve(Library::SceneFiles().find(name)->second), name);
    const Ref<Object> field = built ? built->Find(path) : scene ? nullptr : TemplateObject(name, path);
    const Ref<TextInput> input = field ? field->GetComponent<TextInput>() : nullptr;
    const int64_t most = MostCharacters(*lengths, kind);
    const int limit = input ? input->characterLimit : 0;
    if (built) Stage::Discard(*built);
    if (limit <= 0)
      outcome.failures.push_back(fmt::format("{}: no field {} in {}", row.Where(), path, name));
    else if (most <= 0)
      outcome.failures.push_back(fmt::format("server/lib/typed_lengths.json: no length of a {}", kind));
    else if (limit != most)
      outcome.failures.push_back(fmt::format("{}: {} takes {} characters of a {}, where the server takes {}",
                                             name, path, limit, kind, most));
  }
  for (const Value::Member& kind : lengths->Members()) {
    if (!fielded.contains(kind.key))
      outcome.failures.push_back(fmt::format("{}: no field where a {} is typed", table.Where(), kind.key));
  }
  return outcome;
}

// A popup's frame, one that takes its touches, holds its buttons: one whose middle stands outside it, on the
// veil, shows the screen behind it between them, whose texts then show in part beside them. One set on a
// corner of the frame, within its narrower side, as its close button is, lies on it. Each template is laid
// out as it first shows, with the forms that its code shows later.
Outcome CheckButtonsWithinFrames() {
  Outcome outcome{"popups' buttons within their frames"};
  const auto framesButtons = [&](const std::string& name, const Object& frame, const Rect& area) {
    const auto visit = [&](const Object& object, const auto& self) -> void {
      const Ref<Button> button = object.GetComponent<Button>();
      const Ref<Image> image = object.GetComponent<Image>();
      if (button && image && !image->Sprite().empty()) {
        const Rect at = ToAncestor(object, image->Area(), frame);
        // Within its narrower side of a corner.
        const auto holds = [&](Vec2 corner) {
          return glm::length(at.Centre() - corner) <= std::min(at.Size().x, at.Size().y);
        };
        const bool onCorner = holds(area.min) || holds(area.max) || holds({area.min.x, area.max.y}) ||
                              holds({area.max.x, area.min.y});
        // Its middle on the frame: the frame's edge may run under it.
        const bool within = area.Contains(at.Centre());
        if (!within && !onCorner)
          outcome.failures.push_back(
              fmt::format("{}: {} stands outside its popup's frame", name, object.Path()));
        return;  // its parts are its own
      }
      for (const Ref<Object>& child : object.Children())
        self(*child, self);
    };
    visit(frame, visit);
  };
  ForEachTemplateLaidOut([&](const std::string& name, Object& root) {
    const Ref<Object> window = root.Find("Window");
    const Ref<Image> frame = window ? window->GetComponent<Image>() : nullptr;
    if (frame && frame->touchable && frame->IsFrame()) framesButtons(name, *window, frame->Area());
  });
  return outcome;
}

}  // namespace

void CheckContent(Report& report, const std::string& serverWords) {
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
  report.Add(CheckServerWords(serverWords));
  report.Add(CheckTextsFit());
  report.Add(CheckLargestCountsFit());
  report.Add(CheckSetTermsFit());
  report.Add(CheckButtonsWithinFrames());
  report.Add(CheckServerWordsShown(serverWords));
  report.Add(CheckComposedNames());
  report.Add(CheckTypedLengths());
}

}  // namespace drive
