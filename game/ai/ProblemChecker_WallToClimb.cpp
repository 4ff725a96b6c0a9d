#include "game/ai/ProblemChecker_WallToClimb.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/character/CharacterMainController.h"

namespace game {

void ProblemChecker_WallToClimb::Describe(engine::Fields<ProblemChecker_WallToClimb>& f) {
  ProblemChecker::Describe(f);
  f.Field("parent", &ProblemChecker_WallToClimb::parent)
      .Field("raycastLeght", &ProblemChecker_WallToClimb::raycastLeght).Range(0, engine::Limits::kDistance);
}

void ProblemChecker_WallToClimb::Awake() {
  if (!parent)
    if (auto* hub = GetComponentInParent<CharacterMainController>()) parent = &hub->transform();
}

bool ProblemChecker_WallToClimb::CheckProblem() {
  if (isJumped) return false;
  const engine::Transform* p = parent.Get();
  // The root gives the facing; this object's own facing is the fallback when no root was found.
  const float facing = p ? ai::Facing(p->gameObject()) : ai::Facing(gameObject());
  if (!engine::Physics2D::Raycast(scene(), transform().position(), {facing, 0.0f}, raycastLeght, problemLayer))
    return false;
  // The routine both raises and lowers isJumped, so the pause starts only after a hit; a ray that
  // finds nothing leaves the next call free to look again.
  StartCoroutine(ResetJumped());
  return true;
}

engine::Routine ProblemChecker_WallToClimb::ResetJumped() {
  isJumped = true;
  co_await engine::WaitForSeconds{kResetSeconds};
  isJumped = false;
}

SIDEBRAWL_COMPONENT(ProblemChecker_WallToClimb);

}  // namespace game
