/*
 * Copies the brain's target into the combat component while the fighter attacks. The work is a
 * side effect of CheckProblem, which says no on every path.
 */
#include "game/ai/SkillChecker_Mortar_Combat.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"

namespace game {

void SkillChecker_Mortar_Combat::Describe(engine::Fields<SkillChecker_Mortar_Combat>& f) {
  SkillChecker::Describe(f);
  f.Field("mainControll", &SkillChecker_Mortar_Combat::mainControll).Field("ai", &SkillChecker_Mortar_Combat::ai);
}

void SkillChecker_Mortar_Combat::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
  if (!ai) ai = GetComponentInParent<AI_Basic>();
}

bool SkillChecker_Mortar_Combat::CheckProblem() {
  CharacterMainController* hub = mainControll.Get();
  AI_Basic* brain = ai.Get();
  // Outside an attack the aim is left alone, so it keeps its last value.
  if (!hub || !brain || !hub->stats || !hub->stats->isAttacking) return false;
  engine::GameObject* t = brain->target.Get();
  // Repeated on each ask, so the aim follows if the brain changes target during an attack. When
  // the brain has no target, the earlier aim stays.
  if (CharacterCombat* combat = hub->combat.Get(); combat && t) combat->targetInAim = t;
  return false;
}

SIDEBRAWL_COMPONENT(SkillChecker_Mortar_Combat);

}  // namespace game
