#pragma once
// A behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   Awake       once, when the object is first active in the scene (instantiating an
//               inactive template delays it until the object is switched on).
//   OnEnable    after Awake and each time the component becomes enabled and active.
//   Start       once, before the component's first FixedUpdate/Update, if it is enabled.
//   OnDisable   when the component is disabled, its object deactivated, or before OnDestroy.
//   OnDestroy   once, at destruction, if Awake ran.
//
// One frame of the scene (Scene::Step):
//   1. pending Starts;
//   2. zero or more physics steps, one per 0.02 s of scaled time accrued (none while the
//      time scale is 0): FixedUpdate on every component, the physics world step, contact
//      callbacks (OnCollision*/OnTrigger*), routines waiting for the physics step;
//   3. pending Starts of components created during those steps;
//   4. Update on every component;
//   5. delayed calls (Invoke) that are due, then routines that are due;
//   6. scene systems' after-update work (animators, which fire animation events);
//   7. LateUpdate on every component;
//   8. render;
//   9. routines waiting for the end of the frame;
//  10. destruction of everything Destroy()ed this frame (after which Refs read empty).
// Update-style hooks only run while the component is enabled and its object active.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Scene;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  Scene& scene() const { return gameObject_->scene(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
  bool started() const { return started_; }

  // Lifecycle hooks; see the order above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, called after the physics step that found the contact.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Application notifications (phone backgrounded, window focus).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Delayed calls by name, in game time.
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Subscribes for as long as this component lives.
  template <class... A, class F>
  void Listen(Event<A...>& event, F&& fn) {
    connections_.push_back(event.Connect(std::forward<F>(fn)));
  }
  void DropConnections() { connections_.clear(); }

  // Shorthands for the same lookups on the owning object.
  template <class T> T* GetComponent() const { return gameObject_->GetComponent<T>(); }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
  }
  bool CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

  // The hooks this component's type overrides (ComponentHooks.h). Set by the typed
  // creators (AddComponent<T>, the component factory) before the component joins its
  // scene; a component added untyped gets every hook called.
  uint16_t hooks() const { return hooks_; }
  bool HasHook(ComponentHook hook) const { return (hooks_ & hook) != 0; }
  void SetHooks(uint16_t hooks) { hooks_ = hooks; }

  // Destroys an object or component at the end of this frame, or after a delay of game time.
  static void Destroy(GameObject* object, float delaySeconds = 0.0f);
  static void Destroy(Component* component, float delaySeconds = 0.0f);

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableRaised_ = false;
  bool started_ = false;
  bool destroying_ = false;
  uint16_t hooks_ = kHooksAll;
  size_t sceneIndex_ = 0;
  std::vector<Connection> connections_;
};

}  // namespace engine
