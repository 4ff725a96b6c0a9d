#pragma once
// The parasite's animation hook: an attack of Combat_Parasite plays the clip (trigger
// "Attack"), whose "ActionParasite" events fire the shot ("LaunchBullet") and end the
// attack ("ResetCombo").
//
// Hook-up: on the parasite's object next to its Animator and Combat_Parasite.
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class Combat_Parasite;

class Animation_Parasite : public engine::Component {
 public:
  engine::Ref<Combat_Parasite> combatParasite;
  engine::Ref<engine::Animator> anim;

  static void Describe(engine::Fields<Animation_Parasite>&) {}
  void Awake() override;
  void Start() override;

  void ActionParasite(std::string_view actionName);
};

}  // namespace game
