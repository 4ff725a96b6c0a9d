#pragma once
// Loads scenes by name. A load asked for during a frame happens after that frame ends;
// objects marked DontDestroyOnLoad move into the new scene. Scenes come from builders
// registered by name (code) or, failing that, from the scene loader the content layer
// installs (content/scenes/<name>.json).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Fills a new scene from content; false when there is no such scene.
  using Loader = std::function<bool(const std::string& name, Scene& scene)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static void SetLoader(Loader loader);

  static Scene* activeScene();
  // Asks for a load after the current frame.
  static void LoadScene(const std::string& name);
  // Loads at once (start-up and tests). False when the name is unknown; the current scene stays.
  static bool LoadSceneNow(const std::string& name);
  static bool isLoadPending();

  // Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // One frame of the active scene, then any pending load.
  static void Step(float unscaledDt);
  // Destroys the active scene (and everything kept across loads).
  static void Shutdown();

  // Raised after a scene was built, before its first frame.
  static Event<Scene&>& sceneLoaded();
};

// For scene-wide components that keep only the first of their kind across loads:
// returns true and sets instance for the first; destroys later copies' objects.
template <class T>
bool KeepFirstOfKind(T* self, T*& instance, bool surviveLoads = true) {
  if (instance && instance != self) {
    Component::Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  if (surviveLoads) SceneManager::DontDestroyOnLoad(&self->gameObject());
  return true;
}

}  // namespace engine
