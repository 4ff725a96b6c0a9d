/*
 * Fills a fighter's flag block from its kind's data at start and hands the stagger resistance to
 * the receiver, if there is one.
 */
#include "game/units/Stats.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/units/UnitBase.h"

namespace game {

void Stats::Awake() { mainControll = FindHook<FighterHub>(&gameObject()); }

void Stats::Start() { InitializeCharacterData(); }

void Stats::InitializeCharacterData() {
  if (initialized_) return;
  auto* unit = GetComponent<UnitBase>();
  const CharacterData* data = unit ? unit->unitData : nullptr;
  // Leaving before initialized_ is set lets a later call still do the copy once the unit has its
  // data.
  if (!data) return;
  initialized_ = true;
  hasStaggerBar = data->hasStaggerResistBar;
  if (auto* reaction = FindHook<StaggerReceiver>(&gameObject())) reaction->SetStaggerResistance(data->staggerResist);
  canFly = data->isFlying;
  atkDirection = data->atkDirection;
  painIntensity = data->painIntensity;
  animDashToHitDuration = data->dashDuration;
  forceAir = data->forceAir;
  forceGround = data->forceGround;
}

SIDEBRAWL_COMPONENT(Stats);

}  // namespace game
