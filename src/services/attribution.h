// Tells which campaign an installation and its purchases came from. On a desktop the reports go to the debug
// log and nowhere else.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/service.h"

namespace services {

class Attribution : public Service<Attribution> {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static std::unique_ptr<Attribution> MakeDesktop();

  // Throws if the service cannot start.
  virtual void Start(const std::string& appId, const std::string& developerKey) = 0;
  // The receiver is the name of a scene object.
  virtual void RequestConversionData(const std::string& receiver) = 0;
  virtual void TrackLaunch() = 0;
  virtual void TrackEvent(const std::string& event, const Parameters& parameters) = 0;
};

}  // namespace services
