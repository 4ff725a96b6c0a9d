#pragma once
// A skill manoeuvre: steps back from the attacker after being hit. A hit while the
// last retreat is still fresh (0.3 s) does not start another.
#include "engine/core/Routine.h"
#include "game/ai/SkillChecker.h"

namespace game {

class CharacterMainController;
struct Hit;

class SkillChecker_OnHitRetreat : public SkillChecker {
 public:
  static constexpr float kResetSeconds = 0.3f;

  engine::Ref<CharacterMainController> mainControll;
  bool onHit = false;

  static void Describe(engine::Fields<SkillChecker_OnHitRetreat>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;
  void OnTakeHit(const Hit* hit);

 private:
  engine::Routine ResetOnHit();
  bool answered_ = false;  // this hit was already answered; the next ask waits for a new one
};

}  // namespace game
