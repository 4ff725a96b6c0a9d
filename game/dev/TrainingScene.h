#pragma once
// The development scene "Training": a short street with ground, a one-way platform and a
// wall to cling to, the player's fighter under the touch controls, two training dummies
// and a Grunt, and a camera that follows the player.
//   sidebrawl --scene Training [--fighter templates/fighters/ReravarPrime.json]
//   sidebrawl --headless --scene Training --input-script tests/fixtures/scripts/training_combo.txt
//             --seconds 6 --report r.json --screenshot t.png
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

// Where things stand in the training street (world units; the ground's top is y = 0).
struct TrainingLayout {
  static constexpr float kPlayerStartX = -6.0f;
  static constexpr float kPlatformX = -2.0f;      // centre of the one-way platform
  static constexpr float kPlatformTop = 2.1f;
  static constexpr float kPlatformWidth = 3.2f;
  static constexpr float kDummyX[2] = {2.6f, 5.4f};
  static constexpr float kGruntX = 10.0f;      // far right: it only comes for a player who walks up
  static constexpr float kWallX = 11.5f;          // left face of the climbing wall
  static constexpr float kLeftEdge = -13.0f;
  static constexpr float kRightEdge = 14.0f;
};

inline constexpr const char* kDefaultTrainingFighter = "templates/fighters/DarerodIro.json";

// Fills `scene` with the training street; registered as "Training" at start-up. The
// player's fighter is the template `fighterTemplate` (empty: the --fighter option,
// else DarerodIro).
void BuildTrainingScene(engine::Scene& scene, const std::string& fighterTemplate);
void BuildTrainingScene(engine::Scene& scene);

// Makes an instantiated fighter the player's, as a battle does when it creates the
// player: layer "Player", AI brain off, player faction and kind `bos`, attacks aimed at
// enemies and destructibles, skills ready at once.
void MakePlayerFighter(engine::GameObject& fighter);

}  // namespace game
