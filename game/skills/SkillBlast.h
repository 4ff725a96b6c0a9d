#pragma once
// Area hits of skills and explosions. A caller makes one (it has no state) and hands
// it the hit record it shares: the push is rewritten in place before each unit gets
// the hit, so the last unit's push stays in the record afterwards.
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

class SkillBlast {
 public:
  // Every unit in the box at once (ultimates).
  void Ultimate(SkillDirection pushDirection, const engine::Transform* source, const HitBox* hitBox, Hit& hit,
                engine::LayerMask layerMask) const;
  // The first unit in the box not yet in hittedTargets; returns it (nullptr when there
  // is none) without adding it: callers append it, so calling once a frame while a hit
  // window is open reaches one more unit each frame.
  engine::GameObject* Skill(const std::vector<engine::Ref<engine::GameObject>>& hittedTargets,
                            SkillDirection pushDirection, const engine::Transform* source, const HitBox* hitBox,
                            Hit& hit, engine::LayerMask layerMask) const;
};

}  // namespace game
