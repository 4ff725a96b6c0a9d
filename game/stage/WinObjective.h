#pragma once
// The section's win side: counts enemies and destroyable objects leaving, and once its
// list is met marks the section complete and hands over to the sequencer (which opens
// the door, or wins the stage after the last section). Then it stops for good.
#include "game/stage/GameObjective.h"

namespace game {

class WinObjective : public GameObjective {
 public:
  static inline WinObjective* instance = nullptr;  // the last one created

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  bool CheckObjectivesMet(std::vector<Objective>& objective) override;
  // One objective's state now.
  bool IsMet(Objective& o, const std::vector<Objective>& all);

  bool IsWinSide() const override { return true; }

  static void Describe(engine::Fields<WinObjective>&) {}

 protected:
  void Subscribe() override;
};

}  // namespace game
