#pragma once
// The scout agent's skills. A: a hovering rising kick that throws foes up and away. D:
// only after she has been hit: a blink away (without her collider) and, on "Retreat", a
// run to the farthest retreat point under a cloak while her brain notices no one; her
// full invulnerability ends 2 s into the retreat. Only knock-downs and stuns break her
// skills off.
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "game/ai/AIHooks.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class SkillChecker_RetreatFarthest;

class Skill_AgentScout : public AnimationSkill, public TargetLayerMemory {
 public:
  static constexpr float kRetreatInvulnerableTime = 2.0f;  // seconds

  engine::Vec2 skillDBlinkForce{-9.0f, 4.0f};  // impulse, x along facing
  engine::Ref<SkillChecker_RetreatFarthest> skillRetreat;
  engine::LayerMask tmpLayerDetection;  // the brain's target layers, saved before the first frame

  static void Describe(engine::Fields<Skill_AgentScout>& f);
  void Start() override;
  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void SkillInterupted() override;
  engine::LayerMask SavedTargetLayer() const override { return tmpLayerDetection; }

 protected:
  void UnitBase_OnTakeHit(const Hit* hit) override;

};

}  // namespace game
