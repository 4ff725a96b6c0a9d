/*
 * Reports the player's fighter to the level once, whether a contact callback or the overlap query
 * in Update finds it first. Both paths end in OnTriggerEnter2D, where the fired flag blocks a
 * second report.
 */
#include "game/stage/NextStageTrigger.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics2D.h"
#include "game/stage/Level.h"
#include "game/units/UnitBase.h"

namespace game {

void NextStageTrigger::Start() {
  if (!level) level = Level::instance;
}

void NextStageTrigger::Update() {
  if (fired) return;
  auto* box = GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  const engine::Vec2 scale = transform().lossyScale();
  // Absolute values keep the box positive on a mirrored object: width 2 at scale -3 gives 6.
  const engine::Vec2 size{box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)};
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(scene(), transform().TransformPoint(box->offset()), size, 0.0f)) {
    if (c == box) continue;
    OnTriggerEnter2D(*c);
    if (fired) return;
  }
}

void NextStageTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (fired) return;
  const UnitBase* unit = other.gameObject().GetComponentInParent<UnitBase>();
  // Placed allies share the player faction, so the type is needed to tell the fighter apart.
  if (!unit || unit->unitFaction != Faction::player || unit->type != UnitType::bos) return;
  Level* l = level.Get();
  if (!l) l = Level::instance;
  if (!l) return;
  fired = true;
  l->NextStageTrigger();
}

SIDEBRAWL_COMPONENT(NextStageTrigger);

}  // namespace game
