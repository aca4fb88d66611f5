// `drive run`: a play script, one command a line. docs/drive.md lists the language. Any file of this
// folder can add to it:
//
//   COMMAND("back", [](Script& script, Words& words) { script.session.PressBack(); });
//   READING("lives", [](const std::string& detail) { return Value(LivesLeft()); });
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "drive/jobs.h"
#include "drive/session.h"

#define COMMAND(name, ...) static const bool ENGINE_UNIQUE(command) = ::drive::AddCommand(name, __VA_ARGS__)
#define READING(name, ...) static const bool ENGINE_UNIQUE(reading) = ::drive::AddReading(name, __VA_ARGS__)

namespace drive {

// The words of a line that have not been read yet. Quotes keep spaces inside a word.
class Words {
 public:
  explicit Words(std::string_view line);

  bool AtEnd() const { return words.empty(); }
  bool NextIsQuoted() const { return !AtEnd() && words.front().isQuoted; }
  // These throw Failure where the word is missing or of another form.
  std::string Next();
  float NextNumber();
  // Takes the next word only if it is this one.
  bool Accept(std::string_view word);
  // The rest of the line as it was written.
  std::string Rest();
  // The words before the first unquoted one that is this, as they were written, taking them and it; nothing,
  // and nothing taken, where it does not stand.
  std::optional<std::string> Before(std::string_view word);

 private:
  struct Word {
    std::string text;
    size_t start;
    bool isQuoted;
  };

  std::string line;
  std::deque<Word> words;
};

class Script {
 public:
  explicit Script(SessionOptions options) : session(std::move(options)) {}

  // Throws Failure, with the file and line, at the first step that fails or logs a fault.
  void Play(const std::string& text, const std::string& fileName);
  void PlayLine(std::string_view line);
  // What went wrong, faults included; nothing if the line was played.
  std::vector<std::string> TryLine(std::string_view line);
  // As TryLine, for a step of a line played elsewhere.
  std::vector<std::string> Try(const std::function<void()>& step);

  Session session;
  std::map<std::string, engine::Value> remembered;
};

// The line with each ${NAME} replaced by what is remembered as NAME.
std::string FillIn(std::string_view line, const std::map<std::string, engine::Value>& remembered);

using Command = void (*)(Script& script, Words& words);
// Gives the value of "name" or "name:detail"; nothing where there is none to read.
using Reading = engine::Value (*)(const std::string& detail);

bool AddCommand(std::string_view name, Command command);
bool AddReading(std::string_view name, Reading reading);
Reading FindReading(std::string_view name);

// A job for each script at these paths, or for each of its cases. A folder stands for the scripts in it,
// and "-" for the standard input. For a gallery, only the scripts that take pictures count.
std::vector<Job> ScriptJobs(const std::vector<std::string>& paths, const SessionOptions& options);

}  // namespace drive
