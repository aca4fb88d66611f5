// The popup through which the server pushes notices and offers: a message or a picture, up to three rewards,
// and an action for its Yes button. The home screen's sale buttons use it too.
#include <ranges>

#include "app/notices/notice_action.h"
#include "app/popups/popup_manager.h"
#include "core/adverts/video_offer.h"
#include "core/event_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/rewards/reward_slots.h"
#include "online/cache_pvp.h"
#include "online/protocol/notice_messages.h"
#include "online/session/notices.h"

namespace korvane {
namespace {

using Goods = Reward::Goods;

constexpr int CLICK_OK = 1;
constexpr int CLICK_CANCEL = 0;
constexpr int kActsAtOnce = 1;
constexpr int kMostRewards = 3;
constexpr int kSecondaryWeapons = 4;
constexpr float kYesLockSeconds = 6;
constexpr float kRewardSeconds = 4;

// A notice that came while this one showed shows next.
void Close() {
  PopupManager::HideNotifyPopup();
  Notices::ShowHeld();
}

Goods GoodsOf(int key) {
  const Reward* reward = RewardCatalog::FindKey(key);
  return reward ? reward->goods : Goods::Nothing;
}

bool ShowsAmount(int key) {
  constexpr Goods kUncounted[] = {Goods::Nothing, Goods::CardBox, Goods::Device, Goods::PremiumPack,
                                  Goods::InfinityPack};
  return std::ranges::count(kUncounted, GoodsOf(key)) == 0;
}

// A notice names a device by its type, a reward item by its type minus 1.
ItemVolumeKorvaneMail AsRewardItem(PromotionItem promotion) {
  const int key = promotion.itemIndex;
  const bool namesDevice = GoodsOf(key) == Goods::Device || key == RewardKey::ITEM_SECONDARY_WEAPON;
  return {key, namesDevice ? BoundedSum(promotion.volume, -1) : promotion.volume};
}

void Grant(ItemVolumeKorvaneMail item) {
  if (item.key != RewardKey::ITEM_SECONDARY_WEAPON)
    return RewardCatalog::Grant(item, Why_SourceSink::PopupNotify, Where_SourceSink::Unknown);
  if (item.value < 0 || item.value >= kSecondaryWeapons) return;
  CacheGame::SetSecondaryWeaponIsUnlocked(item.value + 1, 1);
  CacheGame::SetSecondaryWeaponSelected(item.value + 1);
  Messages::Send(SelectDeviceHandler::kDevicesChangedMessage);
}

class PopupNotify
    : public Component,
      public OpensWith<int64_t, std::string, std::string, std::string, int, std::vector<PromotionItem>> {
 public:
  static void Describe(Schema<PopupNotify>& s) {
    s.Base<Component>().Fields(FIELD(lMessage).Required(), FIELD(sImage).Required(),
                               FIELD(urlNull).Required(), FIELD(urlNotNull).Required(),
                               FIELD(background).Required(), FIELD(slots).Required());
    s.Operations(OP(ButtonYes), OP(ButtonNo), OP(ButtonClose), OP(CallbackReward));
  }

  void OpenWith(const int64_t& noticeId, const std::string& action, const std::string& message,
                const std::string& urlImage, const int& type,
                const std::vector<PromotionItem>& items) override {
    // The notice before may still be showing its rewards, or fetching its picture.
    StopAllRoutines();
    clickYes = false;
    isGranted = false;
    isVideoPlaying = false;
    isReported = false;
    id = noticeId;
    shownTo = CachePvp::Code();
    url = action;
    promotions.clear();
    for (const PromotionItem& item : items | std::views::take(kMostRewards))
      promotions.push_back(AsRewardItem(item));
    Messages::Send(EventName::PopupExtra::DisablePopupExtra);

    background->SetActive(true);
    slots->object->SetActive(false);
    urlNull->SetActive(type != kActsAtOnce && url.empty());
    urlNotNull->SetActive(type != kActsAtOnce && !url.empty());
    ShowBody(message, urlImage);
    if (type == kActsAtOnce) ButtonYes();
  }

  // A sign-in to another account closes the notice that its own was told, which waits for it unanswered.
  void OnFrame() override {
    if (CachePvp::Code() == shownTo) return;
    shownTo = CachePvp::Code();
    if (Notices::IsOfAnotherAccount(id)) Close();
  }

  void ButtonYes() {
    if (Notices::IsOfAnotherAccount(id)) return Close();
    if (std::exchange(clickYes, true)) return;
    Delay(this, kYesLockSeconds, [this] { clickYes = false; }, TimeKind::Real);
    if (url == NoticeAction::kRewardedVideo) {
      OfferVideo();
    } else if (!url.empty()) {
      NoticeAction::CarryOut(url);
      GetReward();
    }
  }

  void ButtonNo() {
    if (Notices::IsOfAnotherAccount(id)) return Close();
    NoticeAction::Decline(url);
    CloseWith(CLICK_CANCEL);
  }

  // A video's offer pays for the video alone: closed before one plays, or after one closed unwatched, it is
  // declined, as its refusal does.
  void ButtonClose() {
    if (url == NoticeAction::kRewardedVideo && !isGranted && !isVideoPlaying) return ButtonNo();
    GetReward();
  }

  void CallbackReward() { CloseWith(CLICK_OK); }

 private:
  // The server hears, once, which button answered its notice, once what that granted is on the disk, and kept
  // for the next login where the socket is closed: an offer that it told is told again at each arrival home
  // until then.
  void Report(int click) {
    Notices::Answered(id);
    if (std::exchange(isReported, true)) return;
    SendOnceStored([noticeId = id, click] { CSNotifyClick{noticeId, click}.Send(true); });
  }

  void CloseWith(int click) {
    Report(click);
    Close();
  }

  void ShowBody(const std::string& message, const std::string& urlImage) {
    lMessage->SetForeignText(message);
    lMessage->object->SetActive(urlImage.empty());
    sImage->object->SetActive(!urlImage.empty());
    if (!urlImage.empty()) StartRoutine(DownloadImage(urlImage));
  }

  Routine DownloadImage(std::string address) {
    const HttpRequest request(address);
    co_await Until([&] { return request.IsDone(); });
    if (!request.Succeeded()) co_return;
    if (const auto picture = Texture::Decode(request.Body())) sImage->SetPicture(picture);
  }

  void OfferVideo() {
    const auto pay = [this] { GetReward(); };
    isVideoPlaying = VideoOffer{
        .placement = LocationClickVideo::Video_Server_Push,
        .owner = this,
        .onRewarded = pay,
        .onClosed = [this] {
          isVideoPlaying = false;
        }}.ShowOrExplain();
  }

  void GetReward() {
    if (Notices::IsOfAnotherAccount(id)) return Close();
    if (std::exchange(isGranted, true)) return;
    if (!promotions.empty() && Notices::IsPaid(id)) {
      Notices::Answered(id);
      return Close();
    }
    std::ranges::for_each(promotions, Grant);
    if (!promotions.empty()) Notices::Paid(id);
    Report(CLICK_OK);
    if (promotions.empty()) return Close();
    background->SetActive(false);
    slots->object->SetActive(true);
    slots->Show(promotions, ShowsAmount);
    slots->Play();
    Delay(this, kRewardSeconds, Close, TimeKind::Real);
  }

  Ref<Label> lMessage;
  Ref<Image> sImage;
  // The buttons of a notice without an action, and of one that has one.
  Ref<Object> urlNull;
  Ref<Object> urlNotNull;
  // The whole window with its title, which makes way for the rewards.
  Ref<Object> background;
  Ref<RewardSlots> slots;

  int64_t id = 0;
  // The account signed in to as it showed.
  std::string shownTo;
  std::string url;
  std::vector<ItemVolumeKorvaneMail> promotions;
  bool clickYes = false;
  bool isGranted = false;
  bool isVideoPlaying = false;
  bool isReported = false;
};
REGISTER_COMPONENT(PopupNotify);

}  // namespace
}  // namespace korvane
