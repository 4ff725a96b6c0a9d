#pragma once
// A skill manoeuvre for wall crawlers: until the fighter stands at a wall, it chases the
// wall points of its solution, nearest first. Reaching a wall clears the list.
//
// A template names no walls of the stage it will stand on, so with no authored points the
// checker takes the stage's climbable walls (ClimbableWall) within `wallReach`: those whose
// face on the crawler's side looks toward its foe (clinging to the other face would put
// its back to the fight). A trip that has not reached its wall after `giveUpAfter` seconds
// ends, and the crawler fights on the ground for `retryAfter` seconds before it looks again.
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class AI_Basic;
class ClimbableWall;
class HitBox;

class SkillChecker_GoToWall : public SkillChecker {
 public:
  static constexpr float kWallSearchRadius = 99.0f;

  engine::Ref<HitBox> inWallDetector;  // square
  float wallReach = 18.0f;    // world units to the face of a stage wall it will go to
  float giveUpAfter = 8.0f;   // s
  float retryAfter = 10.0f;   // s

  static void Describe(engine::Fields<SkillChecker_GoToWall>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;
  void CheckSurround() override;
  bool AtWall();
  // A wall to go to, or the one it stands at: the crawler then keeps its gun for the wall.
  bool HasWall();
  // Stops looking for walls for `retryAfter` seconds.
  void Rest();
  bool Resting() const;

 private:
  void GatherStageWalls();
  const engine::GameObject* Foe();
  bool Suits(const ClimbableWall& w);
  float SideOf(const ClimbableWall& w) const;  // the wall's side the crawler is on

  engine::Ref<AI_Basic> ai_;
  engine::Ref<engine::GameObject> foe_;
  bool authored_ = false;
  float trip_ = 0.0f;
  double restUntil_ = -1.0;
  std::vector<engine::Collider2D*> scratch_;
  std::vector<ClimbableWall*> walls_;
};

}  // namespace game
