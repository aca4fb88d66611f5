// A screen that pays the gifts that a table names, with the names that it understands. Every one grants
// through the reward catalogue (GameContext::AddGiftToPlayer); they differ in their spelling of the skill
// item ("EMP" or "ActiveSkill"), in the wheel's three sizes of gold, and in whether currency goes through the
// bar. The content check holds each table to the granter that reads it.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/source_sink.h"

namespace korvane {

struct GiftGranter {
  GiftGranter(std::string_view name, std::initializer_list<std::string_view> gifts, Why_SourceSink why,
              bool throughBar = true)
      : name(name), gifts(gifts), why(why), throughBar(throughBar) {}

  bool Knows(std::string_view gift) const;
  // Nothing for a gift that it does not know. What was granted is left in GameContext, for the reward
  // display.
  // A card box draws its cards with the bonus, and takes no amount.
  void Grant(std::string_view gift, int amount, int cardBonus = 1) const;

  std::string_view name;
  std::vector<std::string_view> gifts;
  Why_SourceSink why;
  bool throughBar;
};

namespace Granters {
const GiftGranter& DailyLogin7();
const GiftGranter& DailyLogin30();
const GiftGranter& DailyQuestBox();
const GiftGranter& Achievement();
const GiftGranter& LuckyWheel();
const GiftGranter& LuckyBox();
const GiftGranter& EngineChest();  // The lucky box's, and engines, which the box makes itself.
const GiftGranter& StarChest();
const GiftGranter& Event();  // Rewards, exchanges and boxes of the events.
}  // namespace Granters

}  // namespace korvane
