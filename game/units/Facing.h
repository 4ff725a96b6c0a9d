#pragma once
// Which way a fighter faces: the sign of its horizontal scale, +1 right, -1 left. Every
// read of a facing goes through here, so a scaled object (a fighter's animated child, a
// root scaled by a fixture) still faces exactly one way and pushes, blocks and hit
// directions agree on it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

inline float FacingOf(const engine::Transform& t) { return t.lossyScale().x < 0.0f ? -1.0f : 1.0f; }
inline float FacingOf(const engine::GameObject& g) { return FacingOf(g.transform()); }
inline float FacingOf(const engine::Component& c) { return FacingOf(c.transform()); }

}  // namespace game
