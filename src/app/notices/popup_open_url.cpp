// The server's offer of gold or gems for opening a link. It pays when the server confirms the player's yes;
// an offer whose answer the server never heard comes back after the next login.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/popup_manager_orlen.h"
#include "core/save/stored_value.h"
#include "engine/base/number_text.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/net/network.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/rewards/unheld_pays.h"
#include "online/cache_pvp.h"
#include "online/protocol/notice_messages.h"
#include "online/session/net_manager.h"
#include "online/session/notices.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;

// An offer's type is a reward key, but only these two are paid.
const Reward* RewardOfOffer(int type) {
  return type == RewardKey::ITEM_GOLD || type == RewardKey::ITEM_GEM ? RewardCatalog::FindKey(type) : nullptr;
}

void Pay(int64_t id, const std::string& reward, int amount, bool displayImmediately) {
  GameContext::AddGiftToPlayer(reward, amount, displayImmediately, Why_SourceSink::Server,
                               Where_SourceSink::Other);
  Notices::Paid(id);
}

// An offer paid, "OFFER NAME:AMOUNT", whose small update may come after another device's upload and be
// answered with that copy, which lacks it unless it names the offer paid.
bool PayAgain(const std::vector<std::string>& words) {
  const std::optional<int64_t> id = words.size() == 2 ? ParseInt64(words[0]) : std::nullopt;
  const auto gift = words.size() == 2 ? UnheldPays::GiftOf(words[1]) : std::nullopt;
  if (!id || !gift || Notices::IsPaid(*id) || RewardCatalog::FindGift(gift->first) == nullptr) return false;
  Pay(*id, gift->first, gift->second, /*displayImmediately=*/false);
  return true;
}

save::StoredText KeptPays() {
  return save::GuardedText("LinkOfferPaidKept");
}
const bool keepsPays = UnheldPays::KeepsKind(KeptPays, PayAgain);

class PopupOpenURL : public Component, public OpensWith<std::string, int, int, std::string> {
 public:
  static void Describe(Schema<PopupOpenURL>& s) {
    s.Base<Component>().Fields(FIELD(lMessage).Required(), FIELD(sIcon).Required(),
                               FIELD(lAmount).Required());
    s.Operations(OP(OnClickBtnYes), OP(OnClickBtnNo));
  }

  void OnCreated() override {
    Online().account.session.linkOfferAnswered.Add(
        this, [this](const SCRatingAppOk& answer) { OnLoadRatingAppOK(answer.type, answer.id); });
  }

  void OpenWith(const std::string& link, const int& type, const int& amount,
                const std::string& message) override {
    const Reward* reward = RewardOfOffer(type);
    const auto& offer = Online().account.unansweredLinkOffer;
    shown = {.url = link,
             .rewardName = reward ? std::string(reward->giftType) : "",
             .rewardAmount = amount,
             .id = offer ? offer->id : 0,
             .told = offer,
             .account = Online().account.linkOfferTo};
    isAccepted = false;
    lMessage->SetForeignText(message);
    lAmount->SetNumber(amount);
    sIcon->SetSprite(reward ? reward->icon : "");
  }

  // A sign-in to another account closes the offer that its own was told.
  void OnFrame() override {
    if (Notices::IsLinkOfferOfAnotherAccount()) PopupManagerOrlen::HidePopupOpenUrl();
  }

  void OnClickBtnYes() {
    if (Notices::IsLinkOfferOfAnotherAccount()) return PopupManagerOrlen::HidePopupOpenUrl();
    if (Network::IsReachable() && NetManager::Instance().IsOnline()) {
      isAccepted = true;
      Await(CSRatingApp::OK);
      Notices::LinkOfferYesSent(shown.id);
      // The confirmation's handler pays and opens the link, a late one too.
      Online::Act(this, CSRatingApp::Of(CSRatingApp::OK, shown.id), {.failed = ShowUnanswered});
      return;
    }
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_network_not_found"), /*clickSuccess=*/false,
                                           kToastSeconds);
  }

  // A no that does not reach the server says so: the offer comes again with the next login.
  void OnClickBtnNo() {
    if (Notices::IsLinkOfferOfAnotherAccount()) return PopupManagerOrlen::HidePopupOpenUrl();
    Await(CSRatingApp::CANCEL);
    Online::Act(kNoOwner, CSRatingApp::Of(CSRatingApp::CANCEL, shown.id), {.failed = ShowUnanswered});
    PopupManagerOrlen::HidePopupOpenUrl();
  }

 private:
  // Two quick taps on Yes send two answers, and may bring two confirmations.
  void Await(int type) {
    std::vector<LinkOfferAnswer>& awaiting = Online::Picks().linkOfferAnswers;
    const auto isSent = [this, type](const LinkOfferAnswer& sent) {
      return sent.type == type && sent.offer.IsSame(shown);
    };
    if (std::ranges::none_of(awaiting, isSent)) awaiting.push_back({shown, type});
  }

  // Pays the offer whose yes the server confirmed, once. Another offer told while the confirmation came shows
  // on, unanswered.
  void OnLoadRatingAppOK(int type, int64_t id) {
    std::vector<LinkOfferAnswer>& awaiting = Online::Picks().linkOfferAnswers;
    const auto answer = std::ranges::find_if(
        awaiting, [type, id](const LinkOfferAnswer& sent) { return sent.IsConfirmedBy(type, id); });
    if (answer == awaiting.end()) return;
    const LinkOffer offer = answer->offer;
    awaiting.erase(answer);
    if (type != CSRatingApp::OK) return;
    const bool isShown = isAccepted && shown.IsSame(offer);
    // A copy taken since holds it, paid on another device.
    if (!Notices::IsPaid(id)) {
      if (!offer.rewardName.empty()) {
        const Ref<PopupItemReward> display = PopupItemReward::Open(1);
        Pay(id, offer.rewardName, offer.rewardAmount, /*displayImmediately=*/true);
        // Kept on the device too, for a game killed before its small update's answer.
        UnheldPays::AddKept(KeptPays, PayAgain,
                            {std::to_string(id), UnheldPays::GiftWord(offer.rewardName, offer.rewardAmount)});
        display->ShowLastGift(1);
      }
      OpenLink(offer.url);
    }
    if (isShown) PopupManagerOrlen::HidePopupOpenUrl();
  }

  Ref<Label> lMessage;
  Ref<Image> sIcon;
  Ref<Label> lAmount;
  LinkOffer shown;
  // Whether the shown offer's yes was sent.
  bool isAccepted = false;
};
REGISTER_COMPONENT(PopupOpenURL);
USES_ASSETS("term", "notifi_network_not_found");

}  // namespace
}  // namespace korvane
