#pragma once
// One strike of a storm (a pooled effect): armed with the caster's side and hit, it hits
// the opposing side while its animation holds the window open ("HitStart" to
// "HitFinish"), one more unit a frame, each pushed away and up once; a second after the
// window closes the effect switches itself off.
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/character/HitBox.h"
#include "game/units/Hit.h"
#include "game/units/UnitEnums.h"

namespace game {


class ThunderStrike : public engine::Component {
 public:
  static constexpr float kSwitchOffDelay = 1.0f;  // seconds after "HitFinish"

  engine::Ref<engine::Transform> parent;  // switched off when the strike ends
  Faction factionSide = Faction::player;
  engine::LayerMask layerHit;
  engine::Ref<HitBox> hitBox;
  Hit hit;
  std::vector<engine::Ref<engine::GameObject>> enemiesHitted;
  bool hitActive = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("parent", &ThunderStrike::parent).Field("hitBox", &ThunderStrike::hitBox);
  }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void InitializeThunderStrike(Faction side, Hit& hitSource);
  void Action(std::string_view nameAction);

 private:
  engine::Routine SwitchOffLater();
};

}  // namespace game
