#pragma once
// The field medic's skill A: a hovering "Heal" that gives every ally around her a burst
// of health (1.5 times her damage), herself included, and never a building. She uses it
// only while an ally other than herself stands in her detector.
#include <vector>

#include "engine/core/Layers.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_Medic : public AnimationSkill {
 public:
  static constexpr float kHealOfDamage = 1.5f;  // heal = current damage × this
  static constexpr float kHealDuration = 1.0f;  // seconds

  engine::LayerMask skillBuffLayerTarget;  // own side, set before the first frame
  engine::Ref<HitBox> areaDetector;

  static void Describe(engine::Fields<Skill_Medic>& f);
  void Start() override;
  void Update() override;
  void SkillA() override;
  void ActionSkill(std::string_view actionName) override;

  // An ally of hers, not herself, in the detector.
  bool AllyInReach() const;

 private:
  std::vector<engine::Ref<engine::GameObject>> healed_;
};

}  // namespace game
