#include "drive/content_check.h"
#include "engine/base/log.h"

int main() {
  engine::Log::SetTerminalLevel(engine::Log::Level::Silent);
  drive::Report report;
  drive::CheckContent(report);
  return report.Close();
}
