#include "game/flow/CanvasLoader.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void CanvasLoader::Awake() {
  if (!engine::KeepFirstOfKind(this, instance)) return;
  SetCover(0.0f);
}

void CanvasLoader::Start() {
  if (instance != this) return;
  Listen(engine::SceneManager::sceneLoaded(), [this](engine::Scene&) { OnSceneLoaded(); });
}

void CanvasLoader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

float CanvasLoader::alpha() const {
  const engine::CanvasGroup* g = canvasGroup.Get();
  return g ? g->alpha : 0.0f;
}

void CanvasLoader::SetCover(float a) {
  engine::CanvasGroup* g = canvasGroup.Get();
  if (!g) return;
  g->alpha = std::clamp(a, 0.0f, 1.0f);
  // Shown only while it covers something, so it never takes a tap meant for the game.
  g->gameObject().SetActive(a > 0.0f);
}

bool CanvasLoader::MoveScene(const std::string& name) {
  if (isFading()) {
    engine::Log::Info("scene loader: \"{}\" ignored, a fade to \"{}\" is running", name, target_);
    return false;
  }
  if (!SceneExists(name)) {
    engine::Log::Error("scene loader: no scene \"{}\"", name);
    return false;
  }
  target_ = name;
  phase_ = Phase::Out;
  elapsed_ = 0.0f;
  SetCover(0.0f);
  return true;
}

void CanvasLoader::Update() {
  if (phase_ == Phase::Idle) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  const float t = std::min(1.0f, elapsed_ / kFadeSeconds);
  if (phase_ == Phase::Out) {
    SetCover(t);
    if (t >= 1.0f && !engine::SceneManager::isLoadPending()) engine::SceneManager::LoadScene(target_);
    return;
  }
  SetCover(1.0f - t);
  if (t >= 1.0f) {
    SetCover(0.0f);
    phase_ = Phase::Idle;
  }
}

void CanvasLoader::OnSceneLoaded() {
  // Every load fades in, ours or another's (the start scene, a test's direct load).
  phase_ = Phase::In;
  elapsed_ = 0.0f;
  SetCover(1.0f);
}

CanvasLoader* CanvasLoader::Get() {
  if (instance) return instance;
  engine::Scene* scene = engine::SceneManager::activeScene();
  if (!scene || !engine::Assets::Exists(kTemplate)) return nullptr;
  engine::GameObject* g = engine::Instantiate(engine::Assets::LoadTemplate(kTemplate), *scene);
  (void)g;
  return instance;
}

bool CanvasLoader::Go(const std::string& name) {
  if (CanvasLoader* loader = Get()) return loader->MoveScene(name);
  if (!SceneExists(name) || engine::SceneManager::isLoadPending()) return false;
  engine::SceneManager::LoadScene(name);
  return true;
}

bool CanvasLoader::SceneExists(const std::string& name) {
  return !name.empty() &&
         (engine::SceneManager::HasScene(name) || engine::Assets::Exists("scenes/" + name + ".json"));
}

std::string CanvasLoader::MenuSceneName() {
  for (const char* name : {kMenuScene, "Training", kBattleScene})
    if (SceneExists(name)) return name;
  return kMenuScene;
}

SIDEBRAWL_COMPONENT(CanvasLoader);

}  // namespace game
