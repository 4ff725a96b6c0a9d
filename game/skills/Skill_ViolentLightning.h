#pragma once
// The lightning villain's skills, all from a hover. A: no blow of its own; it hurls a
// bolt ("SkillASpawn") that flies fast and hits the first foe. D: blinks up and bursts,
// throwing foes up and away. U: a world-stopping storm in front of it.
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Bullet;

class Skill_ViolentLightning : public AnimationSkill {
 public:
  static constexpr float kBoltSpeed = 70.0f;
  static constexpr float kBoltDamageShare = 2.5f;  // of current damage

  const engine::Template* prefabSkillABullet = nullptr;
  engine::Ref<engine::Transform> skillABulletSpawner;
  engine::Vec2 skillDBlinkForce{4.0f, 9.0f};

  static void Describe(engine::Fields<Skill_ViolentLightning>& f);

  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  // No melee blow: the bolt is skill A's damage.
  void HitSkillA() override { AnimationSkill::HitSkillA(); }
  void HitSkillD() override;
  void HitSkillU() override;
  void SkillInterupted() override;

  Bullet* SpawnBolt();

 private:
  bool isColliderOff_ = false;
};

}  // namespace game
