// The server's clock at the last login, which does not advance; the device's when there has been none. The
// battle and the menus read it, so it sits below the online layer.
#pragma once

#include <string>
#include <string_view>

#include "engine/time/calendar.h"

namespace korvane {

class ServerClock {
 public:
  static engine::DateTime Now();
  // The same counted on since on the game's real time, for a deadline that the server's time set: from the
  // answer that brought it, or from the first look in this run at a time stored by an earlier one.
  // Never earlier than Reached, nor than where an earlier run since the login counted it, so that a clock set
  // back neither opens again nor lengthens what has ended.
  static engine::DateTime Counted();
  // The least that the server's time can be: the last login's, counted on by the real time of every run
  // since, which the device's clock does not move. For what must not begin before its time, as an offer's
  // window, and for what the device's clock must never end, as a paid pack's days.
  // An answer whose time stands a beat behind it, as the server's whole second by a slower way, leaves it.
  static engine::DateTime Reached();
  static std::string Text();  // As the server sent it.
  static void Set(std::string_view time);
  static double LocalGMT();  // Local time minus UTC, in milliseconds.

  // The server's date as the saved game keeps a day: 20260310 for 10 March 2026. It is Reached's, so that a
  // game that runs on past midnight begins the new day of each daily count, and a device's clock set ahead
  // does not.
  static int Today();
  // Whether a day so kept is the server's today. Saves from before kept the day of the month alone (1 to 31),
  // which is taken as this month's, as it always was, until the day is next written.
  static bool IsToday(int storedDay);
  // The same for another time: the device's clock, or the server's when a video was asked for.
  static int DayOf(engine::DateTime time);
  static bool IsDayOf(int storedDay, engine::DateTime now);
  // A day kept as its day of the month, which older games read and write, with its date beside it (0 where
  // unknown), as IsToday reads it: the date while it names that day of the month, else the day alone. An
  // older game writes the day alone, and leaves behind a date that no longer matches it.
  static int DayKept(int dayOfMonth, int date);
};

}  // namespace korvane
