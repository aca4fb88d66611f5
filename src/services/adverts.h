// Full-screen adverts, rewarded videos and the offerwall. A desktop has no advert network: there an advert is
// a labelled countdown card, which the game draws as the presenter, and there is no offerwall.
#pragma once

#include <string>

#include "services/service.h"

namespace services {

enum class AdvertKind { Interstitial, RewardedVideo };

// A video reports Opened, Started, Rewarded if it was watched to its end, and Closed, in that order.
// An interstitial reports Opened and Closed.
enum class AdvertEvent { Opened, Started, Clicked, Rewarded, Closed };

class Adverts : public Service<Adverts> {
 public:
  static std::unique_ptr<Adverts> MakeDesktop();

  virtual void Start(const std::string& appKey) = 0;
  virtual void SetPaused(bool isPaused) = 0;

  // A video is loaded by itself; each interstitial must be asked for.
  virtual void LoadInterstitial() = 0;
  virtual bool IsReady(AdvertKind kind) const = 0;
  // Does nothing unless one is ready.
  virtual void Show(AdvertKind kind) = 0;

  virtual void ShowOfferwall(OnFinished onClosed) = 0;
  virtual void RequestOfferwallCredits(std::function<void(int credits)> onAnswer) = 0;

  // The advert networks, as "name;state;id;" for each, with state 1 for one that has an advert.
  virtual std::string DescribeNetworks() const = 0;

  std::function<void(AdvertKind, AdvertEvent)> listener;

  // Shows the desktop's card, and calls `close` when it has gone. Without a presenter no advert is ready.
  using Close = std::function<void(bool watchedToEnd)>;
  std::function<void(AdvertKind, Close close)> presenter;
};

}  // namespace services
