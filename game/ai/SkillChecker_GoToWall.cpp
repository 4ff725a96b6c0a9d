#include "game/ai/SkillChecker_GoToWall.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/ClimbableWall.h"
#include "game/character/HitBox.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitSorters.h"

namespace game {

void SkillChecker_GoToWall::Describe(engine::Fields<SkillChecker_GoToWall>& f) {
  SkillChecker::Describe(f);
  f.Field("inWallDetector", &SkillChecker_GoToWall::inWallDetector)
      .Field("wallReach", &SkillChecker_GoToWall::wallReach).Range(0, engine::Limits::kDistance)
      .Field("giveUpAfter", &SkillChecker_GoToWall::giveUpAfter).Range(0, engine::Limits::kDuration)
      .Field("retryAfter", &SkillChecker_GoToWall::retryAfter).Range(0, engine::Limits::kDuration);
}

void SkillChecker_GoToWall::Awake() { ai_ = GetComponentInParent<AI_Basic>(); }

void SkillChecker_GoToWall::Start() { authored_ = !solution.targetSolution.empty(); }

bool SkillChecker_GoToWall::AtWall() {
  const HitBox* box = inWallDetector.Get();
  if (!box) return false;
  engine::Physics2D::OverlapBoxNonAlloc(scene(), transform().position(), box->size, 0.0f, targetLayer, scratch_);
  // Authored points lead to whatever wall they stand by; stage walls are the marked ones
  // whose face here suits it.
  return std::any_of(scratch_.begin(), scratch_.end(), [&](const engine::Collider2D* c) {
    if (authored_) return true;
    const ClimbableWall* w = ClimbableWall::IsClimbable(c) ? c->gameObject().GetComponent<ClimbableWall>() : nullptr;
    return w && Suits(*w);
  });
}

const engine::GameObject* SkillChecker_GoToWall::Foe() {
  // The brain's target while it is a fighter; on the way to a wall the target is the wall,
  // and the foe it had before still tells the side to face.
  const AI_Basic* brain = ai_.Get();
  engine::GameObject* t = brain ? brain->target.Get() : nullptr;
  if (t && t->GetComponent<UnitBase>()) foe_ = t;
  const engine::GameObject* foe = foe_.Get();
  const UnitBase* unit = foe ? foe->GetComponent<UnitBase>() : nullptr;
  return unit && unit->isAlive ? foe : nullptr;
}

float SkillChecker_GoToWall::SideOf(const ClimbableWall& w) const {
  return transform().position().x < (w.Left() + w.Right()) * 0.5f ? -1.0f : 1.0f;
}

bool SkillChecker_GoToWall::Suits(const ClimbableWall& w) {
  if (Resting()) return false;
  const engine::Vec2 at = transform().position();
  const float middle = (w.Left() + w.Right()) * 0.5f;
  const float side = SideOf(w);
  const engine::GameObject* foe = Foe();
  if (foe && (foe->transform().position().x < middle ? -1.0f : 1.0f) != side) return false;
  return std::fabs(w.Face(side) - at.x) <= wallReach && std::fabs(w.Foot() - at.y) <= wallReach;
}

bool SkillChecker_GoToWall::Resting() const { return engine::Time::time() < restUntil_; }

void SkillChecker_GoToWall::Rest() {
  if (!authored_) solution.targetSolution.clear();
  trip_ = 0.0f;
  restUntil_ = engine::Time::time() + retryAfter;
}

bool SkillChecker_GoToWall::HasWall() {
  if (AtWall() || !solution.targetSolution.empty()) return true;
  if (authored_) return false;
  ClimbableWall::InScene(scene(), walls_);
  return std::any_of(walls_.begin(), walls_.end(), [&](const ClimbableWall* w) { return Suits(*w); });
}

void SkillChecker_GoToWall::GatherStageWalls() {
  auto& list = solution.targetSolution;
  list.clear();
  ClimbableWall::InScene(scene(), walls_);
  for (ClimbableWall* w : walls_)
    if (Suits(*w))
      if (engine::GameObject* p = w->Point(SideOf(*w))) list.emplace_back(p);
}

bool SkillChecker_GoToWall::CheckProblem() {
  auto& list = solution.targetSolution;
  if (AtWall()) {
    list.clear();
    trip_ = 0.0f;
    return false;
  }
  if (!authored_) {
    if (Resting()) {
      list.clear();
      return false;
    }
    GatherStageWalls();
  }
  if (list.size() > 1 &&
      engine::Physics2D::OverlapCircle(scene(), transform().position(), kWallSearchRadius, targetLayer))
    std::stable_sort(list.begin(), list.end(), DistanceSorter(transform().position()));
  // With no wall point left there is nowhere to go; a yes would only end the skill
  // routine at once and drop the brain's target every frame.
  return !list.empty();
}

void SkillChecker_GoToWall::CheckSurround() {
  if (AtWall()) {
    solution.targetSolution.clear();
    trip_ = 0.0f;
    return;
  }
  // A wall it jumped past (or whose side its foe left) no longer suits; the routine ends
  // when none is left.
  if (!authored_) {
    auto& list = solution.targetSolution;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<engine::GameObject>& r) {
                                const engine::GameObject* g = r.Get();
                                const engine::Transform* up = g ? g->transform().parent() : nullptr;
                                ClimbableWall* w = up ? up->gameObject().GetComponent<ClimbableWall>() : nullptr;
                                return !w || w->SideOf(g) != SideOf(*w) || !Suits(*w);
                              }),
               list.end());
  }
  // A wall it cannot get to (across a pit, behind a taller one) must not keep it out of
  // the fight for good.
  trip_ += engine::Time::fixedDeltaTime();
  if (!authored_ && trip_ > giveUpAfter) Rest();
}

SIDEBRAWL_COMPONENT(SkillChecker_GoToWall);

}  // namespace game
