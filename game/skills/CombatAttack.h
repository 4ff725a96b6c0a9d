#pragma once
// The area hit of basic attacks' long hit frames (slams, spins): one new unit per call,
// with the same contract and push rule as SkillBlast::Skill.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/skills/SkillDirection.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class HitBox;
struct Hit;

class CombatAttack {
 public:
  engine::GameObject* HitXForce(const std::vector<engine::Ref<engine::GameObject>>& hittedTargets,
                                SkillDirection pushDirection, const engine::Transform* source, const HitBox* hitBox,
                                Hit& hit, engine::LayerMask layerMask) const;
};

}  // namespace game
