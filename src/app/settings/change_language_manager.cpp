/*
 * Fills the language list and switches the game's language when a row is clicked. The clicked row
 * tells the server and sends a message, which the manager answers by closing the panel, setting
 * the language and filling the rows again. Localization holds the current language, and the list
 * is worked out from it each time the manager is enabled or a choice is made.
 */
#include "app/settings/change_language_manager.h"

#include "core/constant.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "online/protocol/service_messages.h"

namespace korvane {
namespace {

constexpr char kLanguageChosen[] = "OnClickChangeLanguage";

constexpr std::pair<std::string_view, std::string_view> kNativeNames[] = {
    {"German", "Deutsch"},
    {"Vietnamese", "Tiếng Việt"},
    {"Russian", "Русский язык"},
    {"Thai", "ภาษาไทย"},
    {"French", "Français"},
    {"Japanese", "日本語"},
    {"Korean", "한국어"},
    {"Spanish", "Español"},
    {"Turkish", "Türkçe"},
    {"Indonesian", "Bahasa Indonesia"},
    {"Chinese (Simplified)", "中文"},
    {"Portuguese", "Português"},
    {"Italian", "Italiano"},
};

}  // namespace

// Flag names are worked out from the language, so a language added without its sprite is reported
// here, by name.
CONTENT_CHECK {
  for (const std::string& language : Localization::Languages()) {
    const std::string flag = SpriteNameConst::GetLanguageFlagCode(language);
    if (!Assets::Exists("sprite", flag)) Log::Fault("{} needs the flag sprite '{}'", language, flag);
  }
}

void ElementLanguages::CreateItem(const std::string& newLanguage) {
  language = newLanguage;
  lLanguage->SetText(ChangeLanguageManager::GetLanguageConverted(language));
  sFlag->SetSprite(SpriteNameConst::GetLanguageFlagCode(language));
}

void ElementLanguages::OnClickLanguage() {
  SoundManager::PlayClickButton();
  // The server is told before the message goes out: its handler refills the rows, this one
  // included, after which `language` may name another one.
  TellServerLanguage(language);
  Messages::Send(kLanguageChosen, language, this);
}

void ElementLanguages::Describe(Schema<ElementLanguages>& s) {
  s.Base<Component>().Fields(FIELD(lLanguage).Required(), FIELD(sFlag).Required());
  s.Operations(OP(OnClickLanguage));
}
REGISTER_COMPONENT(ElementLanguages);

std::string_view ChangeLanguageManager::GetLanguageConverted(std::string_view language) {
  Log::Debug("GetLanguageConverted: {}", language);
  for (const auto& [name, nativeName] : kNativeNames) {
    if (name == language) return nativeName;
  }
  // A language without an entry, such as English, keeps its own name. The view then points into
  // the caller's string, so it must not outlive that string.
  return language;
}

void ChangeLanguageManager::OnCreated() {
  Messages::Subscribe(this, kLanguageChosen,
                      [this](const Message& message) { OnClickChangeLanguage(message.Data<std::string>()); });
}

void ChangeLanguageManager::InitElements() {
  Log::Debug("Get Language: {}", GetLanguageConverted(Localization::Language()));
  currentLanguage->CreateItem(Localization::Language());
  std::vector<std::string> others = Localization::Languages();
  std::erase(others, Localization::Language());
  // The order is that of the names Localization uses, not of those shown: Français (French) stands
  // before Deutsch (German).
  std::ranges::sort(others);
  // Rows are kept and refilled, and only the shortfall is made. Without the count, each opening of
  // the settings would add another full set.
  while (listElementLangs.size() < others.size()) {
    listElementLangs.push_back(
        Instantiate(elementPrefab, listElementsTrans)->GetComponent<ElementLanguages>());
  }
  for (size_t i = 0; i < others.size(); ++i) {
    listElementLangs[i]->CreateItem(others[i]);
    listElementLangs[i]->GetComponent<Image>()->SetColor(i % 2 == 0 ? bgColor1 : bgColor2);
  }
}

void ChangeLanguageManager::OnClickChangeLanguage(const std::string& language) {
  panelScrollview->SetActive(false);
  Log::Debug("AAAAA: {} * {}", Localization::Language(), language);
  // The language must be set before the rows are filled, since InitElements reads it back to
  // choose the current one and leave it out of the list.
  Localization::SetLanguage(language);
  InitElements();
}

void ChangeLanguageManager::OnClickBtnChangeLanguage() {
  SoundManager::PlayClickButton();
  panelScrollview->SetActive(!panelScrollview->IsActiveSelf());
  scrollview->ResetPosition();
}

void ChangeLanguageManager::Describe(Schema<ChangeLanguageManager>& s) {
  s.Base<Component>().Fields(FIELD(elementPrefab).Required(), FIELD(currentLanguage).Required(),
                             FIELD(listElementsTrans).Required(), FIELD(panelScrollview).Required(),
                             FIELD(scrollview).Required(), FIELD(bgColor1), FIELD(bgColor2));
  s.Operations(OP(OnClickBtnChangeLanguage), OP(OnClickOutSidePanel));
}
REGISTER_COMPONENT(ChangeLanguageManager);

}  // namespace korvane
