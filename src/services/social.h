// The social network and the platform's game service. A desktop has neither: nobody is ever logged in, and
// every request fails and says why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/value.h"
#include "services/service.h"

namespace services {

struct SocialUser {
  std::string id;
  std::string name;
  std::string token;  // never log it
};

class Social : public Service<Social> {
 public:
  static std::unique_ptr<Social> MakeDesktop();

  virtual void LogIn(const std::vector<std::string>& permissions, OnFinished onFinished) = 0;
  virtual void LogOut() = 0;
  // Nothing while logged out.
  virtual std::optional<SocialUser> User() const = 0;
  // A graph query such as "/me?fields=friends".
  virtual void Query(const std::string& path,
                     std::function<void(const std::string& error, const engine::Value& answer)> onAnswer) = 0;
  virtual void Share(const std::string& link, OnFinished onFinished) = 0;
  virtual void LogEvent(const std::string& event, const engine::Value& parameters) = 0;
  // The address below which players' pictures lie; empty if there is none.
  virtual std::string PictureEndpoint() const = 0;

  virtual void SignInToGameService(OnFinished onFinished) = 0;
  virtual std::optional<SocialUser> GameServiceUser() const = 0;
};

}  // namespace services
