// Counts that travel in the profile and are kept in the saved game. CachePvp names these members too.
#pragma once

#include <string>

#include "core/save/stored_value.h"

namespace korvane {

struct ProfileCounts {
  STORED(int, CountFriendsSorn, SetCountFriendsSorn, save::Int("count_friends_sorn"));

  // Daily counts. Their dates are "dd-MM-yyyy".
  STORED(int, numberCantConnect, SetNumberCantConnect, save::Int("number_cant_connect"));
  STORED(std::string, dateTimeStartCountDown, SetDateTimeStartCountDown, Day("datetime_start_count_down"));
  STORED(std::string, dateSpecialVideoGold, SetDateSpecialVideoGold, Day("datetime_special_video_gold"));
  STORED(std::string, dateSpecialVideoGem, SetDateSpecialVideoGem, Day("datetime_special_video_gem"));
  STORED(std::string, dateSpecialVideoCard, SetDateSpecialVideoCard, Day("datetime_special_video_card"));
  STORED(int, countSpecialVideoGold, SetCountSpecialVideoGold, save::Int("count_special_video_gold"));
  STORED(int, countSpecialVideoGem, SetCountSpecialVideoGem, save::Int("count_special_video_gem"));
  STORED(int, countSpecialVideoCard, SetCountSpecialVideoCard, save::Int("count_special_video_card"));

 private:
  // A date that reads as today until one is stored.
  static save::StoredText Day(save::Key key);
};

}  // namespace korvane
