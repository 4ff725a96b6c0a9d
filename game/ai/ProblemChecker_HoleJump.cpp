/*
 * Reports missing floor ahead of a grounded fighter and chooses a jump, a walk or a stop by
 * casting rays down against problemLayer. CheckProblem does the box test alone; GetSolution does
 * the probing and overwrites the type and duration in the shared solution, so authored values for
 * those two do not last.
 */
#include "game/ai/ProblemChecker_HoleJump.h"

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AIQueries.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/HitBox.h"
#include "game/units/Stats.h"

namespace game {

void ProblemChecker_HoleJump::Describe(engine::Fields<ProblemChecker_HoleJump>& f) {
  ProblemChecker::Describe(f);
  f.Field("mainControll", &ProblemChecker_HoleJump::mainControll)
      .Field("problemChecker", &ProblemChecker_HoleJump::problemChecker);
}

void ProblemChecker_HoleJump::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
}

bool ProblemChecker_HoleJump::CheckProblem() {
  CharacterMainController* hub = mainControll.Get();
  HitBox* box = problemChecker.Get();
  // In the air the box would be empty over solid floor too, so the test needs ground contact.
  if (!hub || !box || !hub->stats || !hub->stats->onGround) return false;
  return engine::Physics2D::OverlapBox(scene(), box->Center(), box->size, 0.0f, problemLayer) == nullptr;
}

int ProblemChecker_HoleJump::LandingProbeCount() const {
  const CharacterMainController* hub = mainControll.Get();
  const CharacterMovement* mv = hub ? hub->move.Get() : nullptr;
  if (!mv) return 0;
  // With moveSpeed 6 and jumpForce 15 this is floor(4.5) = 4, which probes columns 0, 1, 2 and 3
  // units ahead. Zero, also returned without a movement component, skips the jump option.
  return static_cast<int>(std::floor(mv->moveSpeed * 0.5f * mv->jumpForce / 10.0f));
}

Solution& ProblemChecker_HoleJump::GetSolution() {
  CharacterMainController* hub = mainControll.Get();
  const float facing = hub ? ai::Facing(hub->gameObject()) : ai::Facing(gameObject());
  const engine::Vec2 p = transform().position();
  const int n = LandingProbeCount();
  for (int i = 0; i < n; ++i) {
    // Each ray starts 3 above this object and is 5 long, so it finds landings from 3 above to 2
    // below. The first hit settles on a jump.
    if (engine::Physics2D::Raycast(scene(), {p.x + facing * i, p.y + 3.0f}, {0, -1}, 5.0f, problemLayer)) {
      solution.solutionType = ProblemSolution::jumpForward;
      solution.duration = kJumpAcrossSeconds;
      return solution;
    }
  }
  if (engine::Physics2D::Raycast(scene(), p, {0, -1}, 20.0f, problemLayer)) {
    solution.solutionType = facing > 0.0f ? ProblemSolution::moveRight : ProblemSolution::moveLeft;
    solution.duration = kWalkInSeconds;
    return solution;
  }
  // Clears the speed the fighter already has, which could otherwise carry it over the edge while
  // it is told to stop.
  if (engine::Rigidbody2D* rb = hub ? hub->body() : nullptr) rb->SetVelocity({0.0f, 0.0f});
  solution.solutionType = ProblemSolution::stop;
  solution.duration = kStandSeconds;
  return solution;
}

SIDEBRAWL_COMPONENT(ProblemChecker_HoleJump);

}  // namespace game
