#include "game/camera/HitStopTime.h"

#include "game/battle/BattleState.h"

namespace game::HitStopTime {

bool IsStopped() { return BattleState::IsTimeStopped(); }

void Set(float scale) {
  if (scale >= 1.0f) GameTime::Release(TimeClaim::HitStop);
  else GameTime::Request(TimeClaim::HitStop, scale);
}

}  // namespace game::HitStopTime
