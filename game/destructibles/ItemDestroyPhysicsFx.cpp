#include "game/destructibles/ItemDestroyPhysicsFx.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ItemDestroyPhysicsFx::Awake() {
  for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteR.emplace_back(sr);
  for (auto& ref : rbs)
    if (engine::Rigidbody2D* rb = ref.Get())
      rb->AddForce({engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f)},
                   engine::ForceMode2D::Impulse);
}

void ItemDestroyPhysicsFx::Explode(engine::Vec2 force) {
  isExplode = true;
  for (auto& ref : rbs)
    if (engine::Rigidbody2D* rb = ref.Get()) rb->AddForce(force, engine::ForceMode2D::Impulse);
  StartCoroutine(FadeOut());
}

engine::Routine ItemDestroyPhysicsFx::FadeOut() {
  co_await engine::WaitForSeconds(1.0f);
  for (currentTimeToFade = 0.0f; currentTimeToFade < timeToFade; currentTimeToFade += engine::Time::deltaTime()) {
    const float alpha = 1.0f - currentTimeToFade / timeToFade;
    for (auto& ref : spriteR)
      if (engine::SpriteRenderer* sr = ref.Get()) sr->color = engine::Color::White().WithAlpha(alpha);
    co_await engine::NextFrame{};
  }
  for (auto& ref : spriteR)
    if (engine::SpriteRenderer* sr = ref.Get()) sr->color = engine::Color::White().WithAlpha(0.0f);
  co_await engine::WaitForSeconds(timeToFade);
  gameObject().SetActive(false);
}

SIDEBRAWL_COMPONENT(ItemDestroyPhysicsFx);

}  // namespace game
