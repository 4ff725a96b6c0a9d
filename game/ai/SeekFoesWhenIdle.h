#pragma once
// A battle rule for scenes nobody directs (the Skirmish street): every fighter whose
// brain has no idle action of its own gets AI_State_SeekFoe, so a fighter out of sight
// of every foe goes looking instead of waiting. Fighters that join later (summons) get
// it when the unit registry hears of them.
//
// Hook-up: on any object of a scene with a CharacterCounter.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class SeekFoesWhenIdle : public engine::Component {
 public:
  static void Describe(engine::Fields<SeekFoesWhenIdle>&) {}

  void Start() override;

  // Gives `fighter` the seeking idle action unless its brain has an idle action already.
  static void Give(engine::GameObject* fighter);
};

}  // namespace game
