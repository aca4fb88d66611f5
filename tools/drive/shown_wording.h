// Every text of our own that a script's or the monkey's screens show, judged by the wording check once a
// player could read it, and by whether it fits its label: a toast, or a label that no `expect tidy` line
// looks at, reads right and whole too, in every language that a script plays. Where a text settles in a
// script, the screen's layout is judged as `expect tidy` judges it, and a flaw that holds half a second later
// is told: a text that overlaps another, runs into a button or is cut off on a screen that no picture is
// taken of.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Label;
}

namespace drive {

class ShownWording {
 public:
  // After each frame: the texts that active labels now show, and `withLayout` the screen's layout where they
  // settle and what toasts lie over.
  void Read(bool withLayout);
  // A line for each flaw found since the last call, each told once.
  std::vector<std::string> TakeFlaws();

 private:
  struct Showing {
    std::string text;
    int frames = 0;
    int lastFrame = 0;
  };

  void Judge(const engine::Label& label, const std::string& text, bool withLayout);
  // After a frame in which a text settled, if any: the layout's flaws, to be told if they hold.
  void LookAtLayout(bool settled);

  // What each label has shown, and since when: a text that is typed out letter by letter, or a count that
  // runs up, is read where it stops.
  std::unordered_map<const engine::Label*, Showing> showing;
  // By language and text, so that a text is judged once however long and wherever it shows.
  std::unordered_set<std::string> judged;
  std::string language;
  int frame = 0;
  // The layout's flaws seen where a text settled, and when, until they are looked at again.
  std::vector<std::string> suspected;
  int suspectedAt = 0;
  std::vector<std::string> flaws;
};

}  // namespace drive
