#pragma once
// The area query and push rule shared by every area hit (skills, explosions, long
// basic-attack frames, ally buffs), so they all agree on who is inside and which way
// a unit is pushed.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/SkillDirection.h"

namespace engine {
class Collider2D;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class HitBox;
class UnitBase;

namespace area {

// The unit a collider stands for: a UnitBase on the collider's object, else on the
// object of the body it is attached to; nullptr for scenery.
UnitBase* UnitOf(engine::Collider2D* collider);

// Units inside the hit box on `layerMask`, nearest first, each once. A radial box is a
// circle of `radius`, a square one an axis-aligned box of `size`; both centre on the
// box's object. The vector is reused between calls, so a query per frame allocates
// nothing once it has grown.
const std::vector<UnitBase*>& UnitsIn(const HitBox& hitBox, engine::LayerMask layerMask);

// Units in a circle on `layerMask` (bursts and mines), nearest first, each once; the
// vector is reused like UnitsIn's.
const std::vector<UnitBase*>& UnitsInCircle(engine::Scene& scene, engine::Vec2 centre, float radius,
                                            engine::LayerMask layerMask);

// Colliders of `layerMask` in a circle, counted (explosions ask how many calls to make).
int CountColliders(engine::Scene& scene, engine::Vec2 centre, float radius, engine::LayerMask layerMask);

// The push a unit at `unitPos` gets from an area at `boxPos`; `sourceFacing` is the
// facing (its sign counts) of the transform whose facing counts for forward pushes.
engine::Vec2 PushForce(SkillDirection direction, engine::Vec2 force, float sourceFacing, engine::Vec2 boxPos,
                       engine::Vec2 unitPos);

bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* g);

}  // namespace area
}  // namespace game
