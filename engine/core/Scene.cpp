#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Set before the callbacks below, so code they reach can ask isTearingDown.
  tearingDown_ = true;
  // Every remaining object gets its OnDisable/OnDestroy while the others still exist.
  std::vector<GameObject*> roots = roots_;
  // Needs the copy because DestroyNow takes root objects out of roots_ as it goes.
  for (GameObject* r : roots) DestroyNow(r);
  objects_.clear();
  // Systems outlive the objects because DestroyNow reports removed objects to them.
  systems_.clear();
}

// Counts rather than taking the size, since destroyed objects leave null slots until Compact.
size_t Scene::objectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  GameObject* g = CreateDormant(std::move(name), parent);
  FinishBuilding(g);
  return g;
}

GameObject* Scene::CreateDormant(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* g = obj.get();
  g->building_ = true;
  g->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
  } else {
    roots_.push_back(g);
  }
  return g;
}

void Scene::FinishBuilding(GameObject* root) {
  std::vector<GameObject*> all;
  Collect(root, all);
  // Cleared on the whole tree before the refresh; a descendant still marked would be left inactive
  // by it.
  for (GameObject* g : all) g->building_ = false;
  RefreshActive(root);
}

// Depth first with the parent ahead of its children: A with children B and C, and D under B, gives
// A, B, D, C.
void Scene::Collect(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (Transform* c : g->transform_.children()) Collect(&c->gameObject(), out);
}

void Scene::Append(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  if (c->HasHook(kHookFixedUpdate)) phaseLists_[kFixed].push_back(c->sceneIndex_);
  if (c->HasHook(kHookUpdate)) phaseLists_[kUpdate].push_back(c->sceneIndex_);
  if (c->HasHook(kHookLateUpdate)) phaseLists_[kLate].push_back(c->sceneIndex_);
}

void Scene::RebuildPhaseLists() {
  for (auto& list : phaseLists_) list.clear();
  for (size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i];
    if (c->HasHook(kHookFixedUpdate)) phaseLists_[kFixed].push_back(i);
    if (c->HasHook(kHookUpdate)) phaseLists_[kUpdate].push_back(i);
    if (c->HasHook(kHookLateUpdate)) phaseLists_[kLate].push_back(i);
  }
}

void Scene::RegisterComponent(Component* c) {
  Append(c);
  GameObject* g = &c->gameObject();
  if (!g->activeInHierarchy_) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->destroying_ && g->activeInHierarchy_ && !c->enableRaised_) {
    c->enableRaised_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.emplace_back(c);
  }
}

void Scene::RefreshActive(GameObject* object) {
  // A root has no parent to ask, so it counts as having an active one.
  Transform* p = object->transform_.parent();
  ApplyActive(object, p ? p->gameObject().activeInHierarchy_ : true);
}

// Recomputes the effective state from the parent's state and the object's own flags, then
// descends. An object with activeSelf_ true under an inactive parent comes out inactive.
void Scene::ApplyActive(GameObject* g, bool parentActive) {
  bool now = parentActive && g->activeSelf_ && !g->building_ && !g->destroying_;
  if (now != g->activeInHierarchy_) {
    // Stored before the callbacks, so they see the new state and a nested change is compared
    // against it.
    g->activeInHierarchy_ = now;
    // Copies: callbacks may add components or re-parent children.
    std::vector<Component*> comps;
    comps.reserve(g->components_.size());
    for (auto& c : g->components_) comps.push_back(c.get());
    if (now) {
      // Awake runs over the whole list before the first OnEnable, so an OnEnable can rely on
      // sibling components having been awoken.
      for (Component* c : comps) {
        if (c->destroying_ || !g->activeInHierarchy_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
      }
      for (Component* c : comps) {
        // Checked per component because an earlier callback may have destroyed this one or
        // switched the object off again.
        if (c->destroying_ || !g->activeInHierarchy_) continue;
        if (c->enabled_ && !c->enableRaised_) {
          c->enableRaised_ = true;
          c->OnEnable();
          if (!c->started_) pendingStart_.emplace_back(c);
        }
      }
    } else {
      for (Component* c : comps) {
        if (c->enableRaised_) {
          c->enableRaised_ = false;
          c->OnDisable();
        }
        // Outside the if, so routines of a disabled component stop too. Delayed calls are not
        // cancelled here and stay scheduled while the object is inactive.
        scheduler_.StopAll(c);
      }
    }
  }
  std::vector<Transform*> children = g->transform_.children();
  // Passes the stored state, not now, because a callback may have changed it since. The descent
  // happens even when this object kept its state; children already in the right state get no
  // callbacks.
  for (Transform* child : children) ApplyActive(&child->gameObject(), g->activeInHierarchy_);
}

void Scene::ComponentEnabledChanged(Component* c) {
  GameObject* g = &c->gameObject();
  // On an inactive object the change needs no callback: ApplyActive reads enabled_ when the object
  // becomes active.
  if (!g->activeInHierarchy_ || c->destroying_) return;
  if (c->enabled_ && !c->enableRaised_) {
    c->enableRaised_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.emplace_back(c);
  } else if (!c->enabled_ && c->enableRaised_) {
    // The flag changes before the callback, so toggling enabled_ inside OnDisable is judged from
    // the new state. Routines keep running when just the component is disabled.
    c->enableRaised_ = false;
    c->OnDisable();
  }
}

void Scene::RunStarts() {
  // Starts may create objects whose Starts then run in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    // A component disabled and enabled again before its Start is queued twice; started_ makes the
    // second entry a no-op.
    if (!c || c->started_ || c->destroying_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    // Set before the call, so an OnEnable raised from within Start does not queue the component
    // again.
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

template <class F>
void Scene::ForEachRunnable(Phase phase, F&& f) {
  // Components added during the pass have not started, so they are skipped anyway.
  const std::vector<size_t>& list = phaseLists_[phase];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[list[i]];
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) f(c);
  }
}

void Scene::Step(float unscaledDt) {
  Time::BeginFrame(unscaledDt);
  RunStarts();

  const float fixedDt = Time::fixedDeltaTime();
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  const int maxSteps = static_cast<int>(Time::maximumDeltaTime() / fixedDt) + 1;
  while (fixedAccumulator_ >= fixedDt - 1e-7 && steps < maxSteps) {
    Time::BeginFixedStep();
    ForEachRunnable(kFixed, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(*this);
    scheduler_.RunRoutines(RoutinePhase::FixedUpdate);
    Time::EndFixedStep();
    fixedAccumulator_ -= fixedDt;
    ++steps;
  }
  if (steps == maxSteps) fixedAccumulator_ = 0.0;

  RunStarts();
  ForEachRunnable(kUpdate, [](Component* c) { c->Update(); });
  scheduler_.RunInvokes();
  scheduler_.RunRoutines(RoutinePhase::Update);
  for (auto& s : systems_) s->AfterUpdate(*this);
  ForEachRunnable(kLate, [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s->Render(*this);
  scheduler_.RunRoutines(RoutinePhase::EndOfFrame);

  // Delayed destroys that fell due join this frame's queue.
  if (!delayedDestroys_.empty()) {
    const double now = Time::time();
    for (auto& d : delayedDestroys_) {
      if (d.due > now) continue;
      if (auto* g = d.object.Get()) Destroy(g);
      if (auto* c = d.component.Get()) Destroy(c);
      d.object.Reset();
      d.component.Reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object && !d.component; });
  }
  FlushDestroyQueue();
  Compact();
}

void Scene::Render() {
  for (auto& s : systems_) s->Render(*this);
}

void Scene::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Scene::StepSeconds(float seconds, float dt) {
  // Rounds to the nearest whole frame: 1 second at 0.25 gives 4, while 0.1 at 0.25 gives 0 and
  // nothing runs.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  StepFrames(frames, dt);
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  SIDEBRAWL_ASSERT(&object->scene() == this, "an object is destroyed through a scene it does not belong to");
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Time::time() + delaySeconds, object, nullptr});
    return;
  }
  if (object->destroying_) return;
  // The same object may be queued twice; the flush skips an entry whose object is gone or already
  // being destroyed.
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component, float delaySeconds) {
  if (!component) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Time::time() + delaySeconds, nullptr, component});
    return;
  }
  componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object && !object->destroying_) DestroyNow(object);
}

void Scene::FlushDestroyQueue() {
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Takes the queue into a local, so callbacks can add to the member queue while this batch is
    // walked. Components go before objects within a batch.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps)
      if (Component* c = r.Get(); c && !c->destroying_) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.Get(); g && !g->destroying_) DestroyNow(g);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  c->destroying_ = true;
  if (c->enableRaised_) {
    c->enableRaised_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  scheduler_.StopAll(c);
  scheduler_.CancelInvokes(c);
  c->connections_.clear();
  components_[c->sceneIndex_] = nullptr;
  ++holes_;
  needsCompact_ = true;
  GameObject* g = &c->gameObject();
  auto it = std::find_if(g->components_.begin(), g->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != g->components_.end()) g->components_.erase(it);
  g->lookups_.clear();
}

void Scene::DestroyNow(GameObject* root) {
  std::vector<GameObject*> all;
  Collect(root, all);
  for (auto& s : systems_)
    for (GameObject* g : all) s->OnObjectRemoved(*g);
  // Disable everything first (children see a still-whole hierarchy), then destroy.
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      c->destroying_ = true;
      if (c->enableRaised_) {
        c->enableRaised_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : all) {
    // Marked after the OnDisable calls, so those still see their objects as active, and before
    // OnDestroy, which sees them as inactive.
    g->destroying_ = true;
    g->activeInHierarchy_ = false;
  }
  for (GameObject* g : all)
    for (auto& c : g->components_) {
      if (c->awoken_) c->OnDestroy();
      scheduler_.StopAll(c.get());
      scheduler_.CancelInvokes(c.get());
      c->connections_.clear();
    }
  if (root->transform_.parent())
    root->transform_.DetachFromParent();
  else
    RemoveRoot(root);
  // Memory goes last, once the callbacks have run and nothing in the scene links to the root.
  ReleaseHierarchy(root);
}

void Scene::ReleaseHierarchy(GameObject* root) {
  std::vector<GameObject*> all;
  Collect(root, all);
  for (GameObject* g : all) {
    for (auto& c : g->components_) components_[c->sceneIndex_] = nullptr;
    holes_ += g->components_.size() + 1;
    if (g->sceneIndex_ < objects_.size() && objects_[g->sceneIndex_].get() == g) {
      std::unique_ptr<GameObject> owned = std::move(objects_[g->sceneIndex_]);
      // Freed at once: Refs already read empty and the update passes skip nulls.
      owned.reset();
    }
  }
  needsCompact_ = true;
}

void Scene::Compact() {
  // The passes skip empty slots, so compaction waits until they are a real share of the
  // lists: a crowded battle frees a few objects nearly every frame.
  if (!needsCompact_ || (holes_ < 512 && holes_ * 8 < components_.size())) return;
  needsCompact_ = false;
  holes_ = 0;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  RebuildPhaseLists();
  std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

void Scene::RemoveRoot(GameObject* g) { std::erase(roots_, g); }

int Scene::RootSiblingIndex(const GameObject* g) const {
  auto it = std::find(roots_.begin(), roots_.end(), g);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::SetRootSiblingIndex(GameObject* g, int index) {
  RemoveRoot(g);
  // The index counts positions after the removal. With roots A, B, C, moving A to 2 gives B, C, A;
  // negative values go to the front and large ones to the end.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, g);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* r : roots_)
      if (r->activeInHierarchy() && r->name() == first)
        if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
          return &t->gameObject();
    return nullptr;
  }
  // Without a slash, objects at any depth match, and the first in slot order wins.
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

void Scene::SendApplicationPause(bool paused) {
  // The size is read again each turn, so components added by a callback are told too. Unlike the
  // update passes, this reaches components that have not started.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

size_t Scene::NextSystemSlot() {
  // Two kinds first asked for on two threads at once still get two slots.
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

void Scene::AddSystem(size_t slot, std::unique_ptr<SceneSystem> sys) {
  if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
  systemSlots_[slot] = sys.get();
  systems_.push_back(std::move(sys));
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

void Scene::MoveRootTo(GameObject* root, Scene& target) {
  SIDEBRAWL_ASSERT(!root->transform_.parent(), "only root objects move between scenes");
  std::vector<GameObject*> all;
  Collect(root, all);
  for (auto& s : systems_)
    for (GameObject* g : all) s->OnObjectRemoved(*g);
  RemoveRoot(root);
  for (GameObject* g : all) {
    // Routines and delayed calls do not cross scenes: each scene has its own clock owner.
    for (auto& c : g->components_) {
      scheduler_.StopAll(c.get());
      scheduler_.CancelInvokes(c.get());
      components_[c->sceneIndex_] = nullptr;
    }
    holes_ += g->components_.size() + 1;
    std::unique_ptr<GameObject> owned = std::move(objects_[g->sceneIndex_]);
    owned->scene_ = &target;
    g->sceneIndex_ = target.objects_.size();
    target.objects_.push_back(std::move(owned));
    for (auto& c : g->components_) {
      target.Append(c.get());
      if (!c->started_ && c->enableRaised_) target.pendingStart_.emplace_back(c.get());
    }
  }
  target.roots_.push_back(root);
  needsCompact_ = true;
}

}  // namespace engine
