#pragma once
// A skill manoeuvre for wall crawlers: once at a wall, walk into it and, on contact,
// tell the crawler's mode switcher to cling. Only a marked wall (ClimbableWall) holds it.
#include <vector>

#include "game/ai/SkillChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class HitBox;
class SkillChecker_GoToWall;
class SpiderCrawler_Mode;

class SkillChecker_AttachToWall : public SkillChecker {
 public:
  engine::Ref<SpiderCrawler_Mode> spiderMode;
  engine::Ref<engine::Transform> parent;  // the fighter's root; found above when not authored
  engine::Ref<HitBox> wallDetector;       // square
  engine::Ref<SkillChecker_GoToWall> goToWallChecker;

  static void Describe(engine::Fields<SkillChecker_AttachToWall>& f);

  void Awake() override;
  bool CheckProblem() override;

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
