#include "game/stage/NextStageTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/stage/Level.h"
#include "game/units/UnitBase.h"

namespace game {

void NextStageTrigger::Start() {
  if (!level) level = Level::instance;
}

void NextStageTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (fired) return;
  const UnitBase* unit = other.gameObject().GetComponentInParent<UnitBase>();
  if (!unit || unit->unitFaction != Faction::player || unit->type != UnitType::bos) return;
  Level* l = level.Get();
  if (!l) l = Level::instance;
  if (!l) return;
  fired = true;
  l->NextStageTrigger();
}

SIDEBRAWL_COMPONENT(NextStageTrigger);

}  // namespace game
