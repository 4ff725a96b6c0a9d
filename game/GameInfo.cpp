/*
 * Holds the game's name and version as string literals, valid for the whole run.
 */
#include "game/GameInfo.h"

namespace game {
const char* GameName() { return "Sidebrawl"; }
const char* GameVersion() { return "0.1.0"; }
}  // namespace game
