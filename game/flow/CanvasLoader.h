#pragma once
// The one full-screen fade every scene change goes through: it fades to black over 1 s
// of real time, loads the named scene, and fades the new scene in over another second.
// Both fades run on unscaled time, so a paused game still leaves. One load at a time:
// while a fade runs, further requests are ignored (a double tap cannot load twice).
// The first loader placed survives scene loads; later copies remove themselves.
//
// Callers outside the battle (the menu) use the static `CanvasLoader::Go(name)`, which
// works whether or not a scene placed a loader.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class CanvasLoader : public engine::Component {
 public:
  static inline CanvasLoader* instance = nullptr;
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr const char* kBattleScene = "Building Arena";
  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kTemplate = "templates/flow/CanvasLoader.json";

  engine::Ref<engine::CanvasGroup> canvasGroup;  // its alpha is the fade (1: covered)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the fade out to `name`. False (and nothing happens) while a fade runs or when
  // no scene has that name.
  bool MoveScene(const std::string& name);
  bool isFading() const { return phase_ != Phase::Idle; }
  float alpha() const;

  // The run's loader: the one placed, else one made from its template in the active scene.
  static CanvasLoader* Get();
  // Leaves for `name` through the loader; without one (no template, no scene) the load
  // happens after this frame. False when ignored or the scene is unknown.
  static bool Go(const std::string& name);
  static bool SceneExists(const std::string& name);
  // "Menu", or while the game ships without it, the first scene that exists of
  // "Training" and "Building Arena".
  static std::string MenuSceneName();

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("canvasGroup", &CanvasLoader::canvasGroup);
  }

 private:
  enum class Phase { Idle, Out, In };
  void SetCover(float a);
  void OnSceneLoaded();

  Phase phase_ = Phase::Idle;
  float elapsed_ = 0.0f;  // seconds of real time into the current fade
  std::string target_;
};

}  // namespace game
