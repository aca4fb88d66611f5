// What the modes hub asks the server: whether PvP may be entered, and when the two tournaments run.
#pragma once

#include "engine/base/math.h"
#include "engine/time/countdown.h"
#include "online/protocol/message.h"

namespace korvane {

// A timed event. Its times are seconds from now.
struct EventInfo {
  int64_t id = 0;
  std::string code;
  int ticket = 0;
  int countRewarded = 0;
  int totalReward = 0;
  int64_t startTimeRemain = 0;
  int64_t endTimeRemain = 0;

  static void Describe(Schema<EventInfo>& s);
};

// A chest of the 2v2 season.
struct PvP2vs2SeasonRewardData {
  std::string name;
  int scoreWin = 0;
  int scoreLose = 0;
  int scoreReward = 0;
  int gold = 0;
  int gem = 0;
  int wing = 0;

  static void Describe(Schema<PvP2vs2SeasonRewardData>& s);
};

// The 2v2 season, with the chest that the player holds so far.
struct PvP2vs2TournamentInfo {
  static constexpr int END = 0;
  static constexpr int START = 1;

  int64_t id = 0;
  int state = END;
  int64_t startTimeRemain = 0;
  int64_t endTimeRemain = 0;
  std::string chestName;
  int gold = 0;
  int gem = 0;
  int wingGeneral = 0;
  std::vector<PvP2vs2SeasonRewardData> rewards;

  // Started at zero as the season comes, so that a screen that shows it later counts its times on.
  engine::Countdown sinceCame;

  // The seconds that are left now of one of its times: a screen may show it long after it came.
  int64_t SecondsLeft(int64_t whenCame) const {
    return engine::SaturatingSum(whenCame, sinceCame.SecondsLeft());
  }

  static void Describe(Schema<PvP2vs2TournamentInfo>& s);
};

struct SCCanPlayPVP;
struct CSCanPlayPVP {
  using Answer = SCCanPlayPVP;
  int version = 15;
  REQUEST(CSCanPlayPVP);
};

struct SCCanPlayPVP : SCMessage {
  int64_t timeEndSession = 0;
  RESPONSE(SCCanPlayPVP);
};

struct SCMegaTournament;
struct CSMegaTournament {
  using Answer = SCMegaTournament;
  REQUEST(CSMegaTournament);
};

struct SCMegaTournament : SCMessage {
  static constexpr int NOT_LOGGED_IN = 2;

  std::optional<EventInfo> tournament;
  RESPONSE(SCMegaTournament);
};

struct SCCoopPvPTournamentInfo;
struct CSCoopPvPTournamentInfo {
  using Answer = SCCoopPvPTournamentInfo;
  REQUEST(CSCoopPvPTournamentInfo);
};

struct SCCoopPvPTournamentInfo : SCMessage {
  std::optional<PvP2vs2TournamentInfo> info;
  RESPONSE(SCCoopPvPTournamentInfo);
};

}  // namespace korvane
