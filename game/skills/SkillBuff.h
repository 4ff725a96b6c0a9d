#pragma once
// Gives a timed status to units in an area, one new unit per call (ally buff pulses
// call it once per collider they counted).
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class HitBox;
struct GiveStatus;

class SkillBuff {
 public:
  // The unit it buffed, or nullptr when every unit in the box is already in targets.
  engine::GameObject* SkillBuffStatus(const std::vector<engine::Ref<engine::GameObject>>& targets,
                                      const HitBox* hitBox, const GiveStatus& buffStatus,
                                      engine::LayerMask layerMask) const;
};

}  // namespace game
