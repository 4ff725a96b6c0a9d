#include "game/stage/Spawner_FromUnit.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/props/EffectPooler.h"
#include "game/stage/Level.h"
#include "game/stage/SectionBase.h"
#include "game/stage/StageGenerator.h"
#include "game/stage/UnitSide.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

void Spawner_FromUnit::Describe(engine::Fields<Spawner_FromUnit>& f) {
  f.Field("spawnInterval", &Spawner_FromUnit::spawnInterval).Range(0, 3600)
      .Field("unitToSpawnPrefabs", &Spawner_FromUnit::unitToSpawnPrefabs).Required()
      .Field("maxSpawnCount", &Spawner_FromUnit::maxSpawnCount).Range(0, 10000)
      .Field("maxLimitActiveSpawnnedUnit", &Spawner_FromUnit::maxLimitActiveSpawnnedUnit).Range(0, 1000)
      .Field("fxSpawn", &Spawner_FromUnit::fxSpawn)
      .Field("spawnOffset", &Spawner_FromUnit::spawnOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

void Spawner_FromUnit::Awake() {
  mainController = GetComponent<CharacterMainController>();
  unit_ = GetComponent<UnitBase>();
  currentSpawnInterval = spawnInterval;
}

void Spawner_FromUnit::Start() {
  stageGenerator = StageGenerator::instance;
  if (UnitBase* u = unit_.Get()) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { OnProducerDie(); });
}

int Spawner_FromUnit::Alive() {
  std::erase_if(spawnnedUnits, [](const engine::Ref<engine::GameObject>& r) {
    const engine::GameObject* g = r.Get();
    const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
    return !g || (u && !u->isAlive);
  });
  return static_cast<int>(spawnnedUnits.size());
}

void Spawner_FromUnit::Update() {
  const UnitBase* self = unit_.Get();
  if (self && !self->isAlive) return;
  // Nothing comes out before the fight starts, after it ends, during the walk to the
  // next section, or once the producer's section is cleared.
  if (!BattleState::IsReady() || BattleState::IsOver()) return;
  if (BattleState::IsInTransition()) return;
  if (const Level* level = Level::instance; level && level->isStageComplete) return;
  if (currentSpawnInterval > 0.0f) {
    currentSpawnInterval -= engine::Time::deltaTime();
    if (currentSpawnInterval > 0.0f) return;
  }
  currentSpawnInterval = spawnInterval;
  Produce();
}

engine::Transform* Spawner_FromUnit::UnitAnchor() const {
  // Its own section, not whichever one is current: a producer left behind in a section
  // being destroyed must not leave its units standing in the next.
  if (const auto* section = GetComponentInParent<SectionBase>(true); section && section->presetUnit)
    return section->presetUnit.Get();
  if (const Level* level = Level::instance)
    if (engine::GameObject* current = level->CurrentStageObject())
      if (const auto* section = current->GetComponent<SectionBase>(); section && section->presetUnit)
        return section->presetUnit.Get();
  return transform().parent();
}

engine::GameObject* Spawner_FromUnit::Produce() {
  if (!unitToSpawnPrefabs || spawnCount_ >= maxSpawnCount || Alive() >= maxLimitActiveSpawnnedUnit) return nullptr;
  const engine::Vec2 at = transform().position() + spawnOffset;
  engine::GameObject* g = engine::Instantiate(unitToSpawnPrefabs, scene(), at, UnitAnchor());
  if (!g) return nullptr;
  const Faction side = unit_ ? unit_->unitFaction : Faction::enemy;
  // The producer may stand on a props layer; its units take their side's fighter layer.
  if (side == Faction::enemy) AimAsEnemy(*g);
  else AimAsAlly(*g);
  if (CharacterCounter* counter = CharacterCounter::instance)
    if (engine::GameObject* player = counter->player.Get(); player && side == Faction::enemy)
      FaceToward(*g, player->transform().position().x);
  if (fxSpawn) {
    EffectPooler* pool = unit_ && unit_->fxPool ? unit_->fxPool.Get() : EffectPooler::instance;
    if (pool)
      if (engine::GameObject* fx = pool->Generate(fxSpawn->name(), at - engine::Vec2{0.0f, kFxDrop}))
        fx->transform().SetLocalScale({kFxScale, kFxScale});
  }
  spawnnedUnits.push_back(g);
  if (auto* u = g->GetComponent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject* dead, engine::Vec2) { OnUnitDie(dead); });
  ++spawnCount_;
  return g;
}

void Spawner_FromUnit::OnUnitDie(engine::GameObject* unit) {
  std::erase_if(spawnnedUnits, [unit](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == unit; });
}

void Spawner_FromUnit::OnProducerDie() {
  // One pass over a copy: each death takes its unit out of the live list while we walk.
  const std::vector<engine::Ref<engine::GameObject>> units = spawnnedUnits;
  for (const auto& r : units) {
    engine::GameObject* g = r.Get();
    UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
    if (!u || !u->isAlive) continue;
    u->currentHealth -= u->maxHealth;
    if (u->currentHealth <= 0.0f) u->Die({kDieForce, kDieForce});
  }
  spawnnedUnits.clear();
}

SIDEBRAWL_COMPONENT(Spawner_FromUnit);

}  // namespace game
