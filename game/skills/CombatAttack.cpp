/*
 * Forwards a basic attack's area hit to a temporary SkillBlast, so both share one targeting and
 * push rule; hit comes back with its force rewritten.
 */
#include "game/skills/CombatAttack.h"

#include "game/skills/SkillBlast.h"

namespace game {

engine::GameObject* CombatAttack::HitXForce(const std::vector<engine::Ref<engine::GameObject>>& hittedTargets,
                                            SkillDirection pushDirection, const engine::Transform* source,
                                            const HitBox* hitBox, Hit& hit, engine::LayerMask layerMask) const {
  return SkillBlast().Skill(hittedTargets, pushDirection, source, hitBox, hit, layerMask);
}

}  // namespace game
