#pragma once
// The street of the development scene "Skirmish" (content/scenes/Skirmish.json): ground
// with holes whose shallow floors a fighter can jump out of, one-way platforms, a low
// wall and tall end walls. The scene file places the fighters; the battle benchmark
// builds the same street, as wide as its crowd needs.
//   sidebrawl --headless --scene Skirmish --autoplay --seed 1 --seconds 60 --report r.json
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
};

void BuildSkirmishStreet(engine::Scene& scene, const SkirmishStreetLayout& layout);
// The shipped street between other edges (the benchmark's wider crowd).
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

}  // namespace game
