#pragma once
// The wall spider's two modes. On the ground it falls under gravity, chases with the
// ground crawl and makes no basic attacks. Once SkillChecker_AttachToWall walks it into a
// wall it clings there (no gravity, no chase, a wander up and down, its path and skill
// checkers off) and shoots from the wall; after `maxAtkCount` attacks it disengages for a
// wander before it looks again. A hit on the wall drops it: it is pushed once off the
// wall and takes up the ground mode when it lands.
//
// On the wall the spider faces away from the wall, its look (`look`) turned so that its
// legs hold the wall; its ground probe and shadow sit on the wall side.
//
// Hook-up: on the fighter's root after CharacterMainController and AI_Basic; the brain's
// sight, chase and combat areas, the shadow, both chase overrides, the checkers to switch
// off and the look are authored paths.
#include <array>
#include <optional>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ai/AI_Basic.h"

namespace engine {
class Animator;
}

namespace game {

class AI_State;
class CharacterMainController;
class HitBox;
class ProblemChecker;
class SkillChecker;
class SkillChecker_GoToWall;

class SpiderCrawler_Mode : public engine::Component {
 public:
  static constexpr float kFallPush = 10.0f;     // N*s, away from the wall
  static constexpr float kWallLookTurn = -90.0f;  // degrees: legs to the wall
  // Seconds on the wall with a foe in sight but no shot before it lets go and fights on
  // the ground (its foe went past or round the wall).
  static constexpr float kWallPatience = 7.0f;

  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<engine::Animator> anim;
  std::array<engine::AnimatorController*, 2> animMode{};  // 0 ground, 1 wall
  std::vector<engine::Ref<ProblemChecker>> unWantedProblemChecker;
  std::vector<engine::Ref<SkillChecker>> unWantedSkillChecker;
  std::array<engine::Ref<AI_State>, 2> chaseOverride;  // 0 ground chase, 1 wall chase
  int maxAtkCount = 3;
  int currentAtkCount = 0;
  engine::Ref<HitBox> sight;
  engine::Ref<HitBox> chase;
  engine::Ref<HitBox> combat;
  bool OnWallMode = false;
  bool isFalling = false;
  engine::Ref<engine::GameObject> shadow;
  engine::Ref<engine::Transform> look;  // the drawn rig, turned while on the wall
  // Where the turned rig sits while on the wall (local; x toward the wall is negative, as
  // the spider faces away from it): its legs on the wall's face, its body off the floor.
  engine::Vec2 wallLookOffset{-0.4f, 0.45f};
  DetectionSizes defaultDetection;  // sight, chase and combat as authored, taken at Start
  engine::Vec2 onWallGroundDetectionSize{1.0f, 1.0f};
  engine::Vec2 onWallGroundDetectionOffset{-0.74f, -0.3f};  // x toward the wall (times facing)
  engine::LayerMask onWallLayerGroundDetection;
  engine::Vec2 defaultGroundDetectionSize{};
  engine::Vec2 defaultGroundDetectionOffset{};
  engine::LayerMask defaultLayerGroundDetection;
  bool flagForce = false;

  static void Describe(engine::Fields<SpiderCrawler_Mode>& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Clings to the wall it touches (SkillChecker_AttachToWall calls it).
  void OnWallTrigger();
  // Lets go of the wall and falls (a hit while on the wall).
  void FallTrigger();
  // true: the spider disengages (no sight, chase or combat area, no target); false: the
  // remembered areas come back.
  void ShrinkDetection(bool shrink);
  // The wall's side as it clung: +1 right, -1 left.
  float wallSide() const { return wallSide_; }

 private:
  void SwitchGroundDetection(bool onWall);
  void SetCheckers(bool active);
  void SetChaseOverride(int index);
  void SetAnimMode(int index);
  void ResetFall();

  float wallSide_ = 1.0f;
  bool remembered_ = false;
  float waitedOnWall_ = 0.0f;
  engine::Ref<SkillChecker_GoToWall> goToWall_;
  std::optional<engine::Vec2> lookRest_;  // the rig's own place, kept at the first cling
};

}  // namespace game
