#pragma once
// Senses every frame what the fighter stands on (ground, a one-way platform, a slope,
// another unit) and whether it touches a wall, with box overlaps on authored layer
// masks. Shows the drop shadow on ground and the jet boosters in the air.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class CharacterMainController;

enum class StepOnSumthing { none = 0, ground = 1, unit = 2 };

class GroundChecker : public engine::Component {
 public:
  StepOnSumthing standOn = StepOnSumthing::none;
  bool isPlatform = false;
  bool isSlop = false;
  engine::Ref<engine::GameObject> shadow;
  std::vector<engine::Ref<engine::GameObject>> booster;
  engine::LayerMask layerGroundDetect;
  engine::LayerMask unitLayers;
  bool isOnWall = false;
  engine::Ref<CharacterMainController> mainControl;
  engine::Vec2 groundDetectorSize{0.8f, 0.2f};  // world units
  engine::Vec2 groundDetectorOffset{0.0f, 0.0f};
  engine::Vec2 onWallSizeDetector{1.2f, 1.0f};
  engine::LayerMask onWallLayerMask;

  static void Describe(engine::Fields<GroundChecker>& f);

  void Awake() override;
  void Start() override;

  bool GroundDetector();
  bool OnWallDetector();
  // Which side the touched wall is on: -1 left, +1 right, 0 none or both.
  float WallSide();
  void Booster(bool isActive);
  static bool IsInLayerMask(const engine::GameObject& obj, engine::LayerMask mask);
  // Zeroes the probe offset for 0.05 s, then restores it.
  engine::Routine GetBackGroundDetector();

 private:
  bool Grounded(bool grounded);
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::StepOnSumthing, "none", "ground", "unit");
