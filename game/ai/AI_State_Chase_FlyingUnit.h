#pragma once
// The chase of a flying unit: in the air it matches its target's height (rising on the
// hub's jump, sinking with the movement's fly-down); on the ground it walks at a target
// within four units of its height, takes off for one higher up and drops through the
// platform it stands on for one lower down.
//
// A flyer tuned with `hoverHeight` flies its chase: while its target is more than
// `landWithin` away across, it keeps `hoverHeight` above it (taking off from level ground
// to do so, and heading on toward it while it trims its height); near the target it comes
// down to the target's own height to fight. With no hover height it keeps to the ground
// as described above.
//
// Hook-up: on the fighter's root or a child of it (below AI_Basic), named by the brain's
// `chaseStateOverride`; the kind's data says it flies and its hub jumps without the charge.
#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_Basic;

class AI_State_Chase_FlyingUnit : public AI_State {
 public:
  static constexpr float kLevelBand = 4.0f;  // world units of height that count as level

  engine::Ref<AI_Basic> ai;
  float hoverHeight = 0.0f;  // world units above a far target
  float landWithin = 0.0f;   // world units across within which it comes down

  static void Describe(engine::Fields<AI_State_Chase_FlyingUnit>& f);
  void Awake() override;
  void Action() override;

 private:
  void MatchHeight(float targetY, float ownY, int toward);
  // The height it makes for: the target's, or above it while the target is far across.
  float AimHeight(engine::Vec2 to, engine::Vec2 at) const;
};

}  // namespace game
