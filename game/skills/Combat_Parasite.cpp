#include "game/skills/Combat_Parasite.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/units/Facing.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265f;
}

void Combat_Parasite::Describe(engine::Fields<Combat_Parasite>& f) {
  f.Field("parentMainControll", &Combat_Parasite::parentMainControll)
      .Field("bulletPrefab", &Combat_Parasite::bulletPrefab)
      .Field("bulletSpawnPoint", &Combat_Parasite::bulletSpawnPoint)
      .Field("bulletDirection", &Combat_Parasite::bulletDirection)
      .Field("bulletHit", &Combat_Parasite::bulletHit);
}

void Combat_Parasite::Awake() {
  if (!parentMainControll) parentMainControll = GetComponentInParent<CharacterMainController>(true);
}

void Combat_Parasite::Start() { fxPool = EffectPooler::instance; }

void Combat_Parasite::Trigger() {
  if (!BattleState::IsReady() || isAttacking) return;
  const CharacterMainController* host = parentMainControll.Get();
  const UnitBase* unit = host ? host->unitBase.Get() : nullptr;
  if (!unit || !unit->isAlive || unit->isStatusStun || unit->isKnockdown) return;
  isAttacking = true;
  OnAttack();
}

void Combat_Parasite::LaunchBullet() {
  EffectPooler* pool = fxPool ? fxPool : EffectPooler::instance;
  CharacterMainController* host = parentMainControll.Get();
  if (!pool || !bulletPrefab || !host) return;
  const engine::Vec2 from = bulletSpawnPoint ? bulletSpawnPoint->position() : transform().position();
  engine::GameObject* g = pool->Generate(bulletPrefab->name(), from);
  Bullet* bullet = g ? g->GetComponent<Bullet>() : nullptr;
  if (!bullet) return;
  const UnitBase* unit = host->unitBase.Get();
  const float facing = FacingOf(*host);
  bullet->side = unit ? unit->unitFaction : Faction::enemy;
  Hit hit = bulletHit;
  hit.direction = facing;
  hit.intensity = std::fabs(hit.intensity) * facing;
  hit.force = {std::fabs(hit.force.x) * facing, hit.force.y};
  if (!hit.hitSource) hit.hitSource = &host->gameObject();
  bullet->hit = hit;
  engine::Vec2 dir = bulletDirection ? bulletDirection->position() - from : engine::Vec2{facing, 0.0f};
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 0.0f ? dir * (1.0f / len) : engine::Vec2{facing, 0.0f};
  g->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
  bullet->Launch(facing, g->transform().right());
}

SIDEBRAWL_COMPONENT(Combat_Parasite);

}  // namespace game
