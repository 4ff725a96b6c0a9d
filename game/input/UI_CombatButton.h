#pragma once
// Binds an on-screen button to the player's input: the attack and skill buttons call
// Skill(0..3) when pressed, the block button Blocking(true) on press and Blocking(false)
// on release. Sits beside the button's Button; the input button component is the one
// of the controls the button belongs to, else the scene's.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

enum class CombatButtonAction { attack = 0, skillA = 1, skillD = 2, skillU = 3, block = 4 };

class PlayerController_InputButton;

class UI_CombatButton : public engine::Component {
 public:
  CombatButtonAction action = CombatButtonAction::attack;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("action", &UI_CombatButton::action); }

  void Awake() override;

 private:
  PlayerController_InputButton* Input() const;
  engine::Ref<PlayerController_InputButton> input_;
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::CombatButtonAction, "attack", "skillA", "skillD", "skillU", "block");
