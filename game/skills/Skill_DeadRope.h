#pragma once
// The rope swinger. A: from a hover, a forward lash (knock hits throw five times as far)
// with a lunge ("Force Skill A") and a dash. D: from a hover, a forward blow and an
// escape jump. Its clips also call GetForce (swing impulses) and PullEnemies: the rope
// drags the first target of its basic attacks toward it, or, with no fighter to drag,
// pulls the swinger itself to a wall ahead. U: a blow in front, then a storm of falling
// debris over the stage.
#include <optional>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "game/skills/LightningStormSkill.h"
#include "game/skills/SkillBlocks.h"
#include "game/skills/Sniper_LaserStrechToPlayer.h"

namespace game {

class Skill_DeadRope : public LightningStormSkill, public AimPointSource {
 public:
  static constexpr blocks::DashStep kDash{.force = 3000.0f, .perFrameTime = true, .byFacingFlag = true};
  static constexpr float kPullFactor = 2.5f;   // impulse per metre to the dragged fighter
  static constexpr float kPullLift = 10.0f;    // upward part of a drag made in the air
  static constexpr float kWallPullFactor = 5.0f;
  static constexpr float kRopeShown = 0.25f;   // seconds the rope stays drawn after a pull

  engine::Vec2 forceMoveSkillA{8.0f, 2.0f};
  engine::LayerMask layerToPull;
  float rayPullLenght = 9.0f;

  static void Describe(engine::Fields<Skill_DeadRope>& f);
  void Awake() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;
  void SkillMove() override;
  void ActionSkill(std::string_view actionName) override;

  void GetForce(std::string_view forceIndexName);
  void PullEnemies(std::string_view forceIndexName);
  std::optional<engine::Vec2> LaserAimPoint() const override;

 private:
  void PullToWall();
  void Impulse(engine::Vec2 impulse);
  void ShowRope(engine::Vec2 to);
  engine::Vec2 ropeEnd_{};
  float ropeLeft_ = 0.0f;
};

}  // namespace game
