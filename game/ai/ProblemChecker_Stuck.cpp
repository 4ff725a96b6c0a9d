#include "game/ai/ProblemChecker_Stuck.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void ProblemChecker_Stuck::Describe(engine::Fields<ProblemChecker_Stuck>& f) {
  ProblemChecker::Describe(f);
  f.Field("mainControll", &ProblemChecker_Stuck::mainControll)
      .Field("stuckTresholdDuration", &ProblemChecker_Stuck::stuckTresholdDuration).Range(0, engine::Limits::kDuration)
      .Field("resetStats", &ProblemChecker_Stuck::resetStats);
}

void ProblemChecker_Stuck::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
  ai = GetComponentInParent<AI_Basic>();
}

bool ProblemChecker_Stuck::CheckProblem() {
  CharacterMainController* hub = mainControll.Get();
  AI_Basic* brain = ai.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  const bool moving = brain && (brain->currentState == AI_Basic::State::chase ||
                                brain->currentState == AI_Basic::State::flee);
  // Only sideways speed is read, so falling straight down counts as still. A missing hub, unit or
  // body makes this false, which is why they are used unchecked further down.
  const bool applies = moving && unit && rb && !unit->isStatusStun && !unit->isKnockdown &&
                       rb->velocity().x > -kStillSpeed && rb->velocity().x < kStillSpeed;
  if (!applies) {
    currentStuckTreshold = 0.0f;
    return false;
  }
  // The call that fills the count still answers no: with a limit of 1 s and frames of 0.25 s, the
  // fourth call reaches 1.0 and the fifth says yes.
  if (currentStuckTreshold < stuckTresholdDuration) {
    currentStuckTreshold += engine::Time::deltaTime();
    return false;
  }
  // A fighter that stays stuck must wait out the whole duration again before the next yes.
  currentStuckTreshold = 0.0f;
  if (resetStats) {
    if (Stats* st = hub->stats.Get()) {
      st->isJumping = false;
      st->isInputJumping = false;
      st->isAction = false;
      st->isAttacking = false;
    }
    rb->SetGravityScale(1.0f);
    unit->isKnockdown = false;
  }
  return true;
}

SIDEBRAWL_COMPONENT(ProblemChecker_Stuck);

}  // namespace game
