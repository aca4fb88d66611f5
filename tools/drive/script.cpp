/*
 * Turns play scripts into jobs and plays them line by line. ScriptJobs reads the scripts and
 * splits them into cases; each job later plays one case in a fresh Script, or in a Party for
 * several players, and returns an Outcome. A line passes through FillIn, is cut into Words, and
 * its first word picks a Command from a table filled by static initializers. Exceptions, logged
 * faults and wording flaws all become problems of the line, and Play stops at the first line that
 * has one.
 */
#include "drive/script.h"

#include "drive/party.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace drive {
namespace {

using namespace engine;

// One table for each Entry type, built at first use. COMMAND and READING add to it from static
// initializers, which run in no fixed order across files, so a plain global might not be
// constructed yet.
template <class Entry>
StringMap<Entry>& Registered() {
  static StringMap<Entry> entries;
  return entries;
}

// Entry is a function pointer here, so an unknown name can come back as nullptr.
template <class Entry>
Entry Find(std::string_view name) {
  const auto found = Registered<Entry>().find(name);
  return found == Registered<Entry>().end() ? nullptr : found->second;
}

// A path that is no folder is passed on as it stands, "-" included, so a missing file is noticed
// only when ScriptJobs reads it. Scripts under a folder's steps/ are left out unless their own
// path is given.
std::vector<std::string> ScriptsAt(const std::vector<std::string>& paths) {
  std::vector<std::string> scripts;
  for (const std::string& path : paths) {
    if (!std::filesystem::is_directory(path)) scripts.push_back(path);
    for (const std::string& name : ListFiles(path, ".drive")) {
      if (!name.starts_with("steps/")) scripts.push_back(path + "/" + name + ".drive");
    }
  }
  return scripts;
}

struct Case {
  std::string name;
  std::string text;
};

// Each line "case a b" is one playing of the script, with ${1} and ${2} replaced. "case {1..3} x" is three.
std::vector<Case> CasesOf(const std::string& path, const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  std::vector<std::string> rows;
  for (std::string& line : lines) {
    Words words(line);
    if (!words.Accept("case")) continue;
    std::ranges::copy(ExpandBraces(words.Rest()), std::back_inserter(rows));
    // Emptied but not removed, so that the line numbers Play reports still match the script.
    line.clear();
  }
  if (rows.empty()) return {{path, text}};

  std::vector<Case> cases;
  for (const std::string& row : rows) {
    Case& variant = cases.emplace_back(Case{fmt::format("{} [{}]", path, row), Join(lines, "\n")});
    // Words go in by position: the row "1 x" turns ${1} into 1 and ${2} into x. A placeholder
    // beyond the row's last word stays in the text for FillIn.
    Words words(row);
    for (int n = 1; !words.AtEnd(); ++n)
      variant.text = ReplaceAll(variant.text, fmt::format("${{{}}}", n), words.Next());
  }
  return cases;
}

Outcome PlayCase(const Case& variant, const SessionOptions& options) {
  Outcome outcome{variant.name};
  try {
    if (IsForSeveralPlayers(variant.text)) {
      Party(options).Play(variant.text, "line");
    } else {
      Script(options).Play(variant.text, "line");
    }
  } catch (const std::exception& problem) {
    outcome.failures.emplace_back(problem.what());
  }
  // The Script or Party was a temporary and is gone by now, so faults logged while its game closed
  // are collected too.
  outcome.TakeFaults();
  return outcome;
}

}  // namespace

// The line `tap "Play now" # go` gives tap, starting at 0, and Play now, starting at 4 and marked
// as quoted. An unclosed quote runs to the end of the line.
Words::Words(std::string_view text) : line(text) {
  bool inWord = false;
  bool inQuotes = false;
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == ' ' && !inQuotes) {
      inWord = false;
      continue;
    }
    // A # opens a comment only where a word would begin, so a#1 stays whole. The line itself is
    // cut as well, or Rest would return the comment.
    if (!inWord && c == '#') {
      line.resize(at);
      break;
    }
    // The word is added before its first character is looked at, so "" counts as an empty word.
    // Only an opening quote marks it as quoted.
    if (!std::exchange(inWord, true)) words.push_back({"", at, c == '"'});
    if (c == '"') {
      inQuotes = !inQuotes;
    } else {
      words.back().text += c;
    }
  }
}

std::string Words::Next() {
  if (AtEnd()) throw Failure("the line ends too soon");
  std::string word = std::move(words.front().text);
  words.pop_front();
  return word;
}

float Words::NextNumber() {
  const Value number = ParseYaml(Next(), "");
  if (!number.IsNumber()) throw Failure("expected a number");
  return static_cast<float>(number.AsNumber());
}

// A quoted word never matches, so a script can quote a text that would otherwise be taken for a
// keyword.
bool Words::Accept(std::string_view word) {
  if (AtEnd() || NextIsQuoted() || words.front().text != word) return false;
  words.pop_front();
  return true;
}

std::string Words::Rest() {
  // Cut from the line, not joined from the words, so that quotes and repeated spaces survive.
  const std::string rest = AtEnd() ? "" : line.substr(words.front().start);
  words.clear();
  return std::string(Trim(rest));
}

std::optional<std::string> Words::Before(std::string_view word) {
  const auto found =
      std::ranges::find_if(words, [word](const Word& each) { return !each.isQuoted && each.text == word; });
  if (found == words.end()) return std::nullopt;
  // Asked for until, `a "b c" until d` returns `a "b c"` and leaves d. If until stands first, the
  // result is an empty string, not nothing.
  const size_t from = words.front().start;
  std::string before(Trim(line.substr(from, found->start - from)));
  words.erase(words.begin(), found + 1);
  return before;
}

void Script::Play(const std::string& text, const std::string& fileName) {
  int number = 0;
  for (const std::string& line : Split(text, '\n')) {
    ++number;
    const std::vector<std::string> problems = TryLine(line);
    if (!problems.empty()) {
      throw Failure(fmt::format("{}:{}: {}\n    {}", fileName, number, Trim(line), Join(problems, "\n    ")));
    }
  }
}

std::vector<std::string> Script::TryLine(std::string_view line) {
  return Try([this, line] { PlayLine(line); });
}

std::vector<std::string> Script::Try(const std::function<void()>& step) {
  std::vector<std::string> problems;
  try {
    step();
  } catch (const std::exception& problem) {
    problems.emplace_back(problem.what());
  }
  // Taken even after an exception, so that leftovers do not count against the next step.
  Outcome faults;
  faults.TakeFaults();
  problems.insert(problems.end(), faults.failures.begin(), faults.failures.end());
  for (const std::string& flaw : session.wording.TakeFlaws())
    problems.push_back("shown: " + flaw);
  return problems;
}

// Runs before the line is split, so a value with spaces becomes several words unless the
// placeholder is quoted. An unknown name stays as written.
std::string FillIn(std::string_view line, const std::map<std::string, engine::Value>& remembered) {
  std::string filledIn(line);
  for (const auto& [name, value] : remembered) {
    const std::string placeholder = "${" + name + "}";
    if (Contains(line, placeholder)) filledIn = ReplaceAll(filledIn, placeholder, value.ToText());
  }
  return filledIn;
}

void Script::PlayLine(std::string_view line) {
  Words words(FillIn(line, remembered));
  if (words.AtEnd()) return;
  const Command command = Find<Command>(words.Next());
  if (!command) throw Failure("unknown command");
  command(*this, words);
  // Checked once the command has run, so a leftover word fails a line whose effects have already
  // happened.
  if (!words.AtEnd()) throw Failure("unexpected " + words.Rest());
}

// emplace keeps the first entry: adding a name again changes nothing and gives false.
bool AddCommand(std::string_view name, Command command) {
  return Registered<Command>().emplace(name, command).second;
}

bool AddReading(std::string_view name, Reading reading) {
  return Registered<Reading>().emplace(name, reading).second;
}

Reading FindReading(std::string_view name) {
  return Find<Reading>(name);
}

// The texts are read here, before any job runs, so one unreadable path throws and no jobs are
// returned.
std::vector<Job> ScriptJobs(const std::vector<std::string>& paths, const SessionOptions& options) {
  std::vector<Job> jobs;
  for (const std::string& path : ScriptsAt(paths)) {
    const std::optional<std::string> text =
        path == "-" ? std::string(std::istreambuf_iterator(std::cin), {}) : ReadFile(path);
    if (!text) throw Failure("cannot read " + path);
    if (!options.galleryFolder.empty() && !Contains(*text, "\ngallery ")) continue;
    for (const Case& variant : CasesOf(path, *text)) {
      // Captured by copy, since the job runs after this loop's variables are gone.
      jobs.push_back({variant.name, [=] { return PlayCase(variant, options); }});
    }
  }
  return jobs;
}

}  // namespace drive
