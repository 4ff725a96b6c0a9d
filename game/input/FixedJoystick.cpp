/*
 * Registers FixedJoystick as a component; its behaviour is entirely Joystick's.
 */
#include "game/input/FixedJoystick.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {
SIDEBRAWL_COMPONENT(FixedJoystick);
}  // namespace game
