#include "game/skills/AI_Parasite.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/CharacterMainController.h"
#include "game/skills/Combat_Parasite.h"
#include "game/units/UnitBase.h"

namespace game {

void AI_Parasite::Describe(engine::Fields<AI_Parasite>& f) {
  f.Field("parentMainControll", &AI_Parasite::parentMainControll)
      .Field("combatParasite", &AI_Parasite::combatParasite)
      .Field("pivotAttackRangeDetection", &AI_Parasite::pivotAttackRangeDetection)
      .Field("sizeAttackRangeDetection", &AI_Parasite::sizeAttackRangeDetection).Range(0, engine::Limits::kDistance);
}

void AI_Parasite::Awake() {
  if (!parentMainControll) parentMainControll = GetComponentInParent<CharacterMainController>(true);
  if (!combatParasite) combatParasite = GetComponent<Combat_Parasite>();
}

void AI_Parasite::Start() {
  const CharacterMainController* host = parentMainControll.Get();
  const UnitBase* unit = host ? host->unitBase.Get() : nullptr;
  const bool enemyHost = !unit || unit->unitFaction == Faction::enemy;
  layermaskAttack = engine::LayerMask::GetMask({enemyHost ? "Player" : "Enemy", "DestroyableItem"});
}

void AI_Parasite::Update() {
  static thread_local std::vector<engine::Collider2D*> found;
  const engine::Vec2 at = pivotAttackRangeDetection ? pivotAttackRangeDetection->position() : transform().position();
  engine::Physics2D::OverlapBoxNonAlloc(scene(), at, sizeAttackRangeDetection, 0.0f, layermaskAttack, found);
  if (found.empty()) {
    targetInRange.Reset();
    return;
  }
  targetInRange = &found.front()->gameObject();
  if (Combat_Parasite* c = combatParasite.Get()) c->Trigger();
}

SIDEBRAWL_COMPONENT(AI_Parasite);

}  // namespace game
