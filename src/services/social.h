// The social network and the platform's game service. A desktop has neither: the game server plays a test
// social network (UseTestSocialNetwork), and the game service is never there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "services/service.h"

namespace services {

struct SocialUser {
  std::string id;
  std::string name;
  std::string token;  // never log it
};

class Social : public Service<Social> {
 public:
  // The id under which the desktop's network lists the player's account in this game, as "/me/ids_for_apps"
  // answers it.
  static constexpr char kDesktopAppId[] = "korvane";

  static std::unique_ptr<Social> MakeDesktop();

  virtual void LogIn(const std::vector<std::string>& permissions, OnFinished onFinished) = 0;
  virtual void LogOut() = 0;
  // Nothing while logged out.
  virtual std::optional<SocialUser> User() const = 0;
  // A graph query such as "/me?fields=friends".
  virtual void Query(const std::string& path,
                     std::function<void(const std::string& error, const engine::Value& answer)> onAnswer) = 0;
  // Answers with an error when the player cancelled or the post failed, and with the post's id when the
  // network tells it.
  using OnShared = std::function<void(const std::string& error, const std::string& postId)>;
  virtual void Share(const std::string& link, OnShared onShared) = 0;
  virtual void LogEvent(const std::string& event, const engine::Value& parameters) = 0;
  // The address below which players' pictures lie; empty if there is none.
  virtual std::string PictureEndpoint() const = 0;

  virtual void SignInToGameService(OnFinished onFinished) = 0;
  virtual std::optional<SocialUser> GameServiceUser() const = 0;
};

// How the desktop reaches the network that the game server plays; the game gives it once it runs.
struct TestSocialNetwork {
  using OnUser = std::function<void(const std::string& error, const SocialUser& user)>;
  using OnRecord = std::function<void(const std::string& error, const engine::Value& user)>;

  // Shows the sheet that asks for a name and a password; it answers with the user who signed in, or with an
  // error when the player closed it.
  std::function<void(OnUser onUser)> showLoginSheet;
  // The user record with its friends, for a token.
  std::function<void(const std::string& token, OnRecord onRecord)> readUser;
  std::function<void(const std::string& token)> signOut;
  // Puts the link on the feed of the token's user.
  std::function<void(const std::string& token, const std::string& link, Social::OnShared onShared)> share;
};
void UseTestSocialNetwork(TestSocialNetwork network);

}  // namespace services
