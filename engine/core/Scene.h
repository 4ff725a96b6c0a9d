#pragma once
// A scene owns its game objects and runs their frame (see Component.h for the order).
// Scene-wide engine services (physics world, animators, renderer) attach as systems.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

// An engine service that takes part in the frame of one scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  // After every component's FixedUpdate, once per physics step (physics steps here,
  // then delivers contacts).
  virtual void FixedStep(Scene&) {}
  // After Update, delayed calls and routines (animators advance here).
  virtual void AfterUpdate(Scene&) {}
  // After LateUpdate (drawing).
  virtual void Render(Scene&) {}
  // A game object is about to be destroyed or moved out of the scene.
  virtual void OnObjectRemoved(GameObject&) {}
};

class Scene {
 public:
  explicit Scene(std::string name = "Untitled");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // Creates an active object (under parent if given). Components added to it are
  // awoken as they are added.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Creates an object that stays dormant (no Awake, no OnEnable) until FinishBuilding,
  // so a template can be filled in and linked before anything runs.
  GameObject* CreateDormant(std::string name, Transform* parent = nullptr);
  void FinishBuilding(GameObject* root);

  // At the end of this frame (or after delaySeconds of game time).
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component, float delaySeconds = 0.0f);
  // At once. Safe during a frame: update passes skip what is gone.
  void DestroyImmediate(GameObject* object);

  // Finds an active object by name (or '/'-separated path from a root).
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* root : roots_)
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  size_t objectCount() const;

  // One frame of unscaledDt seconds of wall-clock time.
  void Step(float unscaledDt);
  // Steps `frames` frames of `dt` each. Handy in tests.
  void StepFrames(int frames, float dt = 1.0f / 60.0f);
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
  // Runs only the render phase, on the scene as it stands (a frame drawn on demand).
  void Render();

  Scheduler& scheduler() { return scheduler_; }

  template <class T> T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto sys = std::make_unique<T>();
    T* raw = sys.get();
    AddSystem(SystemSlot<T>(), std::move(sys));
    return *raw;
  }
  // Every physics query asks for its scene's world: a slot per system kind, not a hash.
  template <class T> T* FindSystem() const {
    const size_t slot = SystemSlot<T>();
    SceneSystem* s = slot < systemSlots_.size() ? systemSlots_[slot] : nullptr;
    SIDEBRAWL_ASSERT(!s || typeid(*s) == typeid(T), "a system kind has two slots (is a library's SystemSlot hidden?)");
    return static_cast<T*>(s);
  }

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Called by GameObject/Transform/Component; not for game code.
  void RefreshActive(GameObject* object);
  void RegisterComponent(Component* c);
  void AddRoot(GameObject* g) { roots_.push_back(g); }
  void RemoveRoot(GameObject* g);
  int RootSiblingIndex(const GameObject* g) const;
  void SetRootSiblingIndex(GameObject* g, int index);
  void ComponentEnabledChanged(Component* c);
  // Moves a root object and its descendants out of this scene into another (scene loads).
  void MoveRootTo(GameObject* root, Scene& target);
  bool isTearingDown() const { return tearingDown_; }

 private:
  void ApplyActive(GameObject* g, bool parentActive);
  void RunStarts();
  enum Phase { kFixed, kUpdate, kLate };
  template <class F> void ForEachRunnable(Phase phase, F&& f);
  void Append(Component* c);
  void RebuildPhaseLists();
  void DestroyNow(GameObject* g);
  void DestroyComponentNow(Component* c);
  void ReleaseHierarchy(GameObject* g);
  void FlushDestroyQueue();
  void Compact();
  static size_t NextSystemSlot();
  // One slot per kind for the whole program: the static is a single object across our
  // shared libraries because their symbols keep the default visibility.
  template <class T> static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  void AddSystem(size_t slot, std::unique_ptr<SceneSystem> sys);
  void Collect(GameObject* g, std::vector<GameObject*>& out);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order; nullptr where destroyed
  // Per phase, the indices into components_ of those whose type overrides that hook, in
  // creation order: most components have no Update, and a pass need not visit them.
  std::vector<size_t> phaseLists_[3];
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    double due;
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemSlots_;  // by SystemSlot<T>(); null where a kind is absent
  Scheduler scheduler_;
  double fixedAccumulator_ = 0.0;
  bool needsCompact_ = false;
  size_t holes_ = 0;  // emptied slots of components_ and objects_ since the last compaction
  bool tearingDown_ = false;
};

}  // namespace engine
