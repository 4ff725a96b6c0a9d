#pragma once
// The target of a `goToPosition` objective: a box that reports the player's fighter
// standing in it, and plays the fighter's vanishing once the stage is won on it.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class EscapePoint : public engine::Component {
 public:
  static inline EscapePoint* instance = nullptr;
  static constexpr float kVanishDelay = 1.0f;   // seconds, game time
  static constexpr float kVanishStep = 0.3f;
  static constexpr float kVanishedY = 300.0f;   // where the fighter's visual goes

  engine::Vec2 offset;
  engine::Vec2 size{1.6f, 2.4f};  // world units
  engine::LayerMask layer;        // "Player" when not authored
  engine::Ref<engine::GameObject> vanishFx;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // True when the player's fighter (of the player's side: an enemy boss in the box does
  // not count) stands in the box.
  bool IsOnEscapePoint();

  static void Describe(engine::Fields<EscapePoint>& f);

 private:
  engine::Routine Vanish();
  engine::Ref<engine::GameObject> playerToTeleport;
  bool flagWin = false;
};

}  // namespace game
