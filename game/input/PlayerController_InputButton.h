#pragma once
// The attack, skill and block buttons. The scene binds the attack and skill buttons to
// Skill(0..3) and the block button's press and release to Blocking(true/false); X is
// the block key in keyboard mode. The block state is handed to the hub every frame, so
// a block held across a section change comes back on by itself.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlayerController;

class PlayerController_InputButton : public engine::Component {
 public:
  static inline PlayerController_InputButton* instance = nullptr;

  engine::Ref<PlayerController> playerController;  // the instance, taken at start
  bool isInputBlock = false;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  void Skill(int index);
  void Blocking(bool isTrue) { isInputBlock = isTrue; }

  static void Describe(engine::Fields<PlayerController_InputButton>&) {}
};

}  // namespace game
