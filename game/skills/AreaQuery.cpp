/*
 * Turns physics overlap queries into lists of distinct units and works out which way an area hit
 * pushes a unit. Both unit queries fill one file-level collider list, then map it to a second list
 * that is returned by reference. A later unit query therefore overwrites the result an earlier
 * caller still holds, so copy it before running code that may query again.
 */
#include "game/skills/AreaQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/HitBox.h"
#include "game/units/UnitBase.h"

namespace game::area {

UnitBase* UnitOf(engine::Collider2D* collider) {
  if (!collider) return nullptr;
  engine::GameObject& own = collider->gameObject();
  // A collider whose object is being destroyed yields nullptr at once, without trying its body.
  if (own.isDestroying()) return nullptr;
  if (auto* unit = own.GetComponent<UnitBase>()) return unit;
  if (auto* rb = collider->attachedRigidbody())
    if (!rb->gameObject().isDestroying()) return rb->gameObject().GetComponent<UnitBase>();
  return nullptr;
}

namespace {

std::vector<engine::Collider2D*> colliders;
std::vector<UnitBase*> units;

const std::vector<UnitBase*>& CollectUnits() {
  units.clear();
  for (engine::Collider2D* c : colliders) {
    // Units keep the order of the collider list, since each is appended at its first collider.
    UnitBase* unit = UnitOf(c);
    // A unit with two colliders in the area is still one unit.
    if (unit && std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
  }
  return units;
}

}  // namespace

const std::vector<UnitBase*>& UnitsInCircle(engine::Scene& scene, engine::Vec2 centre, float radius,
                                            engine::LayerMask layerMask) {
  engine::Physics2D::OverlapCircleNonAlloc(scene, centre, radius, layerMask, colliders);
  return CollectUnits();
}

const std::vector<UnitBase*>& UnitsIn(const HitBox& hitBox, engine::LayerMask layerMask) {
  engine::Scene& scene = hitBox.scene();
  if (hitBox.type == HitBoxType::radial)
    engine::Physics2D::OverlapCircleNonAlloc(scene, hitBox.Center(), hitBox.radius, layerMask, colliders);
  else if (hitBox.type == HitBoxType::square)
    engine::Physics2D::OverlapBoxNonAlloc(scene, hitBox.Center(), hitBox.size, 0.0f, layerMask, colliders);
  else
    colliders.clear();
  return CollectUnits();
}

// Counts colliders, not units, so a unit with two of them counts twice. It overwrites the shared
// collider list but leaves the last unit list as it was.
int CountColliders(engine::Scene& scene, engine::Vec2 centre, float radius, engine::LayerMask layerMask) {
  return engine::Physics2D::OverlapCircleNonAlloc(scene, centre, radius, layerMask, colliders);
}

engine::Vec2 PushForce(SkillDirection direction, engine::Vec2 force, float sourceFacing, engine::Vec2 boxPos,
                       engine::Vec2 unitPos) {
  float ax = std::fabs(force.x);
  float ay = std::fabs(force.y);
  // A unit level with the box counts as being to its right: with force.x -5 and the box at x 2, a
  // unit at x 2 gets +5 and one at x 1 gets -5.
  float awayX = boxPos.x <= unitPos.x ? ax : -ax;
  switch (direction) {
    case SkillDirection::forward:
      return {sourceFacing > 0.0f ? ax : -ax, force.y};
    case SkillDirection::blastHorinzontal:
      return {awayX, force.y};
    case SkillDirection::blastHorizontalUp:
      return {awayX, ay};
    case SkillDirection::blastAllAxis:
      return {awayX, boxPos.y > unitPos.y ? -ay : ay};
    case SkillDirection::origin:
      break;
  }
  return force;
}

bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* g) {
  for (const auto& r : list)
    if (r.Get() == g) return true;
  return false;
}

}  // namespace game::area
