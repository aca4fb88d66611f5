// What the saved game holds of the social-network link: the linked account and the one-time rewards for
// following the maker. SocialManager derives from this; the profile carries the flags.
#pragma once

#include <string_view>

#include "core/save/stored_value.h"
#include "engine/base/log.h"

namespace korvane::save {

struct SocialFlags {
  // The numbers of friends that earn a reward.
  static constexpr int kFriendMilestones[] = {1, 5, 10, 20};

  // What FBGetUserID reads while no account is linked. It is no id: never send it.
  static constexpr char kNoUserId[] = "Unknown";
  STORED_GETTER(std::string, FBGetUserID(), Text("M_FacebookUserID", kNoUserId))
  // The debug log tells which account the game was linked to.
  static void FBSetUserID(std::string_view id) {
    engine::Log::Debug("Social user id {}", id);
    Text("M_FacebookUserID", kNoUserId).Set(id);
  }
  STORED(std::string, FBGetUserToken, FBSetUserToken, Secret("M_FacebookUserToken"));
  // As counted on this device. The rewards go by the server's count, CachePvp::CountFriendsSorn.
  STORED(int, FBGetLocalNumberOfFriends, FBSetNumberOfFriends, Int("M_FacebookFriendsNumber"));

  STORED_FLAG(FBIsAlreadyLike, FBSetAlreadyLike, Int("M_AlreadyLikeFacebook"));
  STORED_FLAG(FBIsAlreadyJoinGroup, FBSetAlreadyJoinGroup, Int("M_AlreadyJoinGroupFacebook"));
  STORED_FLAG(InstagramIsAlreadyFollow, InstagramSetAlreadyFollow, Int("M_AlreadyFollowInstagram"));
  STORED_FLAG(TwitterIsAlreadyFollow, TwitterSetAlreadyFollow, Int("M_AlreadyFollowTwitter"));
  STORED_FLAG(FBIsAlreadyShare, FBSetAlreadyShare, Int("M_AlreadyShareFacebook"));
  STORED_FLAG_FOR((int numberOfFriends), FBIsAlreadyClaimFriendsReward, FBSetAlreadyClaimFriendsReward,
                  Int({"M_AlreadyHaveFriendsReward", numberOfFriends}));
};

}  // namespace korvane::save
