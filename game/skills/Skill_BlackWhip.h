#pragma once
// The whip hero's skills. A: a hovering forward lash. D: a hovering upward lash to both
// sides. U: "Buff Ulti" lengthens her reach for `echoWhipTime`: the basic attack's and
// skill A's hit boxes stretch to 20 m, no ultimate energy is gained, and every lash the
// attack clips announce ("EchoWhipCheck") sends an echo whip flying forward, and a second
// one backward while a skill-D window is open.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"
#include "game/units/Hit.h"

namespace game {

class EffectPooler;

class Skill_BlackWhip : public AnimationSkill {
 public:
  static constexpr engine::Vec2 kBasicReachPosition{10.0f, 0.68f};
  static constexpr engine::Vec2 kBasicReachSize{20.0f, 4.0f};
  static constexpr engine::Vec2 kSkillAReachPosition{10.0f, 0.98f};
  static constexpr engine::Vec2 kSkillAReachSize{20.0f, 5.0f};

  engine::Ref<EffectPooler> fxPool;
  bool isUltimateBuffActive = false;
  engine::Ref<engine::GameObject> fxUltimateBuff;
  engine::Ref<engine::Transform> pivotEchoWhip;
  engine::Ref<engine::Transform> pivotEchoWhipBack;
  std::vector<const engine::Template*> prefabEchoWhip;
  float echoWhipTime = 10.0f;  // seconds
  float echoWhipTimeLeft = 0.0f;
  int fxEchoIndex = 0;
  Hit hitEchoWhip;  // its amount multiplies current damage, as the skill templates' do
  engine::Ref<HitBox> HBBasicAttack;
  engine::Ref<HitBox> HBSkillA;
  engine::Vec2 basicAttackPosition{}, basicAttackSize{};  // recorded at creation (local)
  engine::Vec2 skillAPosition{}, skillASize{};

  static void Describe(engine::Fields<Skill_BlackWhip>& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void HitSkillD() override;

  void UltimateBuff(bool on);
  // Called by the attack clips' events on each lash.
  void EchoWhipCheck();

 private:
  void LaunchEcho(engine::Transform* pivot, float direction);
};

}  // namespace game
