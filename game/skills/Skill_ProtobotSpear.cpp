#include "game/skills/Skill_ProtobotSpear.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(Skill_ProtobotSpear);

}  // namespace game
