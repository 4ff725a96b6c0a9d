#pragma once
// The punch of a combat button: the scene binds its press to PlayAnimSmash and its
// release to ReleaseDefense, which fire the button animation's "effect" and
// "effect end" triggers.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class AnimationButtonCombat : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;

  void Awake() override;
  void PlayAnimSmash();
  void ReleaseDefense();

  static void Describe(engine::Fields<AnimationButtonCombat>&) {}
};

}  // namespace game
