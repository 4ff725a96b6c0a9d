#include "game/stage/ProducerWreck.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/props/EffectPooler.h"
#include "game/units/UnitBase.h"

namespace game {

void ProducerWreck::Describe(engine::Fields<ProducerWreck>& f) {
  f.Field("removeDelay", &ProducerWreck::removeDelay).Range(0, 60)
      .Field("burstFx", &ProducerWreck::burstFx)
      .Field("bursts", &ProducerWreck::bursts).Range(0, 20)
      .Field("bodyHeight", &ProducerWreck::bodyHeight).Range(0, 50);
}

void ProducerWreck::Start() {
  if (DestroyableObjectCounter* counter = DestroyableObjectCounter::instance) {
    counter->RegisterItem(&gameObject());
    registered_ = true;
  }
  if (auto* unit = GetComponent<UnitBase>()) Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) { Burst(); });
}

void ProducerWreck::OnDestroy() {
  // Removed with its section before it fell: it leaves the registry without counting twice.
  if (registered_)
    if (DestroyableObjectCounter* counter = DestroyableObjectCounter::instance) counter->UnRegisterItem(&gameObject());
}

void ProducerWreck::Burst() {
  if (registered_)
    if (DestroyableObjectCounter* counter = DestroyableObjectCounter::instance) counter->UnRegisterItem(&gameObject());
  registered_ = false;
  if (EffectPooler* pool = EffectPooler::instance)
    for (int i = 0; i < bursts; ++i) {
      const float t = bursts > 1 ? static_cast<float>(i) / static_cast<float>(bursts - 1) : 0.5f;
      pool->Generate(burstFx, transform().position() + engine::Vec2{(i % 2 ? 0.5f : -0.5f), t * bodyHeight});
    }
  for (auto* c : GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(false);
  for (auto* s : GetComponentsInChildren<engine::SpriteRenderer>(true))
    s->color = {s->color.r * kWreckShade, s->color.g * kWreckShade, s->color.b * kWreckShade, s->color.a};
  Destroy(&gameObject(), removeDelay);
}

SIDEBRAWL_COMPONENT(ProducerWreck);

}  // namespace game
