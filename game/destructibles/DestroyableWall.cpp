#include "game/destructibles/DestroyableWall.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/Character_Audio.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/destructibles/FxWallExplode.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"

namespace game {

int DestroyableWall::CrackStage(float f) {
  if (f > 0.75f) return 0;
  if (f > 0.5f) return 1;
  if (f > 0.25f) return 2;
  return 3;
}

bool DestroyableWall::IsSmasher(std::string_view name) {
  return name == "Smash Monster" || name == "Smash Monster Mutant" || name == "Smash Demon";
}

void DestroyableWall::Awake() {
  if (!unitBase) unitBase = GetComponent<UnitBase>();
  if (!charAudio) charAudio = GetComponent<Character_Audio>();
}

void DestroyableWall::Start() {
  if (engine::Transform* v = visual.Get()) originalVisualPos = v->localPosition();
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  Listen(unit->OnTakeHit, [this](const Hit* hit, engine::GameObject*) {
    if (hit) OnHit(*hit);
  });
  Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2 force) { OnDeath(force); });
  RegisterDestroyable(gameObject());
}

void DestroyableWall::Update() { shake.Tick(visual.Get(), originalVisualPos, engine::Time::unscaledDeltaTime()); }

void DestroyableWall::OnHit(const Hit& hit) {
  UnitBase* unit = unitBase.Get();
  engine::GameObject* source = hit.hitSource.Get();
  const UnitBase* attacker = source ? source->GetComponent<UnitBase>() : nullptr;
  if (!unit || !attacker) return;
  // The blow that broke it has already brought it down; giving a mob's half back now
  // would leave a dead wall with health.
  if (!unit->isAlive) return;
  if (attacker->type == UnitType::mob) {
    unit->ReceiveInstantHP(hit.amount * 0.5f);
  } else if (attacker->type == UnitType::bos) {
    unit->ReceiveInstantDamage(hit.amount, hit.force);
    if (attacker->unitData && IsSmasher(attacker->unitData->unitName))
      unit->ReceiveInstantDamage(hit.amount * 2.0f, hit.force);
  }
  crackStage_ = CrackStage(unit->maxHealth > 0.0f ? unit->currentHealth / unit->maxHealth : 0.0f);
  if (engine::SpriteRenderer* sr = wallSprite.Get())
    if (crackStage_ < static_cast<int>(wallCrackSprite.size())) sr->sprite = wallCrackSprite[crackStage_];
  shake.Start(hit.amount);
  engine::Vec2 at;
  engine::Color color;
  if (!FighterHitMark(source, transform().position(), at, color)) {
    at = transform().position();
    color = engine::Color::Yellow();
  }
  ShowDamageNumber(PoolOf(unit), at, hit.amount, color);
}

void DestroyableWall::OnDeath(engine::Vec2 force) {
  UnitBase* unit = unitBase.Get();
  UnRegisterDestroyable(gameObject());
  if (HitBox* box = hitBoxWallDestroy.Get()) {
    // Copied: a wall above that falls runs this same query for the walls above it.
    const std::vector<UnitBase*> found = area::UnitsIn(*box, wallDestroyAffected);
    std::vector<engine::Ref<UnitBase>> above;
    const float myY = transform().position().y;
    for (UnitBase* other : found) {
      if (other == unit || !other->unitData || !unit || !unit->unitData) continue;
      if (other->unitData->unitName != unit->unitData->unitName) continue;
      if (other->transform().position().y > myY) above.emplace_back(other);
    }
    for (auto& ref : above)
      if (UnitBase* other = ref.Get()) other->ReceiveInstantDamage(999999.0f, force);
  }
  if (prefabWallDestroyFx)
    if (EffectPooler* pool = PoolOf(unit))
      if (engine::GameObject* fx = pool->Generate(prefabWallDestroyFx->name(), transform().position()))
        if (auto* parts = fx->GetComponent<FxWallExplode>()) parts->SetExplodePhysics(force);
  if (Character_Audio* audio = charAudio.Get()) audio->PlayInstantiate("Destroy");
  Destroy(&gameObject());
}

SIDEBRAWL_COMPONENT(DestroyableWall);

}  // namespace game
