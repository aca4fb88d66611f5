// Every change of scene after start-up: it shows one of two loading screens, ends all tweens, and counts the
// load up to 100%. Each scene that can be left has one.
#pragma once

#include <string>

#include "core/singleton.h"

namespace engine {
class Label;
}

namespace korvane {

class LoadingSceneManager : public Singleton<LoadingSceneManager> {
 public:
  static void Describe(Schema<LoadingSceneManager>& s);

  // Behind the menus' screen or the battles'. A scene that does not exist is a fault of the content and
  // changes nothing.
  static void LoadSceneHomeUI(const std::string& scene);
  static void LoadSceneMainUI(const std::string& scene);

  // A second change is not refused, so callers that can repeat test this.
  bool loadingOpened = false;

 private:
  void Load(const std::string& scene, Ref<Object> screen);
  Routine FakeProgress(std::string scene);
  void ShowPercent(int percent);

  Ref<Label> percentText;
  Ref<Object> homeUI;
  Ref<Object> mainUI;
};

// Shows another tip each time its loading screen appears.
class LoadingSceneTooltip : public Component {
 public:
  static void Describe(Schema<LoadingSceneTooltip>& s);
  void OnEnabled() override;

 private:
  Ref<Label> lToolTip;
};

}  // namespace korvane
