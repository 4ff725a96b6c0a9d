#include "game/ai/SkillChecker_AttachToWall.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/ai/ClimbableWall.h"
#include "game/ai/SkillChecker_GoToWall.h"
#include "game/ai/SpiderCrawler_Mode.h"
#include "game/character/CharacterMainController.h"
#include "game/character/GroundChecker.h"
#include "game/character/HitBox.h"

namespace game {

void SkillChecker_AttachToWall::Describe(engine::Fields<SkillChecker_AttachToWall>& f) {
  SkillChecker::Describe(f);
  f.Field("spiderMode", &SkillChecker_AttachToWall::spiderMode)
      .Field("parent", &SkillChecker_AttachToWall::parent)
      .Field("wallDetector", &SkillChecker_AttachToWall::wallDetector)
      .Field("goToWallChecker", &SkillChecker_AttachToWall::goToWallChecker);
}

void SkillChecker_AttachToWall::Awake() {
  if (!parent)
    if (auto* hub = GetComponentInParent<CharacterMainController>()) parent = &hub->transform();
}

bool SkillChecker_AttachToWall::CheckProblem() {
  // On its way, or at a wall that does not suit it (resting from walls, or its foe is
  // round the other side): no cling.
  if (SkillChecker_GoToWall* go = goToWallChecker.Get(); go && (go->CheckProblem() || !go->AtWall())) return false;
  const HitBox* box = wallDetector.Get();
  if (!box) return false;
  engine::Physics2D::OverlapBoxNonAlloc(scene(), transform().position(), box->size, 0.0f, targetLayer, scratch_);
  if (std::none_of(scratch_.begin(), scratch_.end(), [](const engine::Collider2D* c) { return ClimbableWall::IsClimbable(c); }))
    return false;
  engine::Transform* p = parent.Get();
  const float facing = p ? ai::Facing(p->gameObject()) : ai::Facing(gameObject());
  solution.solutionType = facing > 0.0f ? ProblemSolution::moveRight : ProblemSolution::moveLeft;
  const GroundChecker* ground = p ? p->gameObject().GetComponent<GroundChecker>() : nullptr;
  if (!ground || !ground->isOnWall) return true;
  if (SpiderCrawler_Mode* crawler = spiderMode.Get()) crawler->OnWallTrigger();
  return false;
}

SIDEBRAWL_COMPONENT(SkillChecker_AttachToWall);

}  // namespace game
