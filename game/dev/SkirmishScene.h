#pragma once
// The development scene "Skirmish": the player's fighter and two allied militia against
// a mixed enemy squad (brawlers, a lancer, an elite and a boss) on a street with
// one-way platforms, two holes and a low wall, all but the player driven by AI_Basic.
// With --autoplay the player's fighter is handed to its brain too, so a whole fight runs
// unattended:
//   sidebrawl --headless --scene Skirmish --autoplay --seed 1 --seconds 60 --report r.json
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

struct SkirmishLayout {
  static constexpr float kLeftEdge = -26.0f;
  static constexpr float kRightEdge = 26.0f;
  static constexpr float kHoleX[2] = {-5.0f, 7.0f};  // centres of the two holes
  static constexpr float kHoleWidth = 1.4f;
  static constexpr float kHoleDepth = 0.6f;  // low enough that a jump from half a unit off the wall clears the rim
  static constexpr float kLowWallX = 1.0f;
  static constexpr float kLowWallHeight = 0.6f;  // as the pits: a jump from half a unit off it clears it
  static constexpr float kPlatformTop = 2.8f;
  static constexpr float kPlayerStartX = -3.0f;
  static constexpr float kEnemyStartX = 8.6f;  // the first enemy; the rest stand behind it
};

struct SkirmishRoster {
  std::string player;                // template of the player's fighter
  std::vector<std::string> allies;   // templates, placed behind the player
  std::vector<std::string> enemies;  // templates, placed across the street
};

// The default line-up.
SkirmishRoster DefaultSkirmishRoster();

// Fills `scene`; `autoplay` hands the player's fighter to its brain. Registered as
// "Skirmish" at start-up (reading --fighter and --autoplay).
void BuildSkirmishScene(engine::Scene& scene, const SkirmishRoster& roster, bool autoplay);

// The street alone (ground, holes, platforms, walls); the bench builds its own crowd on it.
void BuildSkirmishStreet(engine::Scene& scene, float leftEdge = SkirmishLayout::kLeftEdge,
                         float rightEdge = SkirmishLayout::kRightEdge);

// Instantiates a fighter template with its feet at x on the street, facing `facing`.
// Kinds the templates cannot say (elite, boss) follow from the template's file name.
engine::GameObject* SpawnSkirmishFighter(engine::Scene& scene, const std::string& templatePath, float x, float facing);

}  // namespace game
