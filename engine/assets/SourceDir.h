#pragma once
#include <filesystem>

namespace engine {

// The checkout this build came from. Only SourceDir.cpp sees the path, so moving the
// checkout (or building a second one) does not change how every other file compiles.
std::filesystem::path SourceDir();

// SourceDir()/content: the content a development build and the tests read by default.
std::filesystem::path SourceContentDir();

}  // namespace engine
