#pragma once
// The lose side's specified-unit line: one row per unit to protect.
#include "game/hud/UI_ObjectiveSpecifiedUnitInfo.h"

namespace game {

class UI_ObjectiveSpecifiedUnitProtect : public UI_ObjectiveSpecifiedUnitInfo {
 public:
  static inline UI_ObjectiveSpecifiedUnitProtect* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // A protected unit's death loses the stage; its row just goes, no check marks show.
  void AddSpecifiedUnit(engine::GameObject* unit) override;
};

}  // namespace game
