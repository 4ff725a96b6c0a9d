#pragma once
// The game's name and version, shown on the title page and written into reports.
namespace game {
const char* GameName();
const char* GameVersion();
}  // namespace game
