#include "game/stage/SectionSpawner.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/campaign/SpawnDraw.h"
#include "game/campaign/SpawnerCard.h"
#include "game/stage/EnemySpawner.h"
#include "game/stage/Level.h"
#include "game/stage/UnitSide.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

std::string NameOf(const engine::GameObject& g) {
  const UnitBase* u = g.GetComponent<UnitBase>();
  return u && u->unitData ? u->unitData->unitName : std::string();
}

bool BattleRunning() {
  return BattleState::IsReady() && !BattleState::IsOver() && !BattleState::IsInTransition();
}

}  // namespace

void SectionSpawner::Describe(engine::Fields<SectionSpawner>& f) {
  f.Field("spawnerCard", &SectionSpawner::spawnerCard).Field("spawnedUnitsCont", &SectionSpawner::spawnedUnitsCont);
}

void SectionSpawner::SetCard(SpawnerCard* card) {
  spawnerCard = card;
  if (!card) return;
  maxSpawnPool = card->maxSpawnPool;
  spawnInterval = card->spawnInterval;
  unlimitedSpawn = card->unlimitedSpawn;
}

SpawnerRecord* SectionSpawner::MutableRecord() {
  if (sectionIndex < 0 || sectionIndex >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(sectionIndex)];
}

const SpawnerRecord* SectionSpawner::Record() const {
  if (sectionIndex < 0 || sectionIndex >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(sectionIndex)];
}

void SectionSpawner::Start() {
  if (!spawnerCard) return;
  GetSpawnQueue();
  Spawn();
}

void SectionSpawner::GetSpawnQueue() {
  if (!spawnerCard) return;
  std::vector<const engine::Template*> drawn = FillQueue(*spawnerCard);
  if (SpawnerRecord* r = MutableRecord()) r->queued += static_cast<int>(drawn.size());
  spawnQueue.insert(spawnQueue.end(), drawn.begin(), drawn.end());
}

void SectionSpawner::Update() {
  if (!spawnerCard || !isCooldown) return;
  if (const Level* level = Level::instance; level && level->isStageComplete) return;
  if (currentSpawnInterval > 0.0f) {
    currentSpawnInterval -= engine::Time::deltaTime();
    return;
  }
  currentSpawnInterval = 0.0f;
  Spawn();
}

int SectionSpawner::AliveCount() {
  // A unit can leave without dying (pushed out of the map, its section destroyed): its
  // link reads empty, and it must not hold a place in the pool for ever.
  std::erase_if(spawnedunits, [](const engine::Ref<engine::GameObject>& r) {
    const engine::GameObject* g = r.Get();
    const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
    return !g || (u && !u->isAlive);
  });
  return static_cast<int>(spawnedunits.size());
}

bool SectionSpawner::CanSpawn(EnemySpawner*& door) {
  door = nullptr;
  std::erase_if(doorSpawner, [](const engine::Ref<EnemySpawner>& d) { return !d; });
  if (doorSpawner.empty()) return false;
  EnemySpawner* pick = doorSpawner[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(doorSpawner.size())))].Get();
  // With one door the player cannot be kept away from it, so it is used regardless.
  if (doorSpawner.size() >= 2 && !pick->readySpawn) return false;
  if (!BattleRunning()) return false;
  if (AliveCount() >= maxSpawnPool) return false;
  if (spawnQueue.empty()) {
    if (!unlimitedSpawn) return false;
    GetSpawnQueue();
    if (spawnQueue.empty()) return false;  // a budget of 0: nothing to refill with
  }
  door = pick;
  return true;
}

bool SectionSpawner::ApplyNameLimit() {
  const std::string name = UnitNameOf(spawnQueue.front());
  if (name.empty()) return true;
  int alive = 0;
  for (const auto& r : spawnedunits)
    if (const engine::GameObject* g = r.Get(); g && NameOf(*g) == name) ++alive;
  if (alive < NameLimit(*spawnerCard, name)) return true;
  for (int i = 0; i < kMaxReplacementDraws; ++i) {
    const UnitCard* c = DrawCard(*spawnerCard);
    if (!c) break;
    if (UnitNameOf(c->unitPrefab) != name) {
      spawnQueue.front() = c->unitPrefab;
      return true;
    }
  }
  // Every card spawns that name: the queued unit waits until one of its kind is gone.
  return false;
}

bool SectionSpawner::Spawn() {
  isCooldown = true;
  currentSpawnInterval = spawnInterval;
  EnemySpawner* door = nullptr;
  const bool allowed = CanSpawn(door) && ApplyNameLimit();
  if (!allowed) {
    for (const auto& d : doorSpawner)
      if (EnemySpawner* e = d.Get()) {
        e->SetOpen(false);
        e->CloseSound();
      }
    return false;
  }
  door->SetOpen(true);
  door->OpenSound();
  engine::GameObject* parent = spawnedUnitsCont ? spawnedUnitsCont.Get() : &gameObject();
  engine::GameObject* unit = nullptr;
  const engine::Template* front = spawnQueue.front();
  spawnQueue.erase(spawnQueue.begin());
  door->Spawn(front, unit, &parent->transform());
  if (!unit) return false;
  AimAsEnemy(*unit);
  if (CharacterCounter* counter = CharacterCounter::instance)
    if (engine::GameObject* player = counter->player.Get()) FaceToward(*unit, player->transform().position().x);
  spawnedunits.push_back(unit);
  if (auto* u = unit->GetComponent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject* g, engine::Vec2) { OnSpawnedDie(g); });
  if (SpawnerRecord* r = MutableRecord()) {
    ++r->spawned;
    r->mostAlive = std::max(r->mostAlive, static_cast<int>(spawnedunits.size()));
  }
  return true;
}

void SectionSpawner::OnSpawnedDie(engine::GameObject* unit) {
  std::erase_if(spawnedunits, [unit](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == unit; });
}

SIDEBRAWL_COMPONENT(SectionSpawner);

}  // namespace game
