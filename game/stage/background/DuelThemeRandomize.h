#pragma once
// A duel's look drawn at random: hero or villain colours for the whole scene, whichever
// side the player plays. The scene's one instance; it clears itself when the scene
// ends, so the next scene never sees a theme that is gone.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class DuelThemeRandomize : public engine::Component {
 public:
  static inline DuelThemeRandomize* instance = nullptr;
  bool isHeroTheme = true;

  static void Describe(engine::Fields<DuelThemeRandomize>&) {}

  void Awake() override;
  void OnDestroy() override;

  // The side whose look the scene wears: this scene's duel theme when it has one, else the
  // saved side of the stage being played (the villains' when there is no save data).
  static bool IsHeroSide();
};

}  // namespace game
