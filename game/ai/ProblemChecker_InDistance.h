#pragma once
// Backs the fighter away when its target comes inside a box around it: ranged kinds
// keep their distance this way.
#include <vector>

#include "game/ai/ProblemChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class AI_Basic;
class CharacterMainController;
class HitBox;

class ProblemChecker_InDistance : public ProblemChecker {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<HitBox> checkDistance;  // square
  engine::Ref<AI_Basic> ai;           // the brain whose target counts; found above

  static void Describe(engine::Fields<ProblemChecker_InDistance>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
