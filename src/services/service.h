// What the services share. Each is a small interface with one implementation for each run, reached as
// Adverts::Get(). A port to a phone or a test installs its own in place of the desktop's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/run_wide.h"

namespace services {

// Runs the work at the start of the next frame: no service calls back from inside the call that asked.
void Later(std::function<void()> work);

// How a request ended. The error is empty after a success.
using OnFinished = std::function<void(const std::string& error)>;

template <class Interface>
class Service {
 public:
  virtual ~Service() = default;

  static Interface& Get() {
    if (!Installed()) Installed() = Interface::MakeDesktop();
    return *Installed();
  }

  // Until the run ends.
  template <class Implementation>
  static Implementation& Install() {
    Installed() = std::make_unique<Implementation>();
    return static_cast<Implementation&>(*Installed());
  }

 private:
  static std::unique_ptr<Interface>& Installed() {
    static std::unique_ptr<Interface> installed;
    [[maybe_unused]] static const bool isRunWide = engine::AtRunEnd([] { installed.reset(); });
    return installed;
  }
};

}  // namespace services
