#include "game/destructibles/Spike.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "game/character/Character_Audio.h"
#include "game/battle/BattleState.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"
#include "engine/physics/Physics2D.h"

namespace game {

void Spike::Awake() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
  if (engine::Transform* b = blades.Get()) bladesRest_ = b->localPosition();
}

void Spike::Start() { StartCoroutine(Cycle()); }

void Spike::SetOpen(bool open) {
  open_ = open;
  if (engine::Animator* a = anim.Get()) a->SetBool("Open", open);
}

engine::Routine Spike::Cycle() {
  for (;;) {
    const GameFlags* flags = BattleState::game;
    const bool inTransition = flags && flags->isGameInTransition;
    if (BattleState::IsReady() && !inTransition && !BattleState::IsOver()) {
      SetOpen(true);
      co_await engine::WaitForSeconds(kWarnSeconds);
      EnemiesHit.clear();
      isSpiking = true;
      if (auto* audio = GetComponent<Character_Audio>()) audio->Play("Spike");
      co_await engine::WaitForSeconds(kThrustSeconds);
      SetOpen(false);
      isSpiking = false;
      co_await engine::WaitForSeconds(kRestSeconds);
    } else {
      EnemiesHit.clear();
      SetOpen(false);
      isSpiking = false;
    }
    co_await engine::WaitForSeconds(kPollSeconds);
  }
}

void Spike::Update() {
  if (engine::Transform* b = blades.Get()) {
    // Up fast while thrusting, a little out of the ground while it warns, sunk at rest.
    const float target = isSpiking ? bladesRaise : (open_ ? bladesRaise * 0.2f : 0.0f);
    engine::Vec2 p = b->localPosition();
    const float step = engine::Time::deltaTime() * (isSpiking ? 12.0f : 3.0f);
    p.y += engine::mathf::Clamp(bladesRest_.y + target - p.y, -step, step);
    b->SetLocalPosition(p);
  }
  if (!isSpiking) return;
  static const engine::LayerMask kVictims = engine::LayerMask::GetMask({"Player", "Enemy"});
  const engine::Vec2 me = transform().position();
  std::vector<engine::Ref<UnitBase>> fresh;
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(scene(), me + spikeOffset, spikeSize, 0.0f, kVictims)) {
    UnitBase* unit = area::UnitOf(c);
    if (!unit || area::Contains(EnemiesHit, &unit->gameObject())) continue;
    EnemiesHit.emplace_back(&unit->gameObject());
    fresh.emplace_back(unit);
  }
  for (auto& ref : fresh) {
    UnitBase* unit = ref.Get();
    if (!unit) continue;
    const bool right = unit->transform().position().x > me.x;
    Hit h;
    h.hitSource = &gameObject();
    h.direction = 1.0f;
    h.amount = damage;
    h.hitType = AttackType::Normal;
    h.force = {right ? 5.0f : -5.0f, 5.0f};
    h.intensity = right ? 1.0f : -1.0f;
    h.ApplyHit(&unit->gameObject());
  }
}

SIDEBRAWL_COMPONENT(Spike);

}  // namespace game
