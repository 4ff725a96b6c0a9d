/*
 * Turns the compile-time SIDEBRAWL_SOURCE_DIR macro into filesystem paths for the other files.
 */
#include "engine/assets/SourceDir.h"

namespace engine {

std::filesystem::path SourceDir() { return std::filesystem::path(SIDEBRAWL_SOURCE_DIR); }

std::filesystem::path SourceContentDir() { return SourceDir() / "content"; }

}  // namespace engine
