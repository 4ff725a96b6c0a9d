#pragma once
// What a contact callback is told. Pointers are valid for the duration of the call;
// keep a Ref<> to anything needed later.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;          // world position, metres
  Vec2 normal;         // from the other collider towards the receiving one
  float separation = 0.0f;  // negative while overlapping, metres
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving side's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null when static)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving side's body
  GameObject* gameObject = nullptr;       // the other collider's object
  Transform* transform = nullptr;
  // Velocity of the other body minus the receiver's, m/s. For an enter it is taken
  // before the step resolved the impact, so it gives the impact speed.
  Vec2 relativeVelocity;
  // Average contact normal, from the other collider towards the receiver; zero on exit.
  Vec2 normal;
  int contactCount = 0;  // 0 on exit
  std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace engine
