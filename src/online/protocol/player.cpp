/*
 * Lists the wire fields of a player's records and works out what is shown from them: win rates and
 * a lower-case country code. Ordinary and 2v2 rates go through the same two functions and differ
 * only in the counters they read. The 2v2 counters sit in season data that may be absent, which
 * counts as no games played.
 */
#include "online/state/player.h"

#include "engine/text/localization.h"
#include "online/protocol/define_message.h"

namespace korvane::Pvp {
// A percentage: 3 wins and 1 loss give 3 * 100 / 4 = 75. The counters are added as floats, so that
// two large ones cannot overflow an int, and the tests keep the division away from zero games.
float WinRate(int wins, int losses) {
  const float played = static_cast<float>(wins) + static_cast<float>(losses);
  return wins > 0 && played > 0 ? static_cast<float>(wins) * 100 / played : 0;
}

std::string WinRateText(int wins, int losses) {
  return DecimalText(WinRate(wins, losses), 2) + "%";
}

void PlayerClan::Describe(Schema<PlayerClan>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(country), FIELD(status), FIELD(type), FIELD(score),
           FIELD(scoreTournament));
  s.Fields(CONSTANT(STATE_WAITING_CONFIRM), CONSTANT(STATE_ACCEPTED), CONSTANT(STATE_REJECTED),
           CONSTANT(STATE_LEAVED), CONSTANT(STATE_DESTROYED_JOIN_REQUEST), CONSTANT(STATE_KICKED));
}

void FriendshipStats::Describe(Schema<FriendshipStats>& s) {
  s.Fields(FIELD(numFriend), FIELD(numRequested), FIELD(numFollow), FIELD(numFollower), FIELD(numFriendFb));
}

void PvP2vs2SeasonData::Describe(Schema<PvP2vs2SeasonData>& s) {
  s.Fields(FIELD(chestName), FIELD(score), FIELD(win), FIELD(lose));
}

void PlayerLevel::Describe(Schema<PlayerLevel>& s) {
  s.Fields(FIELD(code), FIELD(name), FIELD(medal), FIELD(exp), FIELD(elo));
}

void Player::Describe(Schema<Player>& s) {
  s.Fields(FIELD(canReceiveNotify), FIELD(code), FIELD(name), FIELD(country), FIELD(facebookId),
           FIELD(appCenterId), FIELD(avatar), FIELD(win), FIELD(lose));
  s.Fields(FIELD(playerLevel), FIELD(megaPlayerLevel), FIELD(pvp2vs2PlayerLevel), FIELD(playerClan),
           FIELD(friendshipStats), FIELD(pvP2vs2SeasonData));
  s.Fields(FIELD(medal), FIELD(gold), FIELD(diamond), FIELD(energy), FIELD(endlessValue), FIELD(levelValue),
           FIELD(ranking), FIELD(status), FIELD(createDate), FIELD(lastUpdate), FIELD(offline), FIELD(data),
           FIELD(debug), FIELD(vip), FIELD(lastDisconnectedDate));
}

float Player::GetWinrate() const {
  return WinRate(win, lose);
}

std::string Player::GetWinrateText() const {
  return WinRateText(win, lose);
}

float Player::GetWinrate2v2() const {
  return pvP2vs2SeasonData ? WinRate(pvP2vs2SeasonData->win, pvP2vs2SeasonData->lose) : 0;
}

std::string Player::GetWinrateText2v2() const {
  // Absent data goes through WinRateText as well, so that it reads just like a season without
  // games.
  return pvP2vs2SeasonData ? WinRateText(pvP2vs2SeasonData->win, pvP2vs2SeasonData->lose) : WinRateText(0, 0);
}

std::string Player::FixedCountry() const {
  // Takes at most two characters: "VNM" gives "vn", and an empty country stays empty.
  std::string flag = country.substr(0, 2);
  // std::tolower is undefined for a negative char, hence the cast to unsigned char first.
  for (char& letter : flag)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return flag;
}

}  // namespace korvane::Pvp
