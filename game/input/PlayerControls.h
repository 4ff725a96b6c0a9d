#pragma once
// The battle's touch controls are content (kPlayerControlsTemplate): the stick bottom
// left; attack, block, skill A, skill D and ultimate buttons bottom right, with the
// skill-button display and the side's icons, all wired to the PlayerController on the
// canvas. Mouse and fingers drive them at once. The hero and villain glyphs are
// registered with engine::Icons when the first ControllerIcon wakes.
#include "engine/core/Scene.h"

namespace engine {
class Button;
}

namespace game {

class PlayerController;
class PlayerController_InputButton;
class Joystick;
class HUD_PlayerController;
class ControllerIcon;

struct PlayerControls {
  engine::GameObject* canvas = nullptr;
  PlayerController* controller = nullptr;
  PlayerController_InputButton* buttons = nullptr;
  Joystick* joystick = nullptr;
  HUD_PlayerController* hud = nullptr;
  ControllerIcon* icons = nullptr;
  engine::Button* attack = nullptr;
  engine::Button* block = nullptr;
  engine::Button* skillA = nullptr;
  engine::Button* skillD = nullptr;
  engine::Button* ultimate = nullptr;
};

inline constexpr const char* kPlayerControlsTemplate = "templates/ui/PlayerControls.json";

// Instantiates the controls into `scene` and finds their parts (tests reach them here).
// isUsingKeyboard starts false: touches and the mouse drive the stick; Space switches.
PlayerControls BuildPlayerControls(engine::Scene& scene, bool isUsingKeyboard = false);

void RegisterCombatIcons();

}  // namespace game
