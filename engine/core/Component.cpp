/*
 * Passes a component's requests on to its scene: enabled changes and destruction go to the scene
 * itself, delayed calls and routines to its scheduler, with this component as their owner. The
 * scene is reached through the owning object, so the member calls need a component that has
 * already been added to one; a constructor is too early.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

void Component::SetEnabled(bool value) {
  // Setting the current value again returns here, so the scene hears only of real changes.
  if (enabled_ == value) return;
  // Stored before the scene is told, so code run by that notification already reads the new value.
  enabled_ = value;
  scene().ComponentEnabledChanged(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  scene().scheduler().Invoke(this, std::move(name), delaySeconds, std::move(fn));
}
void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> fn) {
  scene().scheduler().Invoke(this, std::move(name), delaySeconds, std::move(fn), repeatSeconds);
}
void Component::CancelInvoke(std::string_view name) { scene().scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { scene().scheduler().CancelInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return scene().scheduler().IsInvoking(this, name); }
bool Component::IsInvoking() const { return scene().scheduler().IsInvoking(this); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Like a deactivated object, a dying one starts no routines.
  if (destroying_ || !gameObject_->activeInHierarchy()) return {};
  return scene().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { scene().scheduler().Stop(handle); }
void Component::StopAllCoroutines() { scene().scheduler().StopAll(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return scene().scheduler().IsRunning(handle); }

void Component::Destroy(GameObject* object, float delaySeconds) {
  // The scene comes from the target, not from a caller, which is why this can be static; a null
  // target is ignored.
  if (object) object->scene().Destroy(object, delaySeconds);
}
void Component::Destroy(Component* component, float delaySeconds) {
  if (component) component->scene().Destroy(component, delaySeconds);
}

}  // namespace engine
