#include "game/hud/SideBasedLooks.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/stage/background/DuelThemeRandomize.h"

namespace game {

int SideEntry() { return DuelThemeRandomize::IsHeroSide() ? 1 : 0; }

namespace {
template <class T>
const T* Entry(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}
}  // namespace

void AnimatorBasedOnSide::Awake() { anim = GetComponent<engine::Animator>(); }

void AnimatorBasedOnSide::Start() {
  engine::Animator* a = anim.Get();
  auto* const* c = Entry(animatorSide, SideEntry());
  if (a && c && *c) a->SetController(*c);
}

void SpriteBasedOnSide::Awake() { thisSprite = GetComponent<engine::SpriteRenderer>(); }

void SpriteBasedOnSide::Start() {
  engine::SpriteRenderer* sr = thisSprite.Get();
  if (const engine::Sprite* s = Entry(spriteType, SideEntry()); sr && s) sr->sprite = *s;
}

void TintBasedOnSide::Awake() {
  // Both are looked for; `isUI` picks which one is tinted.
  thisImg = GetComponent<engine::Image>();
  thisSprite = GetComponent<engine::SpriteRenderer>();
}

void TintBasedOnSide::Start() {
  const engine::Color* c = Entry(colorType, SideEntry());
  if (!c) return;
  if (isUI) {
    if (engine::Image* img = thisImg.Get()) img->color = *c;
  } else if (engine::SpriteRenderer* sr = thisSprite.Get()) {
    sr->color = *c;
  }
}

void ObjectOnOffBasedOnSide::Start() {
  const bool hero = SideEntry() == 1;
  for (auto& g : side1)
    if (engine::GameObject* o = g.Get()) o->SetActive(hero);
  for (auto& g : side0)
    if (engine::GameObject* o = g.Get()) o->SetActive(!hero);
}

void InstantiateObjectBasedOnSide::Start() {
  // The one side component whose first entry is the hero side's.
  auto* const* t = Entry(objects, SideEntry() == 1 ? 0 : 1);
  if (!t || !*t) return;
  engine::Transform* at = parent.Get() ? parent.Get() : &transform();
  made_ = engine::Instantiate(*t, scene(), at);
}

SIDEBRAWL_COMPONENT(AnimatorBasedOnSide);
SIDEBRAWL_COMPONENT(SpriteBasedOnSide);
SIDEBRAWL_COMPONENT(TintBasedOnSide);
SIDEBRAWL_COMPONENT(ObjectOnOffBasedOnSide);
SIDEBRAWL_COMPONENT(InstantiateObjectBasedOnSide);

}  // namespace game
