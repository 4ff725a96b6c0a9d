#include "game/ai/Gremlin_AnimationEvent.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_Audio.h"
#include "game/units/Facing.h"
#include "game/units/UnitBase.h"

namespace game {

void Gremlin_AnimationEvent::Describe(engine::Fields<Gremlin_AnimationEvent>& f) {
  f.Field("maxSpeed", &Gremlin_AnimationEvent::maxSpeed)
      .Range(0.0f, engine::Limits::kSpeed)
      .Field("maxDuration", &Gremlin_AnimationEvent::maxDuration)
      .Range(0.0f, 10.0f)
      .Field("cdLaugh", &Gremlin_AnimationEvent::cdLaugh)
      .Range(0.0f, 600.0f);
}

void Gremlin_AnimationEvent::Start() {
  AnimationEvent::Start();
  CharacterMainController* hub = mainControll.Get();
  if (hub) charAudio = hub->audioChar;
  if (!charAudio) charAudio = GetComponentInParent<Character_Audio>(true);
  currentCdLaugh = cdLaugh;
  if (UnitBase* unit = hub ? hub->unitBase.Get() : nullptr)
    Listen(unit->OnTakeHit, [this](const Hit*, engine::GameObject*) { moveWhileAttack = false; });
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("Action"), [this](const engine::AnimationEvent& e) { GremlinAction(e.stringParameter); });
  Invoke("PutColliderOnFighterLayer", kColliderLayerDelay, [this] { PutColliderOnFighterLayer(); });
}

void Gremlin_AnimationEvent::PutColliderOnFighterLayer() {
  // It dashes through the fighters of its own side rather than bumping into them.
  CharacterMainController* hub = mainControll.Get();
  const UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  engine::Collider2D* col = hub ? hub->unitCollider.Get() : nullptr;
  if (!unit || !col) return;
  const int layer =
      engine::Layers::NameToLayer(unit->unitFaction == Faction::player ? "PlayerCollider" : "EnemyCollider");
  if (layer >= 0) col->gameObject().SetLayer(layer);
}

void Gremlin_AnimationEvent::GremlinAction(std::string_view actionName) {
  if (actionName == "MoveStart") {
    moveWhileAttack = true;
    currentMoveDuration = maxDuration;
  } else if (actionName == "MoveFinish") {
    moveWhileAttack = false;
  }
}

void Gremlin_AnimationEvent::Update() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  const float dt = engine::Time::deltaTime();
  if (moveWhileAttack) {
    if (engine::Rigidbody2D* rb = hub->body()) {
      rb->AddForce({FacingOf(*hub) * kDashForce, 0.0f});
      const engine::Vec2 v = rb->velocity();
      rb->SetVelocity({std::clamp(v.x, -maxSpeed, maxSpeed), v.y});
    }
    currentMoveDuration -= dt;
    if (currentMoveDuration < 0.0f) moveWhileAttack = false;
  }
  currentCdLaugh -= dt;
  if (currentCdLaugh <= 0.0f) {
    currentCdLaugh = cdLaugh;
    if (hub->CekStatusCanUse(SkillType::TakeNormalDamage))
      if (Character_Audio* audio = charAudio.Get()) audio->Play("Laugh");
  }
}

SIDEBRAWL_COMPONENT(Gremlin_AnimationEvent);

}  // namespace game
