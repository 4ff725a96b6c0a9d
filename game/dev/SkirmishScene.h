#pragma once
// The street of the development scene "Skirmish" (content/scenes/Skirmish.json): ground
// with holes whose shallow floors a fighter can jump out of, one-way platforms, a low
// wall, two short walls a wall spider climbs and tall end walls. The scene file places
// the fighters; the battle benchmark builds the same street, as wide as its crowd
// needs. `--allies` and `--enemies` swap either side's fighters for any kinds, each put
// on the side it is listed for:
//   sidebrawl --headless --scene Skirmish --autoplay --seed 1 --seconds 60 --report r.json
//   sidebrawl --scene Skirmish --fighter templates/fighters/Lancer.json --allies Militia,Gunner --enemies Grunt,Grunt
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

// The shipped street's measures (world units; the ground's top is y = 0).
struct SkirmishLayout {
  static constexpr float kLeftEdge = -26.0f;
  static constexpr float kRightEdge = 26.0f;
  static constexpr float kHoleX[2] = {-5.0f, 7.0f};  // centres of the two holes
  static constexpr float kHoleWidth = 1.4f;
  static constexpr float kHoleDepth = 0.6f;  // low enough that a jump from half a unit off the wall clears the rim
  static constexpr float kLowWallX = 1.0f;
  static constexpr float kLowWallHeight = 0.6f;  // as the pits: a jump from half a unit off it clears it
  static constexpr float kPlatformTop = 2.8f;
  // Short walls a wall spider clings to, one behind each side's fighters: low enough that
  // any fighter knocked past one hops back over it.
  static constexpr float kClimbWallX[2] = {-12.0f, 19.5f};
  static constexpr float kClimbWallHeight = 1.1f;
};

struct SkirmishStreetLayout {
  float leftEdge = SkirmishLayout::kLeftEdge;
  float rightEdge = SkirmishLayout::kRightEdge;
  std::vector<float> holeX{SkirmishLayout::kHoleX[0], SkirmishLayout::kHoleX[1]};
  float holeWidth = SkirmishLayout::kHoleWidth;
  float holeDepth = SkirmishLayout::kHoleDepth;
  float lowWallX = SkirmishLayout::kLowWallX;
  float lowWallHeight = SkirmishLayout::kLowWallHeight;
  float platformTop = SkirmishLayout::kPlatformTop;
  float platformWidth = 3.4f;
  float platformEvery = 11.0f;  // from 6 past the left edge to 4 short of the right
  std::vector<float> climbWallX{SkirmishLayout::kClimbWallX[0], SkirmishLayout::kClimbWallX[1]};
  float climbWallHeight = SkirmishLayout::kClimbWallHeight;
};

void BuildSkirmishStreet(engine::Scene& scene, const SkirmishStreetLayout& layout);
// The shipped street between other edges, without the climbing walls (the benchmark's
// wider crowd, set out all along it).
void BuildSkirmishStreet(engine::Scene& scene, float leftEdge = SkirmishLayout::kLeftEdge,
                         float rightEdge = SkirmishLayout::kRightEdge);

// Builds the street when it wakes, from its authored measures.
class SkirmishStreet : public engine::Component, public SkirmishStreetLayout {
 public:
  static void Describe(engine::Fields<SkirmishStreet>& f);
  void Awake() override { BuildSkirmishStreet(scene(), *this); }
};

// Instantiates a fighter template with its feet at x on the street, facing `facing`,
// with grip on its body colliders.
engine::GameObject* SpawnSkirmishFighter(engine::Scene& scene, const std::string& templatePath, float x, float facing);

// Puts a fighter on a side before its first frame: the side's layer and faction, which
// its brain, attacks, skills and colours read when they start. A boss joining the
// player's side fights as an elite: the player's fighter is that side's one boss.
void JoinSide(engine::GameObject& fighter, bool playerSide);

// A side of the street as a list of kinds. Placed after the scene's fighter spawners,
// it takes over those of a side the command line names (`--allies`, `--enemies`):
// their fighters go and the listed kinds stand in a row from where the first of them
// stood, `spacing` apart, away from the player. A side left unnamed keeps its spawners.
class SkirmishRoster : public engine::Component {
 public:
  float spacing = 2.2f;  // world units between neighbours; closer when a long row would leave the street

  static void Describe(engine::Fields<SkirmishRoster>& f);
  void Awake() override;

  // The row of `kinds` (template paths) on one side; returns the fighters spawned.
  std::vector<engine::GameObject*> Replace(bool playerSide, const std::vector<std::string>& kinds);
};

}  // namespace game
