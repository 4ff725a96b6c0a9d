#pragma once
// The smash monster's skills. A: a hovering blow whose last strike knocks down for twice
// the damage, driven by a charge. D: a hovering shockwave that throws foes up and away.
// U: a world-stopping blow. Its slam ("Slam") drives it down onto the ground from a jump,
// and "SpawnRock" raises a boulder at each of its spawn points, breaking the ones it
// raised the time before; its brain bats them at foes (SkillChecker_RockLaunch). Its
// boulders answer to it alone: when it dies or leaves the scene they crumble.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Hit.h"

namespace game {

class Skill_SmashMonster : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kDash{7000.0f, true, true, 20.0f};
  static constexpr blocks::KnockHit kKnock{{2.0f, 2.0f}, 2.0f};

  engine::Ref<engine::GameObject> ai;  // authored, not read
  std::vector<engine::Ref<engine::Transform>> spawnPoint;
  std::vector<engine::Vec2> boxCastCekSpawner;
  const engine::Template* rockPrefabs = nullptr;
  std::vector<engine::Ref<engine::GameObject>> spawnnedRock;
  Hit rockHit;  // handed to every rock; its source, the monster, gives the rock its side

  static void Describe(engine::Fields<Skill_SmashMonster>& f);
  void Start() override;
  void OnDestroy() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;
  void SkillMove() override { kDash.Move(*this); }
  void ActionSkill(std::string_view actionName) override;

  void Slam();
  void SpawnRock();
  // Every rock of the last set still standing (or in flight) crumbles without a blast.
  void BreakRocks();
};

}  // namespace game
