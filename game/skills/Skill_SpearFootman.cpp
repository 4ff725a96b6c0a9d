#include "game/skills/Skill_SpearFootman.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Skill_SpearFootman::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_SpearFootman::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (actionName != "ForceMove") return;
  if (engine::Rigidbody2D* rb = Body()) rb->AddForce({FacingScale() * kForceMove, 0.0f}, engine::ForceMode2D::Impulse);
}

void Skill_SpearFootman::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_SpearFootman);

}  // namespace game
