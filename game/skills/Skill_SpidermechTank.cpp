#include "game/skills/Skill_SpidermechTank.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_SpidermechTank::Describe(engine::Fields<Skill_SpidermechTank>& f) {
  AnimationSkill::Describe(f);
  f.Field("bulletPrefabs", &Skill_SpidermechTank::bulletPrefabs)
      .Field("hitBullet", &Skill_SpidermechTank::hitBullet)
      .Field("forceBackSelf", &Skill_SpidermechTank::forceBackSelf).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("prefabSpiderCrawler", &Skill_SpidermechTank::prefabSpiderCrawler)
      .Field("throwerPoint", &Skill_SpidermechTank::throwerPoint)
      .Field("fxSpawnSpiderCrawler", &Skill_SpidermechTank::fxSpawnSpiderCrawler)
      .Field("maxPoolCrawler", &Skill_SpidermechTank::maxPoolCrawler)
      .Range(0, 100)
      .Field("maxAliveCrawler", &Skill_SpidermechTank::maxAliveCrawler)
      .Range(0, 100);
}

void Skill_SpidermechTank::Start() {
  AnimationSkill::Start();
  const UnitBase* u = Unit();
  const bool enemySide = !u || u->unitFaction == Faction::enemy;
  layermask =
      enemySide ? engine::LayerMask::GetMask({"Player"}) : engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  if (UnitBase* unit = Unit()) Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) { WipeCrawlers(); });
}

void Skill_SpidermechTank::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
  ActionSkill("SkillInvulStart");
}

void Skill_SpidermechTank::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_SpidermechTank::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SpawnSpiderCrawler") SpawnSpiderCrawler();
}

void Skill_SpidermechTank::LaunchBullet() {
  EffectPooler* pool = EffectPooler::instance;
  if (!IsAlive() || !pool || !bulletPrefabs) return;
  const engine::Vec2 from = skillAPoint ? skillAPoint->transform().position() : FighterTransform()->position();
  engine::GameObject* g = pool->Generate(bulletPrefabs->name(), from);
  Bullet* shot = g ? g->GetComponent<Bullet>() : nullptr;
  if (!shot) return;
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  const UnitBase* u = Unit();
  shot->side = u ? u->unitFaction : Faction::enemy;
  Hit hit = hitBullet;
  if (!hit.hitSource) hit.hitSource = Fighter();
  // The template is authored facing right; a shot to the left pushes to the left.
  hit.intensity = std::fabs(hit.intensity) * facing;
  hit.force = {std::fabs(hit.force.x) * facing, hit.force.y};
  shot->hit = hit;
  shot->Launch(facing, {});
  if (engine::Rigidbody2D* rb = Body())
    rb->AddForce({-std::fabs(forceBackSelf.x) * facing, forceBackSelf.y}, engine::ForceMode2D::Impulse);
}

void Skill_SpidermechTank::SpawnSpiderCrawler() {
  if (!prefabSpiderCrawler) return;
  const engine::Vec2 at = throwerPoint ? throwerPoint->position() : FighterTransform()->position();
  if (CharacterMainController* hub = mainControll.Get(); hub && fxSpawnSpiderCrawler)
    hub->CallFx(fxSpawnSpiderCrawler->name(), at);
  engine::GameObject* g = engine::Instantiate(prefabSpiderCrawler, scene(), at);
  if (!g) return;
  g->transform().SetRotation(0.0f);
  spawnnedCrawler.emplace_back(g);
  engine::GameObject* me = Fighter();
  if (auto* unit = g->GetComponent<UnitBase>()) {
    engine::Ref<engine::GameObject> ref(g);
    Listen(unit->OnDie, [this, ref](engine::GameObject*, engine::Vec2) { CrawlerDied(ref.Get()); });
    if (const UnitBase* mine = Unit()) unit->unitFaction = mine->unitFaction;
  }
  if (auto* st = g->GetComponent<Stats>()) st->isNotCountAsEnemy = true;
  g->SetLayer(me->layer());
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  // Thrown backward, it lands facing the way the tank looks.
  const engine::Vec2 s = g->transform().localScale();
  g->transform().SetLocalScale({std::fabs(s.x) * facing, s.y});
  if (auto* rb = g->GetComponent<engine::Rigidbody2D>())
    rb->AddForce({kThrowImpulse.x * facing, kThrowImpulse.y}, engine::ForceMode2D::Impulse);
  ++currentPoolCrawler;
  CharacterSkill* sk = skill.Get();
  if (!sk) return;
  if (static_cast<int>(spawnnedCrawler.size()) >= maxAliveCrawler) sk->requirementSkillDReady = false;
  if (currentPoolCrawler > maxPoolCrawler) sk->isSkillDOn = false;
}

void Skill_SpidermechTank::CrawlerDied(engine::GameObject* crawler) {
  // Entries whose crawler is gone (destroyed without a death) go as well.
  std::erase_if(spawnnedCrawler, [crawler](const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* g = r.Get();
    return !g || g == crawler;
  });
  if (static_cast<int>(spawnnedCrawler.size()) < maxAliveCrawler)
    if (CharacterSkill* sk = skill.Get()) sk->requirementSkillDReady = true;
}

void Skill_SpidermechTank::WipeCrawlers() {
  while (!spawnnedCrawler.empty()) {
    engine::GameObject* g = spawnnedCrawler.front().Get();
    UnitBase* unit = g ? g->GetComponent<UnitBase>() : nullptr;
    if (unit && unit->isAlive) {
      unit->currentHealth -= kWipeDamage;
      if (unit->currentHealth <= 0.0f) unit->Die(kWipeForce);
    }
    // Its death handler took it off the list; one that did not die (or was gone) goes too.
    if (!spawnnedCrawler.empty() && spawnnedCrawler.front().Get() == g) spawnnedCrawler.erase(spawnnedCrawler.begin());
  }
}

SIDEBRAWL_COMPONENT(Skill_SpidermechTank);

}  // namespace game
