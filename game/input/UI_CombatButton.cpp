/*
 * Subscribes to its button's events in Awake and forwards them to the input component, which is
 * looked up again on every press.
 */
#include "game/input/UI_CombatButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/input/PlayerController_InputButton.h"

namespace game {

void UI_CombatButton::Awake() {
  input_ = GetComponentInParent<PlayerController_InputButton>(true);
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  if (action == CombatButtonAction::block) {
    Listen(button->onDown, [this] {
      if (auto* in = Input()) in->Blocking(true);
    });
    Listen(button->onUp, [this] {
      if (auto* in = Input()) in->Blocking(false);
    });
    return;
  }
  // The enum value doubles as the skill index, so skillD sends 2. Renumbering the enum would
  // change which skill fires.
  Listen(button->onDown, [this] {
    if (auto* in = Input()) in->Skill(static_cast<int>(action));
  });
}

PlayerController_InputButton* UI_CombatButton::Input() const {
  // The parent found in Awake wins over the static instance.
  if (PlayerController_InputButton* in = input_.Get()) return in;
  return PlayerController_InputButton::instance;
}

SIDEBRAWL_COMPONENT(UI_CombatButton);

}  // namespace game
