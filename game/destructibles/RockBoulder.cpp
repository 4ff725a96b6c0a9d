#include "game/destructibles/RockBoulder.h"

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/Character_Audio.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/destructibles/PropFeedback.h"
#include "game/destructibles/Shadow_Item.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"

namespace game {

void RockBoulder::Awake() {
  if (!unitBase) unitBase = GetComponent<UnitBase>();
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
  if (!charAudio) charAudio = GetComponent<Character_Audio>();
}

void RockBoulder::Start() {
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  // Nobody can hurt it before its creator has made it ready.
  unit->isAlive = false;
  Listen(unit->OnTakeHit, [this](const Hit* h, engine::GameObject*) {
    if (h) OnHit(*h);
  });
  Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) { RockDestroy(); });
}

void RockBoulder::RockInitialize(const Hit& hitValue) {
  creatorSource = hitValue.hitSource;
  hit = hitValue;
  UnitBase* unit = unitBase.Get();
  const UnitBase* creator = creatorSource ? creatorSource->GetComponent<UnitBase>() : nullptr;
  if (unit && creator) unit->unitFaction = creator->unitFaction;
  const Faction side = unit ? unit->unitFaction : Faction::enemy;
  explosionLayer = engine::LayerMask::GetMask({side == Faction::enemy ? "Player" : "Enemy"});
  Invoke("BecomeAlive", kInertSeconds, [this] {
    if (UnitBase* u = unitBase.Get()) u->isAlive = true;
  });
}

void RockBoulder::OnHit(const Hit& taken) {
  UnitBase* unit = unitBase.Get();
  ShowDamageNumber(PoolOf(unit), transform().position(), taken.amount, taken.color);
  if (isActive || !taken.hitSource || taken.hitSource != creatorSource) return;
  hit.hitSource = taken.hitSource;
  isActive = true;
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetMass(1.0f);
    body->AddForce({taken.force.x * 2.0f, taken.force.y}, engine::ForceMode2D::Impulse);
  }
}

void RockBoulder::Update() {
  if (!isActive || gone_) return;
  const HitBox* trigger = areaTrigger.Get();
  const bool touching =
      trigger && area::CountColliders(scene(), trigger->Center(), trigger->radius, explosionLayer) > 0;
  const engine::Rigidbody2D* body = rb.Get();
  const engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
  const bool resting = std::fabs(v.x) < kRestSpeed && std::fabs(v.y) < kRestSpeed;
  if (touching || resting) Explode();
}

void RockBoulder::ShowExplosion() {
  if (Shadow_Item* s = shadow.Get()) s->DestroyShadow();
  if (prefabFxExplosion)
    if (EffectPooler* pool = EffectPooler::instance) pool->Generate(prefabFxExplosion->name(), transform().position());
}

void RockBoulder::Explode() {
  if (gone_) return;
  gone_ = true;
  ShowExplosion();
  const engine::Vec2 at = transform().position();
  if (const HitBox* box = areaExplosion.Get()) {
    std::vector<engine::Ref<UnitBase>> caught;
    for (UnitBase* u : area::UnitsInCircle(scene(), box->Center(), box->radius, explosionLayer)) caught.emplace_back(u);
    for (auto& ref : caught) {
      UnitBase* u = ref.Get();
      if (!u || u == unitBase.Get()) continue;
      const engine::Vec2 p = u->transform().position();
      Hit h = hit;
      h.force = {p.x < at.x ? -std::fabs(hit.force.x) : std::fabs(hit.force.x),
                 p.y < at.y ? -std::fabs(hit.force.y) : std::fabs(hit.force.y)};
      h.ApplyHitUnitBase(&u->gameObject());
    }
  }
  Destroy(&gameObject());
}

void RockBoulder::RockDestroy() {
  if (gone_) return;
  gone_ = true;
  ShowExplosion();
  Destroy(&gameObject());
}

SIDEBRAWL_COMPONENT(RockBoulder);

}  // namespace game
