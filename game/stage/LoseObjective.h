#pragma once
// The section's lose side: counts allies, the player and destroyable objects leaving,
// and ends the stage as lost when its list is met or the player's fighter has died.
#include "game/stage/GameObjective.h"

namespace game {

class LoseObjective : public GameObjective {
 public:
  static inline LoseObjective* instance = nullptr;  // the last one created
  static constexpr const char* kProtectAnchorName = "Specified Unit To Protect";

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  bool CheckObjectivesMet(std::vector<Objective>& objective) override;
  bool IsMet(Objective& o);

  bool IsWinSide() const override { return false; }

  static void Describe(engine::Fields<LoseObjective>&) {}

 protected:
  void Subscribe() override;

 private:
  void CountAlly(engine::GameObject* item);
};

}  // namespace game
