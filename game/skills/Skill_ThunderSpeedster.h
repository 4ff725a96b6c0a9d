#pragma once
// The thunder speedster. A: from a hover, a blow whose push side the clip picks
// ("ForceRight" / "ForceLeft"), twice as hard and twice the damage as a knock hit, and a
// dash through units (no collider) braked by the clip. D: from a hover, a forward burst
// and a blink. U: only with ground below; a blow in front, then a storm of lightning
// strikes over the stage.
#include "engine/core/Math.h"
#include "game/skills/LightningStormSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_ThunderSpeedster : public LightningStormSkill {
 public:
  static constexpr blocks::DashStep kDash{.force = 30000.0f, .perFrameTime = true, .byFacingFlag = true, .maxSpeed = 70.0f};

  float isRight = 1.0f;
  engine::Vec2 skillDBlinkForce{6.0f, 3.0f};
  blocks::GroundSnap snap;

  static void Describe(engine::Fields<Skill_ThunderSpeedster>& f);
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;
  void SkillMove() override;
  void ActionSkill(std::string_view actionName) override;
  void SkillInterupted() override;

 private:
  void UnitCollider(bool on);
  bool isColliderOff_ = false;
};

}  // namespace game
