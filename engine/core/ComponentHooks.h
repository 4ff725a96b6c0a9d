#pragma once
// Which of a component type's per-step and contact hooks do something, worked out at
// compile time: the scene runs Update only on components whose type overrides it, and
// contacts go only to components that listen. A hook that cannot be named from outside
// (private, overloaded) counts as overridden, so the answer errs on calling too often.
#include <concepts>
#include <cstdint>

namespace engine {

class Component;
class Collider2D;
struct Collision2D;

enum ComponentHook : uint16_t {
  kHookFixedUpdate = 1 << 0,
  kHookUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
  kHookCollisionEnter = 1 << 3,
  kHookCollisionStay = 1 << 4,
  kHookCollisionExit = 1 << 5,
  kHookTriggerEnter = 1 << 6,
  kHookTriggerStay = 1 << 7,
  kHookTriggerExit = 1 << 8,
  kHooksContact = kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit | kHookTriggerEnter |
                  kHookTriggerStay | kHookTriggerExit,
  kHooksAll = 0x1ff,
};

// Bits of the hooks T overrides (or may override).
template <class T>
constexpr uint16_t HooksOf() {
  uint16_t h = 0;
  if (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) h |= kHookFixedUpdate;
  if (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) h |= kHookUpdate;
  if (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) h |= kHookLateUpdate;
  using CollisionHook = void (Component::*)(const Collision2D&);
  using TriggerHook = void (Component::*)(Collider2D&);
  if (!requires { { &T::OnCollisionEnter2D } -> std::same_as<CollisionHook>; }) h |= kHookCollisionEnter;
  if (!requires { { &T::OnCollisionStay2D } -> std::same_as<CollisionHook>; }) h |= kHookCollisionStay;
  if (!requires { { &T::OnCollisionExit2D } -> std::same_as<CollisionHook>; }) h |= kHookCollisionExit;
  if (!requires { { &T::OnTriggerEnter2D } -> std::same_as<TriggerHook>; }) h |= kHookTriggerEnter;
  if (!requires { { &T::OnTriggerStay2D } -> std::same_as<TriggerHook>; }) h |= kHookTriggerStay;
  if (!requires { { &T::OnTriggerExit2D } -> std::same_as<TriggerHook>; }) h |= kHookTriggerExit;
  return h;
}

}  // namespace engine
