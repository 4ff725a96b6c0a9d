#pragma once
// The trigger past an open exit door: the player's fighter stepping in starts the walk
// into the next section. It fires once; later contacts during the walk do nothing. It
// also looks for the fighter itself each frame, since a fighter standing still (its body
// asleep) where the trigger comes on raises no contact.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Level;

class NextStageTrigger : public engine::Component {
 public:
  engine::Ref<Level> level;  // Level::instance before the first frame
  bool fired = false;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }
  void Update() override;

  static void Describe(engine::Fields<NextStageTrigger>&) {}
};

}  // namespace game
