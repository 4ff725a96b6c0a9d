#pragma once
// The spider cyborg. A: from a hover, a forward strike that knocks down on its last beat.
// D: from a hover, a burst that throws foes up and away; its clips dash forward and back
// without the unit collider. U: the cyborg turns into its cyber form ("Cyberform"): the
// cyber data, look and moves, stagger resistance, a quarter less damage for 15 s, one
// jump and no ultimate energy; when the form's time is up and the cyborg is free it plays
// the ultimate again to change back ("BackNormal"). A cyborg that dies in cyber form
// keeps the look it died in, but its flags, energy and button go back to normal.
#include <array>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Template.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

struct CharacterData;

class Skill_SpiderCyborg : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kDash{.force = 4000.0f, .perFrameTime = true, .byFacingFlag = true, .maxSpeed = 20.0f};
  static constexpr blocks::DashStep kDashBack{.force = -7000.0f, .perFrameTime = true, .byFacingFlag = true, .maxSpeed = 10.0f};
  static constexpr float kDamageReduce = 0.25f;
  static constexpr float kDamageReduceTime = 15.0f;  // seconds, whatever the form lasts
  static constexpr float kCyberShadow = 0.399f;
  static constexpr float kNormalShadow = 0.1758598f;

  float cyberFormDuration = 15.0f;
  float cyberformTimeLeft = 0.0f;
  bool isCyberform = false;
  engine::Ref<engine::Transform> shadow;
  std::array<CharacterData*, 2> charData{};
  std::array<engine::AnimatorController*, 2> charAnimator{};
  std::array<engine::RigDefinition*, 2> charRig{};  // the two looks' rigs

  static void Describe(engine::Fields<Skill_SpiderCyborg>& f);
  void Start() override;
  void InitializeSkillHit() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void HitSkillA() override;
  void HitSkillD() override;
  void SkillMove() override;
  void SkillMove2() override;
  void ActionSkill(std::string_view actionName) override;
  void SkillInterupted() override;

  void Cyberform();
  void BackNormal();

 private:
  void FormSwitch(bool cyber);
  void FormResists(bool cyber, const CharacterData* data);  // the three resist flags and data's resistance
  void WearForm(int index);
  void ShadowScale(float s);
  void LoadData(int index);
  void EndOnDeath();
};

}  // namespace game
