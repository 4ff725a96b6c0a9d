#pragma once
// Makes a fighter's protection visible: while it cannot be damaged (and is not busy with
// a skill) its rig blinks; while a cloaking skill hides it, the rig shimmers almost
// invisibly. Sprites keep their own colour; only alpha is scaled, and the authored alpha
// of each sprite comes back when the display ends.
//
// Hook-up: on the fighter's root; it collects the sprites below the animated child
// ("Animation") before the first frame, so the rig must be built by then.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/CloakControl.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CharacterMainController;

class Character_InvulnerableMask : public engine::Component, public CloakControl {
 public:
  static constexpr float kCloakAlpha = 0.1f;   // peak of the shimmer
  static constexpr float kShimmerHalf = 1.0f;  // seconds from 0 to peak
  static constexpr float kBlinkHigh = 0.75f;
  static constexpr float kBlinkLow = 0.3f;
  static constexpr float kBlinkStep = 0.2f;  // seconds per blink phase

  engine::Ref<CharacterMainController> mainControll;
  bool isCloacking = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteToMask;
  float alphaLerp = kCloakAlpha;
  bool flagInvul = false;
  bool flagRetreat = false;

  static void Describe(engine::Fields<Character_InvulnerableMask>& f);
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void SetCloaking(bool cloaked) override { isCloacking = cloaked; }

 private:
  void CollectSprites();
  void ApplyAlpha(float alpha);
  void RestoreAlpha() { ApplyAlpha(1.0f); }
  std::vector<float> ownAlpha_;
  std::vector<float> ownOutlineAlpha_;
  float phase_ = 0.0f;
  engine::Ref<engine::GameObject> rigRoot_;  // the rig the sprites were collected from  // seconds into the running shimmer or blink
};

}  // namespace game
