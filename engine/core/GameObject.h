#pragma once
// A scene object: a name, tag and layer, a transform, and components. Owned by its
// scene; game code links to it with Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

namespace lookup_detail {
// One address per kind, told apart without type information.
template <class T>
inline constexpr char kKind = 0;
}  // namespace lookup_detail

// A kind an object may carry only once (one body, one animator) says so in its class:
//   static constexpr bool kOnePerObject = true;
template <class T>
constexpr bool OnePerObject() {
  if constexpr (requires { T::kOnePerObject; }) return T::kOnePerObject;
  else return false;
}

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Layer changes of any object so far: indexes keyed by layer know when to look again.
  static uint32_t layerChanges() { return layerChanges_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True between Destroy() and the end of the frame.
  bool isDestroying() const { return destroying_; }

  // Adds a component. On an active object it is awoken and enabled at once; its
  // Start runs before its first frame.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (OnePerObject<T>())
      SIDEBRAWL_ASSERT(!GetComponent<T>(), "a second component of a kind an object carries only once");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->SetHooks(HooksOf<T>());
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // The first component of kind T that is not being destroyed. Answers are remembered
  // until the object's components change: game code asks the same objects for the same
  // few kinds many times a frame, and each search casts its way along the list.
  template <class T> T* GetComponent() const {
    const void* kind = &lookup_detail::kKind<T>;
    Lookup* hit = nullptr;
    for (Lookup& l : lookups_)
      if (l.kind == kind) {
        // A component being destroyed stays so; the search goes on past it.
        if (!l.component || !IsDying(l.component)) return static_cast<T*>(l.typed);
        hit = &l;
        break;
      }
    Lookup found{kind, nullptr, nullptr};
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) {
        found = {kind, c.get(), t};
        break;
      }
    if (hit) *hit = found;
    else lookups_.push_back(found);
    return static_cast<T*>(found.typed);
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants depth-first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Searches this object, then its ancestors.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr)
      if (includeInactive || g->activeInHierarchy_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  static bool IsDying(const Component* c);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  struct Lookup {
    const void* kind;
    Component* component;  // null when the object has no such component
    void* typed;           // the same component as a T*
  };

  inline static uint32_t layerChanges_ = 0;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool building_ = false;  // being filled from a template; activation waits
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
  size_t sceneIndex_ = SIZE_MAX;  // slot in the scene's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;  // GetComponent's answers; cleared when components_ changes
};

}  // namespace engine
