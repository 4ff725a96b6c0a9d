#include "game/ai/AIQueries.h"

#include <string>
#include <typeindex>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/HitBox.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game::ai {

engine::GameObject* UnitObjectOf(const engine::Collider2D* collider) {
  if (!collider) return nullptr;
  UnitBase* unit = collider->gameObject().GetComponentInParent<UnitBase>(true);
  return unit ? &unit->gameObject() : nullptr;
}

bool BelongsTo(const engine::Collider2D* collider, const engine::GameObject* unit) {
  if (!collider || !unit) return false;
  // Starts at the collider's own object, so a unit with a collider directly on it matches too.
  for (const engine::Transform* t = &collider->gameObject().transform(); t; t = t->parent())
    if (&t->gameObject() == unit) return true;
  return false;
}

engine::Collider2D* FindColliderOf(const std::vector<engine::Collider2D*>& colliders, const engine::GameObject* unit) {
  for (engine::Collider2D* c : colliders)
    if (BelongsTo(c, unit)) return c;
  return nullptr;
}

// Any faction other than player hunts the "Player" layer.
engine::LayerMask OpposingLayers(Faction faction, bool withDestroyable) {
  engine::LayerMask mask = engine::LayerMask::GetMask({faction == Faction::player ? "Enemy" : "Player"});
  if (withDestroyable) mask = mask | engine::LayerMask::GetMask({"DestroyableItem"});
  return mask;
}

bool FactionOf(const engine::GameObject& object, Faction& out) {
  UnitBase* unit = object.GetComponentInParent<UnitBase>(true);
  if (!unit) return false;
  out = unit->unitFaction;
  return true;
}

int OverlapArea(engine::Scene& scene, const HitBox& area, engine::LayerMask mask, std::vector<engine::Collider2D*>& out) {
  // Every type except radial is tested as an upright box, with angle 0.
  if (area.type == HitBoxType::radial)
    return engine::Physics2D::OverlapCircleNonAlloc(scene, area.Center(), area.radius, mask, out);
  return engine::Physics2D::OverlapBoxNonAlloc(scene, area.Center(), area.size, 0.0f, mask, out);
}

bool AreaFinds(engine::Scene& scene, const HitBox& area, engine::LayerMask mask, const engine::GameObject& unit) {
  if (area.type == HitBoxType::radial)
    return engine::Physics2D::OverlapCircleFinds(scene, area.Center(), area.radius, mask, unit);
  return engine::Physics2D::OverlapBoxFinds(scene, area.Center(), area.size, 0.0f, mask, unit);
}

bool HasComponentNamed(const engine::GameObject& object, const char* typeName) {
  const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(typeName);
  if (!entry) return false;
  // Compares exact runtime types, so a class derived from the registered one does not match.
  for (auto& c : object.components())
    if (std::type_index(typeid(*c)) == entry->type) return true;
  return false;
}

float Facing(const engine::GameObject& object) { return FacingOf(object); }

// Leaves `away` untouched when it returns false. With ownX 6 and the target's collider at x 4 the
// answer is moveRight; equal positions also give moveRight.
bool AwayFromTargetInBox(const engine::Component& self, const HitBox& box, engine::LayerMask mask,
                         const engine::GameObject& target, float ownX, std::vector<engine::Collider2D*>& scratch,
                         ProblemSolution& away) {
  engine::Physics2D::OverlapBoxNonAlloc(self.scene(), box.Center(), box.size, 0.0f, mask, scratch);
  engine::Collider2D* c = FindColliderOf(scratch, &target);
  if (!c) return false;
  away = c->transform().position().x > ownX ? ProblemSolution::moveLeft : ProblemSolution::moveRight;
  return true;
}

}  // namespace game::ai
