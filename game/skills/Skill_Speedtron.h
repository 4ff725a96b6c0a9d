#pragma once
// The speedster robot's skills, both from a hover. A: a dash straight through the foes
// with its body out of reach (unit collider off), the last stretch a knock hit that
// throws them high and hurts double. D: a blink backward that recharges skill A.
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Speedtron : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kDash{18000.0f, true, true, 20.0f};  // x frame time, by facing flag, 20 m/s
  static constexpr blocks::KnockHit kKnock{{1.5f, 10.0f}, 2.0f};

  engine::Vec2 skillDBlinkForce{11.0f, 3.0f};  // x is thrown backward

  static void Describe(engine::Fields<Skill_Speedtron>& f);

  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void SkillMove() override { kDash.Move(*this); }
  void SkillInterupted() override;

 private:
  void UnitCollider(bool on);
  bool isColliderOff_ = false;
};

}  // namespace game
