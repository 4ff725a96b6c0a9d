#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read their own assertions; the log stays quiet unless something is wrong.
  engine::Log::SetLevel(engine::LogLevel::Warn);
  return RUN_ALL_TESTS();
}
