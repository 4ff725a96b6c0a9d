#pragma once
// A skill manoeuvre: backs away while the brain's target is inside a box around the
// fighter (ranged kinds that shoot from afar).
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class AI_Basic;
class CharacterMainController;
class HitBox;

class SkillChecker_KeepInDistance : public SkillChecker {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<HitBox> checkDistance;  // square
  engine::Ref<AI_Basic> ai;

  static void Describe(engine::Fields<SkillChecker_KeepInDistance>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
