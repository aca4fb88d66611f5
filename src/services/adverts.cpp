/*
 * Plays an advert as a card drawn by the presenter and reports its course to the listener. Show()
 * marks the advert as showing, queues the opening events and hands the presenter a callback, which
 * ends the showing and queues the closing ones. Events go through Later(), so the listener is not
 * called from inside Show().
 */
#include "services/adverts.h"

#include "engine/base/log.h"

namespace services {
namespace {

class DesktopAdverts final : public Adverts {
 public:
  void Start(const std::string&) override { isStarted = true; }
  void SetPaused(bool isPaused) override { engine::Log::Debug("Adverts paused: {}", isPaused); }
  void LoadInterstitial() override { hasInterstitial = true; }

  bool IsReady(AdvertKind kind) const override {
    return isStarted && presenter && !isShowing && (kind == AdvertKind::RewardedVideo || hasInterstitial);
  }

  void Show(AdvertKind kind) override {
    if (!IsReady(kind)) return;
    // Set before the presenter runs, so a second Show() is refused while the card is up.
    isShowing = true;
    Report(kind, AdvertEvent::Opened);
    if (kind == AdvertKind::RewardedVideo) {
      Report(kind, AdvertEvent::Started);
    } else {
      // Used up: IsReady() stays false for interstitials until LoadInterstitial() is called again.
      hasInterstitial = false;
    }
    presenter(kind, [this, kind](bool watchedToEnd) { OnCardGone(kind, watchedToEnd); });
  }

  void ShowOfferwall(OnFinished onClosed) override {
    Later([onClosed] { onClosed("There is no offerwall on a desktop"); });
  }

  void RequestOfferwallCredits(std::function<void(int)> onAnswer) override {
    Later([onAnswer] { onAnswer(0); });
  }

  std::string DescribeNetworks() const override { return "Desktop;1;card;"; }

 private:
  void OnCardGone(AdvertKind kind, bool watchedToEnd) {
    // A repeated call of the callback finds the flag cleared and reports nothing, so a reward is
    // given once.
    if (!std::exchange(isShowing, false)) return;
    if (kind == AdvertKind::RewardedVideo && watchedToEnd) Report(kind, AdvertEvent::Rewarded);
    Report(kind, AdvertEvent::Closed);
  }

  void Report(AdvertKind kind, AdvertEvent event) {
    Later([this, kind, event] {
      // Looked up on delivery, so the listener set at that moment gets the event.
      if (listener) listener(kind, event);
    });
  }

  bool isStarted = false;
  bool hasInterstitial = false;
  bool isShowing = false;
};

}  // namespace

std::unique_ptr<Adverts> Adverts::MakeDesktop() {
  return std::make_unique<DesktopAdverts>();
}

}  // namespace services
