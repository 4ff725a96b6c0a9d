#pragma once
// Turns the animation events of a fighter's clips into logic: combo steps and windows,
// dashes, hit windows, bullets, jump impulses, wall jumps and the end of a knock-down.
// Clips call "Action" with one of the names handled in Action(); other names do nothing.
#include <string>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterMainController;

class AnimationEvent : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterMainController> mainControll;

  static void Describe(engine::Fields<AnimationEvent>&) {}

  void Awake() override;
  void Start() override;

  void Action(std::string_view actionName);

 private:
  void SpawnJumpEffect();
  void ResetCombo();
};

}  // namespace game
