#pragma once
// The mortar crew's mine volley: skill A, allowed only while a foe stands within the
// brain's combat reach, lobs a row of mines 6 units apart around that foe. The mines
// settle and blow when someone comes near, or when the next volley is ready.
#include "engine/assets/Template.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_Mortar : public AnimationSkill {
 public:
  static constexpr float kMineSpacing = 6.0f;  // world units between the mines of a volley

  int bulletAmount = 3;
  int bulletCounter = 0;
  const engine::Template* bulletMine = nullptr;
  Hit mineHit;  // handed to every mine as it is; its amount is health points
  engine::LayerMask layermaskTarget;
  engine::Ref<engine::GameObject> targetLaunch;
  // The brain's combat area (its radius is the volley's reach); authored to the same
  // hit box the brain uses.
  engine::Ref<HitBox> combatArea;

  static void Describe(engine::Fields<Skill_Mortar>& f);

  void Start() override;
  void Update() override;
  void SkillA() override;
  void LaunchBullet() override;
};

}  // namespace game
