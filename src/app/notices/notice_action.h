// What the Yes button of a notice does. Its length tells an action's form: a code of one or two characters,
// "code,index" in four, "code,price,index" in six to eight, and a link in five or in nine and more.
#pragma once

#include <string>
#include <string_view>

namespace korvane::NoticeAction {

inline constexpr std::string_view kGoldShop = "1";
// The notice plays this one itself, since its rewards wait for the video.
inline constexpr std::string_view kRewardedVideo = "21";
inline constexpr std::string_view kVipPackSale = "23";

// Does nothing for an unknown code or a text of another form.
void CarryOut(const std::string& action);
// Two offers leave a trace even when they are turned down.
void Decline(std::string_view action);

}  // namespace korvane::NoticeAction
