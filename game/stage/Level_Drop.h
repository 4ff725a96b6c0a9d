#pragma once
// The chasm under the stage: a kill zone that follows the current section's camera floor.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Level_Drop : public engine::Component {
 public:
  static inline Level_Drop* instance = nullptr;
  static constexpr float kDamage = 100000000.0f;
  static constexpr float kForceY = 30.0f;

  engine::Ref<engine::Transform> chasm;  // the kill zone's trigger; this object when empty

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Moves the chasm to height posY, keeping its x.
  void SetPosY(float posY);

  static void Describe(engine::Fields<Level_Drop>& f);
};

}  // namespace game
