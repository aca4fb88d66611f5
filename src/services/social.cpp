/*
 * Plays the social network on a desktop by passing requests to a set of functions that the game
 * installs, and by keeping the logged-in user. Logging in fills that user, and the other calls
 * take the id or the token from it. Requests that can be settled here are answered through Later,
 * while the rest are answered whenever the installed function calls back. The game service always
 * refuses.
 */
#include "services/social.h"

#include "engine/base/log.h"

namespace services {
namespace {

constexpr char kUnavailable[] = "There is no social network on a desktop";
constexpr char kLoggedOut[] = "Nobody is logged in to the social network";

// Kept outside the service object, so the functions can be installed before or after the service
// is first made. Each request looks them up anew, and any of them may be empty.
TestSocialNetwork& Network() {
  static TestSocialNetwork network;
  return network;
}

class DesktopSocial final : public Social {
 public:
  void LogIn(const std::vector<std::string>&, OnFinished onFinished) override {
    // A second login succeeds at once, without showing the sheet and with the same user.
    if (user) return Later([onFinished] { onFinished(""); });
    if (!Network().showLoginSheet) return Fail(std::move(onFinished), kUnavailable);
    Network().showLoginSheet([this, onFinished](const std::string& error, const SocialUser& signedIn) {
      if (error.empty()) user = signedIn;
      onFinished(error);
    });
  }

  void LogOut() override {
    if (!user) return engine::Log::Debug("Social: nobody to log out");
    // The network needs the token, so it is told before the user is dropped. Without a signOut
    // function the logout is local only.
    if (Network().signOut) Network().signOut(user->token);
    user.reset();
  }

  std::optional<SocialUser> User() const override { return user; }

  // The network knows the player in this game only, and has no pictures.
  void Query(const std::string& path,
             std::function<void(const std::string&, const engine::Value&)> onAnswer) override {
    if (!user || !Network().readUser) return Later([onAnswer] { onAnswer(kLoggedOut, {}); });
    // Answered from the kept user without asking the network. A user with the id "7" gives
    // {"data": [{"app": {"id": "korvane"}, "id": "7"}]}.
    if (path.starts_with("/me/ids_for_apps")) {
      engine::Value app{engine::Value::Map()};
      app.Set("id", kDesktopAppId);
      engine::Value entry{engine::Value::Map()};
      entry.Set("app", std::move(app));
      entry.Set("id", user->id);
      engine::Value answer{engine::Value::Map()};
      answer.Set("data", engine::Value::List{std::move(entry)});
      return Later([onAnswer, answer] { onAnswer("", answer); });
    }
    if (!path.starts_with("/me?")) {
      return Later([onAnswer, path] { onAnswer("The test social network cannot answer " + path, {}); });
    }
    // Whatever fields the path names, the whole record is handed on.
    Network().readUser(user->token, [this, onAnswer](const std::string& error, const engine::Value& record) {
      // A token that the network no longer takes has logged the player out.
      if (!error.empty()) user.reset();
      onAnswer(error, record);
    });
  }

  void Share(const std::string& link, OnShared onShared) override {
    if (!user) return Later([onShared] { onShared(kLoggedOut, ""); });
    if (!Network().share) return Later([onShared] { onShared(kUnavailable, ""); });
    Network().share(user->token, link, std::move(onShared));
  }

  void LogEvent(const std::string& event, const engine::Value& parameters) override {
    engine::Log::Debug("Social: {} {}", event, engine::WriteJson(parameters));
  }

  std::string PictureEndpoint() const override { return ""; }

  void SignInToGameService(OnFinished onFinished) override { Fail(std::move(onFinished), kUnavailable); }
  std::optional<SocialUser> GameServiceUser() const override { return std::nullopt; }

 private:
  // The pointer is kept until the callback runs, so the reason must be a string that lives on,
  // like the constants above.
  static void Fail(OnFinished onFinished, const char* why) {
    Later([onFinished, why] { onFinished(why); });
  }

  std::optional<SocialUser> user;
};

}  // namespace

std::unique_ptr<Social> Social::MakeDesktop() {
  return std::make_unique<DesktopSocial>();
}

void UseTestSocialNetwork(TestSocialNetwork network) {
  Network() = std::move(network);
}

}  // namespace services
