#include "game/skills/LightningStormSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/character/CharacterSkill.h"
#include "game/battle/ScreenEffects.h"
#include "game/props/EffectPooler.h"
#include "game/skills/ThunderStrike.h"
#include "game/units/UnitBase.h"

namespace game {

void LightningStormSkill::ThunderStrikeActive(bool on) {
  isThunderStrikeActive = on;
  if (ScreenEffects* hud = ScreenEffects::current) hud->ActivatedEffect("Chasm", on, this);
  CharacterSkill* s = skill.Get();
  if (on) {
    if (s) s->energyChargeDisable = true;
    thunderStrikeTimeLeft = thunderStrikeDuration;
    thunderStrikeSpawnTime = thunderStrikeSpawnRate;
    strikesSpawned = 0;
  } else if (s) {
    s->energyChargeDisable = false;
  }
}

void LightningStormSkill::ChargeOffForUltimate() {
  if (CharacterSkill* s = skill.Get()) s->energyChargeDisable = true;
}

void LightningStormSkill::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "ThunderStrikeActivated") ThunderStrikeActive(true);
}

void LightningStormSkill::Update() {
  AnimationSkill::Update();
  const float dt = IsGamePaused() ? 0.0f : engine::Time::deltaTime();
  // A dead caster's storm ends with it.
  if (isThunderStrikeActive && thunderStrikeTimeLeft > 0.0f && IsAlive()) {
    thunderStrikeTimeLeft -= dt;
    if (thunderStrikeSpawnTime > 0.0f) {
      thunderStrikeSpawnTime -= dt;
    } else {
      thunderStrikeSpawnTime = thunderStrikeSpawnRate;
      SpawnStrike();
    }
    return;
  }
  if (thunderStrikeTimeLeft < 0.0f || isThunderStrikeActive) thunderStrikeTimeLeft = 0.0f;
  // The idle stop runs every frame: charging on, and this caster's overlay hold let go.
  ThunderStrikeActive(false);
}

void LightningStormSkill::OnDestroy() {
  if (ScreenEffects* hud = ScreenEffects::current) hud->ActivatedEffect("Chasm", false, this);
  AnimationSkill::OnDestroy();
}

engine::Vec2 LightningStormSkill::FindStrikeSpot() const {
  const engine::LayerMask ground = engine::LayerMask::GetMask({"Ground", "Platform"});
  if (thunderSpawnPosition.empty()) return {};
  for (int i = 0; i < kSpotTries; ++i) {
    const auto& from = thunderSpawnPosition[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(thunderSpawnPosition.size())))];
    if (!from) continue;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(scene(), from->position(), {0.0f, -1.0f}, kSpotRay, ground);
    if (hit.collider) return hit.point;
  }
  return {};
}

engine::GameObject* LightningStormSkill::SpawnStrike() {
  EffectPooler* pool = EffectPooler::instance;
  if (!pool || !prefabLightningStrike) return nullptr;
  engine::GameObject* g = pool->Generate(prefabLightningStrike->name(), FindStrikeSpot());
  if (!g) return nullptr;
  ++strikesSpawned;
  UnitBase* u = Unit();
  const Faction side = u ? u->unitFaction : Faction::enemy;
  // The debris kind derives from the thunder kind, so one lookup arms either.
  if (auto* strike = g->GetComponentInChildren<ThunderStrike>()) strike->InitializeThunderStrike(side, ThunderStrikeHit);
  return g;
}

}  // namespace game
