// The settings' language picker: a button that shows the current language, and a list of the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

namespace korvane {

// A language's flag and name.
class ElementLanguages : public Component {
 public:
  void CreateItem(const std::string& newLanguage);
  void OnClickLanguage();
  static void Describe(Schema<ElementLanguages>& s);

 private:
  Ref<Label> lLanguage;
  Ref<Image> sFlag;
  std::string language;
};

class ChangeLanguageManager : public Component {
 public:
  // What a language calls itself.
  static std::string_view GetLanguageConverted(std::string_view language);

  void OnClickBtnChangeLanguage();
  void OnClickOutSidePanel() { panelScrollview->SetActive(false); }

  void OnCreated() override;
  void OnEnabled() override { InitElements(); }
  void OnDisabled() override { OnClickOutSidePanel(); }
  static void Describe(Schema<ChangeLanguageManager>& s);

 private:
  void InitElements();
  void OnClickChangeLanguage(const std::string& language);

  Template elementPrefab;
  // The rows take these in turn.
  Color bgColor1 = kWhite;
  Color bgColor2 = kWhite;
  Ref<ElementLanguages> currentLanguage;
  Ref<Object> listElementsTrans;
  Ref<Object> panelScrollview;
  Ref<ScrollView> scrollview;
  std::vector<Ref<ElementLanguages>> listElementLangs;
};

}  // namespace korvane
