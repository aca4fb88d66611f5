/*
 * Keeps the session's one Reports in a function's static, built on first use, so that it can be
 * set while other statics load.
 */
#include "core/save/save_reports.h"

#include <stdexcept>

namespace korvane::save {
namespace {

std::unique_ptr<Reports>& Filled() {
  static std::unique_ptr<Reports> reports;
  return reports;
}

}  // namespace

bool SendReportsWith(std::unique_ptr<Reports> reports) {
  Filled() = std::move(reports);
  return true;
}

Reports& Report() {
  if (!Filled()) throw std::logic_error("the session has not said how the saved game reports");
  return *Filled();
}

}  // namespace korvane::save
