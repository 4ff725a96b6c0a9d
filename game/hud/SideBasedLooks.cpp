#include "game/hud/SideBasedLooks.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/persistence/SaveData.h"
#include "game/run/LaunchOptions.h"
#include "game/stage/background/DuelThemeRandomize.h"
#include "game/units/UnitBase.h"

namespace game {

int SideEntry() {
  if (!DuelThemeRandomize::instance && !SaveData::instance && PracticeSide::instance)
    return PracticeSide::instance->isHeroSide ? 1 : 0;
  return DuelThemeRandomize::IsHeroSide() ? 1 : 0;
}

std::string TemplateFaction(const engine::Template* t) {
  // A chain of bases is short; the bound only stops a template based on itself.
  for (int depth = 0; t && depth < 16; ++depth) {
    const nlohmann::json& j = t->json();
    if (auto o = j.find("override"); o != j.end() && o->is_object())
      if (auto u = o->find("UnitBase"); u != o->end() && u->is_object())
        if (auto f = u->find("unitFaction"); f != u->end() && f->is_string()) return f->get<std::string>();
    if (auto cs = j.find("components"); cs != j.end() && cs->is_array())
      for (const nlohmann::json& c : *cs)
        if (c.is_object() && c.value("type", std::string()) == "UnitBase")
          if (auto f = c.find("unitFaction"); f != c.end() && f->is_string()) return f->get<std::string>();
    auto base = j.find("template");
    t = base != j.end() && base->is_string() ? engine::Assets::LoadTemplate(base->get<std::string>()) : nullptr;
  }
  return {};
}

void PracticeSide::Awake() {
  if (!instance) instance = this;
  if (!PlayedSide::current) PlayedSide::current = this;
  const std::string& asked = Launch().side;
  if (!asked.empty()) {
    isHeroSide = asked != "villain";
    return;
  }
  // The kind as the player picked it, before --autoplay swaps in its brain-carrying variant
  // (a hero lead's variant is the villains' boss).
  const engine::Template* kind = nullptr;
  if (!Launch().fighter.empty()) kind = engine::Assets::LoadTemplate(Launch().fighter);
  else if (const DevFighterSpawner* player = DevFighterSpawner::FindPlayer(scene())) kind = player->fighterTemplate;
  if (kind) isHeroSide = IsHeroKind(kind);
}

bool PracticeSide::IsHeroKind(const engine::Template* fighter) const {
  auto named = [](const std::vector<const engine::Template*>& list, const engine::Template* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
  };
  const engine::Template* t = fighter;
  for (int depth = 0; t && depth < 16; ++depth) {
    if (named(heroFighters, t)) return true;
    if (named(villainFighters, t)) return false;
    const nlohmann::json& j = t->json();
    auto base = j.find("template");
    t = base != j.end() && base->is_string() ? engine::Assets::LoadTemplate(base->get<std::string>()) : nullptr;
  }
  return TemplateFaction(fighter) != "enemy";
}

void PracticeSide::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (PlayedSide::current == this) PlayedSide::current = nullptr;
}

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
  if (enemyOnly) {
    const UnitBase* unit = GetComponentInParent<UnitBase>();
    if (!unit || unit->unitFaction != Faction::enemy) return;
  }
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
SIDEBRAWL_COMPONENT(PracticeSide);

}  // namespace game
