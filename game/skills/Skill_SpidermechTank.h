#pragma once
// The spider-mech tank's skills. A: from a hover, semi-invulnerable, a cannon shot
// ("LaunchBullet") that kicks the tank back. D: from a hover, it throws a spider crawler
// of its side up and behind it ("SpawnSpiderCrawler"): no more while `maxAliveCrawler`
// of them live, and none at all once it has thrown more than `maxPoolCrawler`. Its
// crawlers die with it.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/AnimationSkill.h"
#include "game/units/Hit.h"

namespace game {

class Skill_SpidermechTank : public AnimationSkill {
 public:
  static constexpr engine::Vec2 kThrowImpulse{-10.0f, 15.0f};  // N*s, x times facing: backward
  static constexpr float kWipeDamage = 999999.0f;
  static constexpr engine::Vec2 kWipeForce{0.0f, 15.0f};

  const engine::Template* bulletPrefabs = nullptr;
  Hit hitBullet;
  engine::LayerMask layermask;  // set before the first frame, not read
  engine::Vec2 forceBackSelf{6.0f, 2.0f};  // N*s recoil, x away from the facing
  const engine::Template* prefabSpiderCrawler = nullptr;
  engine::Ref<engine::Transform> throwerPoint;
  const engine::Template* fxSpawnSpiderCrawler = nullptr;
  int maxPoolCrawler = 3;
  int currentPoolCrawler = 0;
  int maxAliveCrawler = 2;
  std::vector<engine::Ref<engine::GameObject>> spawnnedCrawler;

  static void Describe(engine::Fields<Skill_SpidermechTank>& f);
  void Start() override;
  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void LaunchBullet() override;

  void SpawnSpiderCrawler();
  void CrawlerDied(engine::GameObject* crawler);
  // The tank's death: every crawler still alive dies too.
  void WipeCrawlers();
};

}  // namespace game
