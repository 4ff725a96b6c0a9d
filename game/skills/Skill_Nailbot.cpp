#include "game/skills/Skill_Nailbot.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

// Everything the nailbot does is in its header and its clips.

SIDEBRAWL_COMPONENT(Skill_Nailbot);

}  // namespace game
