#pragma once
// A skill manoeuvre for wall crawlers: until the fighter stands at a wall, it chases the
// authored wall points of its solution, nearest first. Reaching a wall clears the list.
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class HitBox;

class SkillChecker_GoToWall : public SkillChecker {
 public:
  static constexpr float kWallSearchRadius = 99.0f;

  engine::Ref<HitBox> inWallDetector;  // square

  static void Describe(engine::Fields<SkillChecker_GoToWall>& f);

  bool CheckProblem() override;
  void CheckSurround() override;
  bool AtWall();

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
