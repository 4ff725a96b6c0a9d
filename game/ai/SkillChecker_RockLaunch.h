#pragma once
// A skill manoeuvre for throwers: fetch the rocks lying within reach, nearest first,
// forgetting rocks that broke or rolled out of reach.
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class HitBox;

class SkillChecker_RockLaunch : public SkillChecker {
 public:
  engine::Ref<HitBox> rockDetector;  // radial

  static void Describe(engine::Fields<SkillChecker_RockLaunch>& f);

  bool CheckProblem() override;
  void CheckSurround() override;

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
