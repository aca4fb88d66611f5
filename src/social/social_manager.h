// The one way to the social network and the platform's game service: login, the player's ids and friends,
// the maker's pages, whose reward waits for the player's return to the game, and the share of the game's
// page. Screens add their handlers to its events while they are shown, and never log in themselves.
#pragma once

#include <array>
#include <functional>

#include "core/persistent_singleton.h"
#include "core/save/social_flags.h"
#include "engine/scene/event.h"

namespace korvane {

class SocialManager : public PersistentSingleton<SocialManager>, public save::SocialFlags {
 public:
  // Also the index into the links.
  enum class SocialType { None = -1, LikeFB = 0, JoinFBGroup = 1, FollowInstagram = 2, FollowTwitter = 3 };

  static void Describe(Schema<SocialManager>& s);

  void OnCreated() override;
  void OnDisabled() override;
  void OnApplicationPause(bool paused) override;

  static bool IsLoggedIn();
  void FBLogIn();
  // Leaves the stored id and token.
  void FBLogOut();
  void CheckLoginStatus();

  void SetFriendsFacebookToServer();
  void FBRequestFriendsData(std::function<void()> onSuccessed, std::function<void()> onFailed);
  static int FBGetNumberOfFriends();

  void FBOnClickBtnLike() { OpenLink(SocialType::LikeFB); }
  void FBOnClickBtnJoinGroup() { OpenLink(SocialType::JoinFBGroup); }
  void InstagramOnClickBtnFollow() { OpenLink(SocialType::FollowInstagram); }
  void TwitterOnClickBtnFollow() { OpenLink(SocialType::FollowTwitter); }

  void FBShare();
  void LoginGameCenter();

  // What a login screen does after a login, so that the server learns of the identity: reads the player's
  // name and picture and asks whether an account holds the identity already.
  static void BindToServer();

  engine::Event<> OnFacebookLoginSuccessed;
  engine::Event<> OnFacebookLoginFail;
  engine::Event<> OnLikeFBReward;
  engine::Event<> OnJoinGroupFBReward;
  engine::Event<> OnFollowInstagramReward;
  engine::Event<> OnFollowTwitterReward;
  engine::Event<> OnFacebookShareSuccessed;
  engine::Event<> OnGCLoginSuccessed;
  engine::Event<> OnGCLoginFailed;

  std::string facebookFanpageID = "korvane.game";
  std::string facebookGroupID = "korvane.pilots";
  std::string instagramUserName = "korvanegame";
  std::string twitterUserName = "korvanegame";
  std::string twitterID = "1593300000000000000";
  float waitingTime = 1.2f;
  // The maker's two related apps, as "/me/ids_for_apps" names them.
  std::string appIdVip = "korvane-vip";
  std::string appIdOld = "korvane";
  // Each link is its prefix followed by its id.
  std::array<std::string, 4> webUrls = {"https://social.korvane.test/", "https://social.korvane.test/groups/",
                                        "https://photos.korvane.test/", "https://micro.korvane.test/"};
  std::array<std::string, 4> appUrls = {
      "https://social.korvane.test/", "https://social.korvane.test/groups/",
      "https://photos.korvane.test/_u/?username=", "https://micro.korvane.test/user?user_id="};
  std::string gameWebPage = "https://korvane.test/";

 private:
  void CompleteLogin(const std::string& error);
  void OpenLink(SocialType type);
  Routine CheckForOpenBrowser(SocialType type);

  SocialType rewardSocialType = SocialType::None;
  bool isGamePaused = false;
  bool isClickedJoinGroup = false;
};

}  // namespace korvane
