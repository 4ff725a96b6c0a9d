#pragma once
// Small lookups the brain and its checkers share: which unit a collider belongs to,
// the layers a faction hunts, and overlap tests over a HitBox's own shape.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/ai/Solution.h"
#include "game/units/UnitEnums.h"

namespace engine {
class Collider2D;
class Scene;
}  // namespace engine

namespace game {

class HitBox;

namespace ai {

// The object carrying the UnitBase the collider is part of (itself or an ancestor).
engine::GameObject* UnitObjectOf(const engine::Collider2D* collider);
// True when the collider's object is `unit` or one of its descendants.
bool BelongsTo(const engine::Collider2D* collider, const engine::GameObject* unit);
// The first collider of the list that belongs to `unit`, or nullptr.
engine::Collider2D* FindColliderOf(const std::vector<engine::Collider2D*>& colliders, const engine::GameObject* unit);
// The way to step back from `target` when one of its colliders on `mask` is inside `box`
// (checked from `self`'s scene); false when it is not there. `scratch` is reused storage.
bool AwayFromTargetInBox(const engine::Component& self, const HitBox& box, engine::LayerMask mask,
                         const engine::GameObject& target, float ownX, std::vector<engine::Collider2D*>& scratch,
                         ProblemSolution& away);
// "Enemy" for the player's side, "Player" for the enemy's, plus "DestroyableItem" if asked.
engine::LayerMask OpposingLayers(Faction faction, bool withDestroyable);
// The faction of the fighter the component sits on; false when it has no UnitBase above it.
bool FactionOf(const engine::GameObject& object, Faction& out);
// Colliders in the area's own shape (a circle of `radius` or a box of `size`) at its position.
int OverlapArea(engine::Scene& scene, const HitBox& area, engine::LayerMask mask,
                std::vector<engine::Collider2D*>& out);
// Whether OverlapArea would hold a collider of `unit` (its own or a descendant's).
bool AreaFinds(engine::Scene& scene, const HitBox& area, engine::LayerMask mask, const engine::GameObject& unit);
// True when the object carries a component registered under `typeName`. Lets the AI
// recognise kinds that live elsewhere in the game (boulders, civilians) without
// depending on their code; false while no such component is linked in.
bool HasComponentNamed(const engine::GameObject& object, const char* typeName);
// The sign of the horizontal scale: +1 facing right, -1 left.
float Facing(const engine::GameObject& object);

}  // namespace ai
}  // namespace game
