#include "game/ai/ProblemChecker_StuckOnHead.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/character/HitBox.h"
#include "game/units/UnitBase.h"

namespace game {

void ProblemChecker_StuckOnHead::Describe(engine::Fields<ProblemChecker_StuckOnHead>& f) {
  ProblemChecker::Describe(f);
  f.Field("parentUnitCollider", &ProblemChecker_StuckOnHead::parentUnitCollider)
      .Field("problemChecker", &ProblemChecker_StuckOnHead::problemChecker)
      .Field("solutionLayer", &ProblemChecker_StuckOnHead::solutionLayer)
      .Field("solutionCheckDistance", &ProblemChecker_StuckOnHead::solutionCheckDistance).Range(0, engine::Limits::kDistance);
}

bool ProblemChecker_StuckOnHead::CheckProblem() {
  HitBox* box = problemChecker.Get();
  if (!box) return false;
  // The fighter's own colliders never count as something on its head.
  UnitBase* self = GetComponentInParent<UnitBase>();
  const engine::GameObject* own = self ? &self->gameObject() : nullptr;
  const engine::GameObject* body = parentUnitCollider.Get();
  engine::Physics2D::OverlapBoxNonAlloc(scene(), box->Center(), box->size, 0.0f, problemLayer, scratch_);
  // One foreign collider is enough. The body object is compared by identity, on top of the
  // ownership test.
  for (engine::Collider2D* c : scratch_)
    if (&c->gameObject() != body && !ai::BelongsTo(c, own)) return true;
  return false;
}

Solution& ProblemChecker_StuckOnHead::GetSolution() {
  const engine::GameObject* body = parentUnitCollider.Get();
  const engine::Vec2 p = body ? body->transform().position() : transform().position();
  // Both rays start 1 unit out and 1 unit up from the body. With the body at x = 10 and a distance
  // of 1.5, the left ray covers 9 to 7.5 and the right one 11 to 12.5. The right side is probed
  // only when the left is blocked.
  if (!engine::Physics2D::Raycast(scene(), {p.x - 1.0f, p.y + 1.0f}, {-1, 0}, solutionCheckDistance, solutionLayer))
    solution.solutionType = ProblemSolution::moveLeft;
  else if (engine::Physics2D::Raycast(scene(), {p.x + 1.0f, p.y + 1.0f}, {1, 0}, solutionCheckDistance, solutionLayer))
    solution.solutionType = ProblemSolution::jump;
  else
    solution.solutionType = ProblemSolution::moveRight;
  return solution;
}

SIDEBRAWL_COMPONENT(ProblemChecker_StuckOnHead);

}  // namespace game
