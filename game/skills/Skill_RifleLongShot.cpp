#include "game/skills/Skill_RifleLongShot.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

// Everything the rifleman's skill does is in its header and its clips.

SIDEBRAWL_COMPONENT(Skill_RifleLongShot);

}  // namespace game
