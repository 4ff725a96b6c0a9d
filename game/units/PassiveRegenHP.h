#pragma once
// Heals a unit continuously by a share of its kind's base health per second.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class UnitBase;

class PassiveRegenHP : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;     // authored; the UnitBase on this object when left empty
  float baseHp = 0.0f;
  float percentRegenPerSecond = 0.0f; // fraction of base health per second

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::Fields<PassiveRegenHP>& f);
};

}  // namespace game
