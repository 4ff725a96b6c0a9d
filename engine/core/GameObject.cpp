#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsDying(const Component* c) { return c->destroying_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->RefreshActive(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  SIDEBRAWL_ASSERT(component, "AddComponent needs a component");
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  lookups_.clear();
  scene_->RegisterComponent(c);
  return c;
}

}  // namespace engine
