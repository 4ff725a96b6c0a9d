/*
 * Registers the surface tag that GroundChecker reads to set isSlop.
 */
#include "game/character/GroundType.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(GroundType);

}  // namespace game
