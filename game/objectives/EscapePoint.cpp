#include "game/objectives/EscapePoint.h"

#include "engine/assets/ReadValue.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/BattleState.h"
#include "game/units/UnitBase.h"

namespace game {

void EscapePoint::Describe(engine::Fields<EscapePoint>& f) {
  f.Field("offset", &EscapePoint::offset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("size", &EscapePoint::size).Range(0, engine::Limits::kDistance)
      .Field("layer", &EscapePoint::layer)
      .Field("vanishFx", &EscapePoint::vanishFx);
}

void EscapePoint::Awake() {
  instance = this;
  // An empty mask would match no collider, so it falls back to the Player layer.
  if (layer.bits == 0) layer = engine::LayerMask::GetMask({"Player"});
  if (engine::GameObject* fx = vanishFx.Get()) fx->SetActive(false);
}

void EscapePoint::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool EscapePoint::IsOnEscapePoint() {
  const engine::Vec2 centre = transform().position() + offset;
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(scene(), centre, size, 0.0f, layer)) {
    // The collider may sit on a child of the fighter, so the unit is searched for up the
    // hierarchy.
    UnitBase* u = c->gameObject().GetComponentInParent<UnitBase>();
    if (u && u->type == UnitType::bos && u->unitFaction == Faction::player && u->isAlive) {
      playerToTeleport = &u->gameObject();
      return true;
    }
  }
  return false;
}

void EscapePoint::Update() {
  if (flagWin || !BattleState::IsOver() || !IsOnEscapePoint()) return;
  flagWin = true;
  StartCoroutine(Vanish());
}

engine::Routine EscapePoint::Vanish() {
  co_await engine::WaitForSeconds{kVanishDelay};
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
  if (engine::GameObject* fx = vanishFx.Get()) fx->SetActive(true);
  co_await engine::WaitForSeconds{kVanishStep};
  // Read again here because the fighter may have been destroyed during the 1.3 seconds of waiting.
  engine::GameObject* p = playerToTeleport.Get();
  if (!p || p->transform().children().empty()) co_return;
  // The visual is the child that carries the animator (our fighters put colliders first).
  engine::Transform* visual = p->transform().children().front();
  // The last child with an Animator wins; if none has one, the first child is used.
  for (engine::Transform* child : p->transform().children())
    if (child->gameObject().GetComponent<engine::Animator>()) visual = child;
  // Only the visual moves, so the fighter's root stays where it was.
  visual->SetPosition({0.0f, kVanishedY});
}

SIDEBRAWL_COMPONENT(EscapePoint);

}  // namespace game
