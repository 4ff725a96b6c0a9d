/*
 * Keeps one active scene and replaces it by name. LoadScene just records a request, which Step
 * carries out once the frame is over. LoadSceneNow fills a new scene beside the old one and swaps
 * when that succeeds, so a failed load leaves the current scene running.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct ManagerState {
  std::map<std::string, SceneManager::Builder> builders;
  SceneManager::Loader loader;
  std::unique_ptr<Scene> active;
  std::string pending;
  bool hasPending = false;
  Event<Scene&> loaded;
};
// Created on first use, so scenes can be registered during static initialisation.
ManagerState& M() {
  static ManagerState s;
  return s;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { M().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return M().builders.count(name) > 0; }
void SceneManager::SetLoader(Loader loader) { M().loader = std::move(loader); }
Scene* SceneManager::activeScene() { return M().active.get(); }
Event<Scene&>& SceneManager::sceneLoaded() { return M().loaded; }
bool SceneManager::isLoadPending() { return M().hasPending; }

void SceneManager::LoadScene(const std::string& name) {
  // A later request in the same frame replaces an earlier one.
  M().pending = name;
  M().hasPending = true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto& m = M();
  auto next = std::make_unique<Scene>(name);
  bool built = false;
  if (auto it = m.builders.find(name); it != m.builders.end()) {
    it->second(*next);
    built = true;
  } else if (m.loader) {
    built = m.loader(name, *next);
  }
  if (!built) {
    Log::Error("scene \"{}\" not found: no builder and no content/scenes/{}.json", name, name);
    return false;
  }
  if (m.active) {
    // Collected first because MoveRootTo changes the root list being read.
    std::vector<GameObject*> keep;
    for (GameObject* r : m.active->rootObjects())
      if (r->dontDestroyOnLoad_ && !r->isDestroying()) keep.push_back(r);
    for (GameObject* r : keep) m.active->MoveRootTo(r, *next);
  }
  // The pointer is switched before the old scene is deleted, so activeScene already returns the
  // new one during the old objects' OnDestroy.
  m.active = std::move(next);  // the old scene is torn down here
  Log::Info("scene loaded: {}", name);
  m.loaded.Invoke(*m.active);
  return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform().root();
  if (root != &object->transform()) Log::Warn("DontDestroyOnLoad on \"{}\", which is not a root: keeping its root", object->name());
  // The mark goes on the root because LoadSceneNow looks at root objects alone.
  root->gameObject().dontDestroyOnLoad_ = true;
}

void SceneManager::Step(float unscaledDt) {
  auto& m = M();
  if (m.active) m.active->Step(unscaledDt);
  if (m.hasPending) {
    // Cleared before the load, so a request made while loading stays pending for the next Step.
    m.hasPending = false;
    LoadSceneNow(m.pending);
  }
}

void SceneManager::Shutdown() {
  auto& m = M();
  m.active.reset();
  // After the teardown, which drops a request made by an OnDestroy as well.
  m.hasPending = false;
}

}  // namespace engine
