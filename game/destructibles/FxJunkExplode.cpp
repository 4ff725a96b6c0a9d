#include "game/destructibles/FxJunkExplode.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/props/EffectPooler.h"

namespace game {

void FxJunkExplode::OnEnable() {
  const bool first = defaultPos.empty();
  for (size_t i = 0; i < bodyParts.size(); ++i) {
    engine::Rigidbody2D* rb = bodyParts[i].Get();
    if (first) defaultPos.push_back(rb ? rb->transform().localPosition() : engine::Vec2{});
    else if (rb && i < defaultPos.size()) rb->transform().SetLocalPosition(defaultPos[i]);
  }
  if (explosion)
    if (EffectPooler* pool = EffectPooler::instance)
      if (engine::GameObject* fx = pool->Generate(explosion->name(), transform().position()))
        fx->transform().SetLocalScale(explosionScale);
  Destroy(&gameObject(), kLifeSeconds);
}

void FxJunkExplode::ExplodePhysics(engine::Vec2 force) {
  for (auto& ref : bodyParts)
    if (engine::Rigidbody2D* rb = ref.Get()) {
      rb->AddForce({force.x, force.y * 1.3f}, engine::ForceMode2D::Impulse);
      rb->AddTorque(-std::max(force.x * force.y, 500.0f), engine::ForceMode2D::Impulse);
    }
}

SIDEBRAWL_COMPONENT(FxJunkExplode);

}  // namespace game
