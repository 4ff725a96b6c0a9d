#include "game/destructibles/BarrelExplode.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/destructibles/Shadow_Item.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"

namespace game {

void BarrelExplode::Awake() {
  if (!unitBase) unitBase = GetComponent<UnitBase>();
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  if (engine::GameObject* f = fuse.Get()) f->SetActive(false);
}

void BarrelExplode::Start() {
  if (engine::Transform* v = visual.Get()) originalVisualPos = v->localPosition();
  if (UnitBase* unit = unitBase.Get())
    Listen(unit->OnTakeHit, [this](const Hit* h, engine::GameObject*) {
      if (h) OnHit(*h);
    });
  RegisterDestroyable(gameObject());
}

void BarrelExplode::Update() { shake.Tick(visual.Get(), originalVisualPos, engine::Time::unscaledDeltaTime()); }

void BarrelExplode::OnHit(const Hit& taken) {
  shake.Start(taken.amount);
  if (taken.staggerGive <= staggerResistance || isActive) return;
  isActive = true;
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetMass(1.0f);
    body->AddForce(taken.force, engine::ForceMode2D::Impulse);
  }
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  if (engine::GameObject* f = fuse.Get()) f->SetActive(true);
  StartCoroutine(Explosion());
}

engine::Routine BarrelExplode::Explosion() {
  co_await engine::WaitForSeconds(kFuseSeconds);
  EffectPooler* pool = PoolOf(unitBase.Get());
  const engine::Vec2 at = transform().position();
  HitBox* box = hitBoxExplosion.Get();
  const float radius = box ? box->radius : 0.0f;
  if (pool && fxFireExplosion)
    if (engine::GameObject* fire = pool->Generate(fxFireExplosion->name(), at))
      fire->transform().SetLocalScale({radius * 0.5f, radius * 0.5f});
  if (pool && fxBarrelBroke) pool->Generate(fxBarrelBroke->name(), at);
  UnRegisterDestroyable(gameObject());
  if (box) {
    const engine::Vec2 centre = box->Center();
    // Copied: a barrel caught in the blast may start its own query while this one runs.
    std::vector<engine::Ref<UnitBase>> caught;
    for (UnitBase* u : area::UnitsInCircle(scene(), centre, radius, explodeLayer))
      if (u != unitBase.Get()) caught.emplace_back(u);
    for (auto& ref : caught) {
      UnitBase* u = ref.Get();
      if (!u) continue;
      Hit h = hit;
      if (!h.hitSource) h.hitSource = &gameObject();
      const bool left = u->transform().position().x < centre.x;
      h.force = {left ? -std::fabs(hit.force.x) : std::fabs(hit.force.x), std::fabs(hit.force.y)};
      h.ApplyHitUnitBase(&u->gameObject());
    }
  }
  if (Shadow_Item* s = shadow.Get()) s->DestroyShadow();
  Destroy(&gameObject());
}

SIDEBRAWL_COMPONENT(BarrelExplode);

}  // namespace game
