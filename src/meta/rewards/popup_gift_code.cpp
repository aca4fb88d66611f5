// A gift code typed by the player. The server checks it; its answer grants the first three of its rewards,
// which the claim popup shows, whether or not this popup is still open.
#include "app/feature_gates.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/sound/sound_manager.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/text_input.h"
#include "online/protocol/events.h"
#include "online/protocol/shop_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// In characters, without the spaces around it, which the server does not take for part of the code.
constexpr int kShortestCode = 6;

void Toast(const std::string& text) {
  PopupManagerOrlen::ShowTextNotifiToast(text, false);
}

// Any other refusal is told in the server's words, which say how long a player who tried too often waits.
constexpr RefusalText kCodeRefusals[] = {{SCGiftcode::GIFTCODE_WAS_USED, "notifi_giftcode_used"},
                                         {SCGiftcode::GIFTCODE_WAS_NOT_FOUND, "notifi_giftcode_notfound"}};

}  // namespace

USES_ASSETS("term", "notifi_enter_giftcode", "notifi_giftcode_used", "notifi_giftcode_notfound",
            "msg_wait_until_ready");

class PopupGiftCode : public Component {
 public:
  static void Describe(Schema<PopupGiftCode>& s) {
    s.Base<Component>().Fields(FIELD(uiInputScript).Required());
    s.Operations(OP(ButtonSubmit), OP(BackButton));
  }

  void OnEnabled() override {
    uiInputScript->Clear();
    uiInputScript->Unfocus();
    Online().offers.giftCode.Add(this, [this](const SCGiftcode& answer) { OnGiftCode(answer); });
  }

  void OnDisabled() override { Online().offers.giftCode.Remove(this); }

  // The code stays typed until the server has answered, so that one that could not reach it can be sent
  // again. Offline, that is told before anything about the code.
  void ButtonSubmit() {
    if (!Gate::IsOnline()) return;
    if (PopupManagerOrlen::IsToastPending()) return;
    const std::string typed = uiInputScript->Text();
    if (Utf8Length(Trim(typed)) < kShortestCode) return Toast(Localize("notifi_enter_giftcode"));
    if (Online::IsWaiting(Events::GIFT_CODE)) return Toast(Localize("msg_wait_until_ready"));
    uiInputScript->Unfocus();
    Online::Act(this, CSGiftcode{.giftcode = typed}, {.failed = [this](const ActionFailure& failure) {
                  if (failure.kind == ActionFailure::Kind::Refused) uiInputScript->Clear();
                  ShowFailure(failure, kCodeRefusals);
                }});
  }

  void BackButton() {
    SoundManager::PlayClickButton();
    object->SetActive(false);
  }

  // A code taken, also by a late answer, is not typed again; a refusal is told by the action that sent it.
  // The answer to another code, sent again after a login, leaves the one typed since; an answer that names
  // none clears it.
  void OnGiftCode(const SCGiftcode& answer) {
    if (answer.status != SCMessage::SUCCESS || !answer.data) return;
    const std::string& named = answer.data->code;
    if (named.empty() || named == uiInputScript->Text()) uiInputScript->Clear();
  }

 private:
  Ref<TextInput> uiInputScript;
};
REGISTER_COMPONENT(PopupGiftCode);

}  // namespace korvane
