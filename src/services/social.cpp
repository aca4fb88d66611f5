#include "services/social.h"

#include "engine/base/log.h"

namespace services {
namespace {

constexpr char kUnavailable[] = "There is no social network on a desktop";

class DesktopSocial final : public Social {
 public:
  void LogIn(const std::vector<std::string>&, OnFinished onFinished) override { Fail(std::move(onFinished)); }
  void LogOut() override { engine::Log::Debug("Social: nobody to log out"); }
  std::optional<SocialUser> User() const override { return std::nullopt; }

  void Query(const std::string&,
             std::function<void(const std::string&, const engine::Value&)> onAnswer) override {
    Later([onAnswer] { onAnswer(kUnavailable, {}); });
  }

  void Share(const std::string&, OnFinished onFinished) override { Fail(std::move(onFinished)); }

  void LogEvent(const std::string& event, const engine::Value& parameters) override {
    engine::Log::Debug("Social: {} {}", event, engine::WriteJson(parameters));
  }

  std::string PictureEndpoint() const override { return ""; }

  void SignInToGameService(OnFinished onFinished) override { Fail(std::move(onFinished)); }
  std::optional<SocialUser> GameServiceUser() const override { return std::nullopt; }

 private:
  static void Fail(OnFinished onFinished) {
    Later([onFinished] { onFinished(kUnavailable); });
  }
};

}  // namespace

std::unique_ptr<Social> Social::MakeDesktop() {
  return std::make_unique<DesktopSocial>();
}

}  // namespace services
