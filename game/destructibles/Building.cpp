#include "game/destructibles/Building.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "game/ai/AI_Basic.h"
#include "game/character/Character_Audio.h"
#include "game/character/CharacterMainController.h"
#include "game/hud/UI_EffectScreenWhite.h"
#include "game/props/EffectPooler.h"
#include "game/skills/AreaQuery.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

void Building::Awake() {
  if (!unitBase) unitBase = GetComponent<UnitBase>();
  if (!charAudio) charAudio = GetComponent<Character_Audio>();
}

void Building::Start() {
  if (engine::Transform* v = visual.Get()) originalVisualPos = v->localPosition();
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  Listen(unit->OnTakeHit, [this](const Hit* h, engine::GameObject*) {
    if (h) OnHit(*h);
  });
  Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) { OnDeath(); });
  Invoke("DelayRegist", kRegisterDelay, [this] {
    if (CharacterCounter* c = CharacterCounter::instance) c->BuildingRegister(&gameObject());
    RegisterDestroyable(gameObject());
  });
}

void Building::Update() { shake.Tick(visual.Get(), originalVisualPos, engine::Time::unscaledDeltaTime()); }

void Building::OnHit(const Hit& hit) {
  UnitBase* unit = unitBase.Get();
  engine::GameObject* source = hit.hitSource.Get();
  const engine::Vec2 here = transform().position();
  engine::Vec2 at = here;
  engine::Color color = unit && unit->unitData ? unit->unitData->unitColorCode : engine::Color::Yellow();
  if (source && source->GetComponent<CharacterMainController>()) {
    FighterHitMark(source, here, at, color);
  } else if (const UnitBase* other = source ? source->GetComponent<UnitBase>() : nullptr) {
    at = source->transform().position();
    if (other->unitData) color = other->unitData->unitColorCode;
  }
  ShowDamageNumber(PoolOf(unit), at, hit.amount, color);
  // The unit core already plays "Hitted" on the same sound; twice would only be louder.
  if (Character_Audio* audio = charAudio.Get())
    if (!unit || !unit->audio) audio->Play("Hitted");
  shake.Start(hit.amount);
}

void Building::OnDeath() {
  if (engine::GameObject* fire = fxExplosion.Get()) fire->SetActive(true);
  if (Character_Audio* audio = charAudio.Get()) audio->Play("Explosion Small");
  StartCoroutine(BigExplosion());
}

engine::Routine Building::BigExplosion() {
  if (CharacterCounter* c = CharacterCounter::instance)
    for (auto& mob : c->enemyMob)
      if (engine::GameObject* g = mob.Get())
        for (AI_Basic* brain : g->GetComponents<AI_Basic>()) brain->SetEnabled(false);
  co_await engine::WaitForSeconds(kFlashDelay);
  engine::GameObject* fx = nullptr;
  if (prefabBigExplosion)
    if (EffectPooler* pool = EffectPooler::instance) fx = pool->Generate(prefabBigExplosion->name(), transform().position());
  UI_EffectScreenWhite* flash = fx ? fx->GetComponentInChildren<UI_EffectScreenWhite>() : nullptr;
  if (flash) {
    flash->transform().SetLocalRotation(0.0f);
    WatchFlash(*flash);
  }
  UnRegisterDestroyable(gameObject());
  // Without a flash to wait for, the blast goes off at once.
  if (!flash) OnFlash();
}

void Building::WatchFlash(UI_EffectScreenWhite& flash) {
  flashConnection_ = flash.OnFxCalled.Connect([this] { OnFlash(); });
}

void Building::OnFlash() {
  flashConnection_.Disconnect();
  if (blasts_ > 0) return;
  ++blasts_;
  if (Character_Audio* audio = charAudio.Get()) audio->PlayInstantiate("Explosion Big");
  const engine::Vec2 at = transform().position();
  std::vector<engine::Ref<UnitBase>> caught;
  for (UnitBase* u : area::UnitsInCircle(scene(), at, kBlastRadius, explosionLayer))
    if (u != unitBase.Get()) caught.emplace_back(u);
  for (auto& ref : caught) {
    UnitBase* u = ref.Get();
    if (!u) continue;
    const bool right = u->transform().position().x > at.x;
    Hit h;
    h.hitSource = &gameObject();
    h.direction = 1.0f;
    h.amount = 9999999.0f;
    h.hitType = AttackType::Skill;
    h.isKnockdownHit = true;
    h.force = {right ? 10.0f : -10.0f, 10.0f};
    h.intensity = right ? 3.0f : -3.0f;
    h.ApplyHit(&u->gameObject());
    ++blastVictims_;
  }
  gameObject().SetActive(false);
}

SIDEBRAWL_COMPONENT(Building);

}  // namespace game
