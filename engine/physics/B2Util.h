#pragma once
// Conversions between engine values and Box2D's, shared by the physics sources.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Changes whenever a transform from `t` up to (not including) `stop` is written, so
// the physics can notice poses set directly on transforms without being told.
inline uint32_t ChainVersion(const Transform* t, const Transform* stop = nullptr) {
  uint32_t h = 2166136261u;
  for (; t && t != stop; t = t->parent()) h = (h ^ t->version()) * 16777619u;
  return h;
}

}  // namespace engine::physics_detail
