/*
 * Lists the fields of the mode records and handles the answers about PvP and the two tournaments.
 * The handlers for PvP and the 2v2 season store what a successful answer brought before they raise
 * a signal, so that listeners read the new state. The mega tournament's answer is not stored, only
 * passed on.
 */
#include "online/protocol/mode_messages.h"

#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

void EventInfo::Describe(Schema<EventInfo>& s) {
  s.Fields(FIELD(id), FIELD(code), FIELD(ticket), FIELD(countRewarded), FIELD(totalReward),
           FIELD(startTimeRemain), FIELD(endTimeRemain));
}

void PvP2vs2SeasonRewardData::Describe(Schema<PvP2vs2SeasonRewardData>& s) {
  s.Fields(FIELD(name), FIELD(scoreWin), FIELD(scoreLose), FIELD(scoreReward), FIELD(gold), FIELD(gem),
           FIELD(wing));
}

void PvP2vs2TournamentInfo::Describe(Schema<PvP2vs2TournamentInfo>& s) {
  s.Fields(FIELD(id), FIELD(state), FIELD(startTimeRemain), FIELD(endTimeRemain), FIELD(chestName),
           FIELD(gold), FIELD(gem), FIELD(wingGeneral), FIELD(rewards));
}

DEFINE_REQUEST(CSCanPlayPVP, CAN_PLAY_PVP, FIELD(version));
DEFINE_RESPONSE(SCCanPlayPVP, CAN_PLAY_PVP, FIELD(timeEndSession));
DEFINE_REQUEST(CSMegaTournament, MEGA_TOURNAMENT);
DEFINE_RESPONSE(SCMegaTournament, MEGA_TOURNAMENT, FIELD(tournament));
DEFINE_REQUEST(CSCoopPvPTournamentInfo, COOP_PVP_TOURNAMENT_INFO);
DEFINE_RESPONSE(SCCoopPvPTournamentInfo, COOP_PVP_TOURNAMENT_INFO, FIELD(info));

// A failure ends here and raises nothing, unlike in the two handlers below, which pass failures on
// too.
void SCCanPlayPVP::OnData() {
  if (status != SUCCESS) return;
  Online::Edit().config.TellSeasonEnd(timeEndSession);
  Online().config.changed.Raise();
  Online().config.pvpOpen.Raise(*this);
}

void SCMegaTournament::OnData() {
  Online().tournament.megaTournament.Raise(*this);
}

void SCCoopPvPTournamentInfo::OnData() {
  // The lobby and the season's popup read the cached season without testing it: a failure keeps the last one.
  if (status == SUCCESS && info) {
    // SecondsLeft adds this countdown to the times that came: 30 seconds after a start at 0 it
    // stands at -30, so a time of 100 reads as 70.
    info->sinceCame.Start(0);
    Online::Edit().tournament.coopPvPTournamentInfo = Shared(this);
    Online().tournament.changed.Raise();
  }
  Online().tournament.coopTournament.Raise(*this);
}

}  // namespace korvane
