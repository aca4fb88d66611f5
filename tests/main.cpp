#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

// An exception in a callback or a missing asset is only logged by the engine; here it fails the test.
class FaultsFailTests : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& fault : engine::Log::TakeFaults())
      ADD_FAILURE() << fault;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FaultsFailTests);
  engine::Log::SetTerminalLevel(engine::Log::Level::Fault);
  return RUN_ALL_TESTS();
}
