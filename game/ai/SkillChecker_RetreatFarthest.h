#pragma once
// A skill manoeuvre ordered by the retreat-and-cloak skills: run to the farthest
// retreat point in reach, and end the retreat near it or when the time runs out,
// giving the brain back its target layers and dropping the cloak.
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class AI_Basic;
class CharacterMainController;
class HitBox;

class SkillChecker_RetreatFarthest : public SkillChecker {
 public:
  static constexpr float kMinLocalX = 12.0f;     // retreat points this far into their section
  static constexpr float kArrivalDistance = 5.0f;

  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<HitBox> radiusChekPlatformToRetreat;  // radial
  bool isRetreat = false;

  static void Describe(engine::Fields<SkillChecker_RetreatFarthest>& f);

  void Awake() override;
  // Called by a skill: picks the farthest qualifying point and starts the retreat.
  void Retreat();
  bool CheckProblem() override;
  void CheckSurround() override;
  // Called by the brain when the skill routine's time is up.
  void SkillRunningOutOfTime();

 private:
  void EndRetreat();
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
