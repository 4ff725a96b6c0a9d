#pragma once
// The mutant's skills. A: a leap that hangs in the air, then slams down ("Slam") onto
// what stands in front. D: it tears the parasite off its back and throws it ("ThrowParasite"),
// a gremlin gunner that fights on its side; with the parasite gone, D is gone for good.
#include "engine/assets/Template.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_Mutant : public AnimationSkill {
 public:
  static constexpr engine::Vec2 kThrowImpulse{10.0f, 15.0f};  // x along the facing

  float slamForce = 40.0f;  // downward impulse of the slam
  engine::Ref<engine::GameObject> parasite;       // the one carried on the back
  const engine::Template* gremlinGunPrefab = nullptr;
  engine::Ref<engine::Transform> throwerPoint;
  engine::Ref<engine::GameObject> thrownParasite;  // the gremlin once thrown

  static void Describe(engine::Fields<Skill_Mutant>& f);

  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;

  void Slam();
  // Throws the parasite once; later calls do nothing.
  void ThrowParasite();

 private:
  bool isThrown_ = false;
};

}  // namespace game
