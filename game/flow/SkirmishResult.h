#pragma once
// Ends a battle without objectives the simple way: the player's side wins once every
// enemy fighter is dead and loses once it has no fighter left. It watches the scene's
// unit registry and decides once; the run report's `stageResult` reads the outcome.
//
// Hook-up: put it on any object of a battle scene that has a CharacterCounter (the
// Skirmish street). A scene without a registry never decides.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SkirmishResult : public engine::Component {
 public:
  enum class Result { none = 0, win = 1, lose = 2 };

  static inline SkirmishResult* instance = nullptr;
  // Raised once when the fight is decided (true: the player's side won); the music
  // manager plays its end cue.
  static inline engine::Event<bool> OnDecided;

  Result result = Result::none;
  double resultSeconds = -1.0;  // s of scene time at which the result came; -1 before

  static void Describe(engine::Fields<SkirmishResult>&) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // "none", "win" or "lose", as the report writes it.
  static const char* Name(Result r);

 private:
  bool sawEnemy_ = false;   // a fight needs someone on each side before it can end
  bool sawPlayerSide_ = false;
  double startTime_ = 0.0;
};

}  // namespace game
