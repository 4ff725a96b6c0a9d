#include "game/skills/Skill_SmashMonster.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitHooks.h"

namespace game {

void Skill_SmashMonster::Describe(engine::Fields<Skill_SmashMonster>& f) {
  AnimationSkill::Describe(f);
  f.Field("spawnPoint", &Skill_SmashMonster::spawnPoint)
      .Field("boxCastCekSpawner", &Skill_SmashMonster::boxCastCekSpawner).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("rockPrefabs", &Skill_SmashMonster::rockPrefabs)
      .Field("rockHit", &Skill_SmashMonster::rockHit);
}

void Skill_SmashMonster::Start() {
  AnimationSkill::Start();
  // Only the monster can bat its rocks: left behind they would stand in the street as
  // props to strike, and one already batted would still burst on a foe.
  if (UnitBase* u = Unit()) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { BreakRocks(); });
}

void Skill_SmashMonster::OnDestroy() {
  // Gone without a death (a pit, the section's end) ends them the same; a scene closing
  // takes them with it.
  if (!scene().isTearingDown()) BreakRocks();
  AnimationSkill::OnDestroy();
}

void Skill_SmashMonster::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_SmashMonster::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_SmashMonster::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_SmashMonster::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA, kKnock);
}

void Skill_SmashMonster::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_SmashMonster::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::forward);
}

void Skill_SmashMonster::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Slam") Slam();
  else if (a == "SpawnRock") SpawnRock();
}

void Skill_SmashMonster::Slam() {
  Stats* st = FighterStats();
  engine::Rigidbody2D* rb = Body();
  CharacterMainController* hub = mainControll.Get();
  CharacterMovement* mv = hub ? hub->move.Get() : nullptr;
  if (!st || !rb || !mv || st->onGround) return;
  rb->AddForce({0.0f, -mv->slamForce}, engine::ForceMode2D::Impulse);
}

void Skill_SmashMonster::BreakRocks() {
  // A rock already broken left an empty entry, dropped here without a second break.
  std::vector<engine::Ref<engine::GameObject>> rocks;
  rocks.swap(spawnnedRock);
  for (const auto& r : rocks)
    if (engine::GameObject* g = r.Get())
      if (LaunchableRock* rock = FindHook<LaunchableRock>(g)) rock->RockDestroy();
}

void Skill_SmashMonster::SpawnRock() {
  BreakRocks();  // the last set goes first
  if (!rockPrefabs) return;
  for (int i = 0; i < static_cast<int>(spawnPoint.size()); ++i) {
    const engine::Vec2 at = blocks::SpawnCheck(*this, spawnPoint, boxCastCekSpawner, i);
    engine::GameObject* g = engine::Instantiate(rockPrefabs, scene(), at);
    if (!g) continue;
    g->transform().SetRotation(0.0f);
    Hit hit = rockHit;
    if (!hit.hitSource) hit.hitSource = Fighter();
    if (LaunchableRock* rock = FindHook<LaunchableRock>(g)) rock->RockInitialize(hit);
    spawnnedRock.emplace_back(g);
  }
}

SIDEBRAWL_COMPONENT(Skill_SmashMonster);

}  // namespace game
