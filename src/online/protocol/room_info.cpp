/*
 * Lists for each room record the members and constants that its Schema knows. The records nest: a
 * RoomInfo holds its PlayerResults, each may hold a MegaTournamentInfo, and that holds reward
 * steps with their items.
 */
#include "online/protocol/room_info.h"

#include "online/protocol/define_message.h"

namespace korvane {

void MegaTournamentInfo::Describe(Schema<MegaTournamentInfo>& s) {
  s.Fields(FIELD(id), FIELD(code), FIELD(ticket), FIELD(maxTicket), FIELD(win), FIELD(lose), FIELD(unlocked),
           FIELD(unlockBonusGem), FIELD(nextRewardIn), FIELD(gainDuration), FIELD(refillRemain),
           FIELD(startTimeRemain), FIELD(endTimeRemain), FIELD(rewards));
}

void MegaTournamentItem::Describe(Schema<MegaTournamentItem>& s) {
  s.Fields(FIELD(key), FIELD(item), FIELD(value));
}

void MegaTournamentReward::Describe(Schema<MegaTournamentReward>& s) {
  s.Fields(FIELD(win), FIELD(free), FIELD(bonus), FIELD(rewarded), FIELD(bonusRewarded));
}

void PlayerResult::Describe(Schema<PlayerResult>& s) {
  // The states and the results share numbers, so a constant has meaning only beside its own field:
  // 1 in state is DIED, but 1 in result is WIN. A result left at its default 0 equals DRAWN.
  s.Fields(FIELD(state), FIELD(exp), FIELD(score), FIELD(scoreBonus), FIELD(wave), FIELD(result),
           FIELD(goldBet), FIELD(playerLevel), FIELD(tournamentInfo), FIELD(datas), FIELD(code), FIELD(name),
           FIELD(connected), FIELD(spaceship), FIELD(facebookId), FIELD(appCenterId), FIELD(country),
           FIELD(vipPoint), FIELD(selectedShip), FIELD(listRankPlane), CONSTANT(DIED), CONSTANT(OUT),
           CONSTANT(READY), CONSTANT(UNREADY), CONSTANT(EXIT), CONSTANT(WIN), CONSTANT(LOSE),
           CONSTANT(DRAWN));
}

void RoomInfo::Describe(Schema<RoomInfo>& s) {
  s.Fields(FIELD(roomId), FIELD(state), FIELD(playerResults), FIELD(map), FIELD(timeRemaining),
           CONSTANT(WAIT_FOR_READY), CONSTANT(START), CONSTANT(END));
}

}  // namespace korvane
