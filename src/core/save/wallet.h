// Gold, gems and energy, changed through the currency bar where the scene has one and straight in the saved
// game where it has none, so that neither a price nor a gift depends on what is on screen.
#pragma once

#include <functional>

#include "core/source_sink.h"

namespace korvane {

// What a price is paid in.
NAMED_ENUM(BuyType, None, Gold, Gem, Dollar, Energy);

// None and Dollar are not kept here, and throw. Nothing checks that a price can be paid: ask Balance first.
struct Wallet {
  static int Balance(BuyType currency);

  // A negative amount spends.
  static void Add(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where);
  // Without the bar's sound and count.
  static void AddQuietly(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where);

  using BarCount = std::function<bool(BuyType, int, Why_SourceSink, Where_SourceSink)>;
  // The currency bar, a layer above, counts a change where the scene has one, and answers false where there
  // is none. Call it once, at load: static const bool counts = Wallet::CountOnBarWith(...).
  static bool CountOnBarWith(BarCount count);
  // False where no bar counted it.
  static bool CountOnBar(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where);
  // The bar's buy buttons glow while the shop offers more; the bar fills this in at load too.
  static bool ShowOffersOnBarWith(std::function<void()> show);
  static void ShowOffersOnBar();
};

}  // namespace korvane
