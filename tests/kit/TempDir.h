#pragma once
// A scratch folder of a test's own. Every worker's ctest runs on the same machine, and
// ctest -j runs the cases of one suite side by side, so a folder named by the test alone
// would be emptied or overwritten under a test by its twin in another process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace game::kit {

inline std::filesystem::path OwnTempDir(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "sidebrawl_" + stem + "_" + std::to_string(::getpid());
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised names
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace game::kit
