#pragma once
// The look of a fighter's stagger armour: a translucent shell that breathes while the
// armour holds, flashes when a hit wears it down and bursts outward when it breaks, after
// which its object switches off until the armour is up again.
//
// Hook-up: on the armour object under the fighter (the shipped templates/fx/StaggerArmor
// json); the shell is the SpriteRenderer on it or below it. `stagger` is the fighter's bar,
// found among the parents when not authored.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Character_StaggerBar;

class Fx_StaggerResistArmor : public engine::Component {
 public:
  static constexpr float kHitFlash = 0.15f;  // seconds
  static constexpr float kBreakTime = 0.3f;  // seconds from the break to the effect going off

  engine::Ref<engine::GameObject> parent;    // the effect's object; this one when left empty
  engine::Ref<Character_StaggerBar> stagger;
  float restAlpha = 0.35f;                   // the shell's opacity at rest

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("parent", &Fx_StaggerResistArmor::parent)
        .Field("stagger", &Fx_StaggerResistArmor::stagger)
        .Field("restAlpha", &Fx_StaggerResistArmor::restAlpha).Range(0, 1);
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Stagger_OnDecrease(float percent);
  void Stagger_OnEmpty(float percent);
  void DisableFx();

  // "Idle", "Hit" or "Destroy": what the shell is playing.
  const char* state() const;
  bool breaking() const { return breakLeft_ > 0.0f; }

 private:
  engine::Ref<engine::SpriteRenderer> shell_;
  engine::Vec2 restScale_{1.0f, 1.0f};
  float hitLeft_ = 0.0f;
  float breakLeft_ = 0.0f;
  float clock_ = 0.0f;
};

}  // namespace game
