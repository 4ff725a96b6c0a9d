#pragma once
// A fighter's awakening: for `awakeningDuration` s a second look (its own rig and
// animation controller) replaces the normal one and the fighter runs twice as fast; when
// the time runs out a transform effect plays and the normal look and speed come back.
// A look is worn by the fighter's one animator, so the hub, the skills and the hit
// reaction keep talking to the same animator, now bound to the new rig.
//
// What starts it is content: an animation event "CharacterTransform" on the fighter's
// animator, or a call from code. A fighter that dies awakened gets its own look and
// speed back at once.
#include <array>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterMainController;
class EffectPooler;

// One look of a fighter: the rig drawn and the controller that animates it (none keeps
// the controller that plays).
struct TransformationLook {
  engine::RigDefinition* rig = nullptr;
  engine::AnimatorController* controller = nullptr;
  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("rig", &TransformationLook::rig).Required().Field("controller", &TransformationLook::controller).Required();
  }
};

class Character_Transformation : public engine::Component {
 public:
  static constexpr float kSpeedFactor = 2.0f;

  EffectPooler* fxPool = nullptr;
  engine::Ref<CharacterMainController> controller;
  bool isAwakening = false;
  float awakeningDuration = 10.0f;
  float awakeningLeftTime = 0.0f;
  std::array<TransformationLook, 2> transformation{};
  bool flagTransform = false;
  float tempMove = 0.0f;
  float tempDamage = 0.0f;

  static void Describe(engine::Fields<Character_Transformation>& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  void CharacterTransform();
  void CharacterDefault();
  void ResetCharacter();
  void DefaultOff();

  // Puts `look` on the fighter's animated child: the rig rebuilt and the animator bound
  // to it (and given the look's controller, if it has one).
  static void WearLook(engine::GameObject& fighter, const TransformationLook& look);

 private:
  engine::Animator* LookAnimator() const;
  bool doubledSpeed_ = false;  // DefaultOff sped the animator up
};

}  // namespace game
