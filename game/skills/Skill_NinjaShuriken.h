#pragma once
// The ninja's skills, both thrown in mid-air. A: shuriken after shuriken ("LaunchShuriken").
// D: drops an orb where it stands ("DropOrb"), blinks back, and throws a slow orb
// ("LaunchOrb"); each orb glows a moment and bursts, knocking down one foe in its reach.
// Shuriken and orbs are the same pooled projectile: an orb is one armed to burst.
#include "engine/assets/Template.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Bullet;

class Skill_NinjaShuriken : public AnimationSkill {
 public:
  static constexpr float kOrbSpeed = 7.0f;
  static constexpr float kOrbHitShare = 0.5f;    // of current damage, the orb's touch
  static constexpr float kOrbBlastShare = 2.5f;  // of current damage, its burst

  float speedBlink = 9.0f;  // impulse of the backward blink
  const engine::Template* prefabShuriken = nullptr;
  // A shuriken's own speed: an orb launch slows the pooled projectile it takes, and the
  // pool hands that one out again.
  float shurikenSpeed = 22.0f;

  static void Describe(engine::Fields<Skill_NinjaShuriken>& f);

  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;

  Bullet* LaunchShuriken();
  // An orb from `point`; `speed` 0 leaves it hanging where it was dropped.
  Bullet* LaunchOrb(HitBox* point, float speed);
};

}  // namespace game
