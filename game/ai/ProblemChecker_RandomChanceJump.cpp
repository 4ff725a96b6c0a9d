#include "game/ai/ProblemChecker_RandomChanceJump.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"

namespace game {

void ProblemChecker_RandomChanceJump::Describe(engine::Fields<ProblemChecker_RandomChanceJump>& f) {
  ProblemChecker::Describe(f);
  f.Field("mainControll", &ProblemChecker_RandomChanceJump::mainControll)
      .Field("jumpChance", &ProblemChecker_RandomChanceJump::jumpChance).Range(0, 100)
      .Field("timeToCheck", &ProblemChecker_RandomChanceJump::timeToCheck).Range(0, engine::Limits::kDuration);
}

void ProblemChecker_RandomChanceJump::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
}

void ProblemChecker_RandomChanceJump::Start() { currentTimeToCheck = timeToCheck; }

bool ProblemChecker_RandomChanceJump::CheckProblem() {
  const CharacterMainController* hub = mainControll.Get();
  const Stats* st = hub ? hub->stats.Get() : nullptr;
  // Returning before the countdown freezes it, so time spent jumping, in a skill or in an action
  // does not count toward timeToCheck.
  if (st && (st->isJumping || st->isUsingSkill || st->isAction)) return false;
  // The call that uses up the time still answers no: 0.01 left minus a 0.02 frame gives -0.01, and
  // the draw comes on the next call.
  if (currentTimeToCheck > 0.0f) {
    currentTimeToCheck -= engine::Time::deltaTime();
    return false;
  }
  const float r = engine::Random::value();
  // Restarts after a failed draw as well; otherwise it would draw again every frame until one
  // succeeded.
  currentTimeToCheck = timeToCheck;
  return r <= jumpChance;
}

SIDEBRAWL_COMPONENT(ProblemChecker_RandomChanceJump);

}  // namespace game
