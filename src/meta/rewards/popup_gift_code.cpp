// A gift code typed by the player. The server checks it; the first three of its rewards are granted
// through the claim popup, where the player confirms them.
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/reward_item.h"
#include "core/sound/sound_manager.h"
#include "core/source_sink.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/text_input.h"
#include "online/protocol/shop_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr size_t kShortestCode = 6;
constexpr size_t kMostRewards = 3;

void Toast(const std::string& text) {
  PopupManagerOrlen::ShowTextNotifiToast(text, false);
}

}  // namespace

USES_ASSETS("term", "notifi_pvp_disconnect_server", "notifi_enter_giftcode", "notifi_giftcode_used",
            "notifi_giftcode_notfound");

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

  void ButtonSubmit() {
    if (!NetManager::Instance().IsOnline())
      return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
    if (PopupManagerOrlen::IsToastPending()) return;
    const std::string typed = uiInputScript->Text();
    if (typed.size() < kShortestCode) return Toast(Localize("notifi_enter_giftcode"));
    CSGiftcode{.giftcode = typed}.Send();
    uiInputScript->Clear();
    uiInputScript->Unfocus();
  }

  void BackButton() {
    SoundManager::PlayClickButton();
    object->SetActive(false);
  }

  // The server's own words are shown as it wrote them.
  void OnGiftCode(const SCGiftcode& answer) {
    if (answer.status == SCGiftcode::GIFTCODE_WAS_USED) return Toast(Localize("notifi_giftcode_used"));
    if (answer.status == SCGiftcode::GIFTCODE_WAS_NOT_FOUND)
      return Toast(Localize("notifi_giftcode_notfound"));
    if (answer.status != SCMessage::SUCCESS) return Toast(EscapeMarkup(answer.message));
    if (!answer.data) return;
    PopupManager::Rewards rewards;
    for (const GiftcodeItem& item : answer.data->items) {
      if (rewards.size() == kMostRewards) break;
      rewards.push_back({.key = item.id, .value = item.value});
    }
    PopupManager::ShowClaimPopup(rewards, Why_SourceSink::GiftCode, Where_SourceSink::Unknown);
  }

 private:
  Ref<TextInput> uiInputScript;
};
REGISTER_COMPONENT(PopupGiftCode);

}  // namespace korvane
