/*
 * Reads the stopped state from PauseManager and writes the scale straight to engine time.
 */
#include "game/camera/HitStopTime.h"

#include "engine/core/Time.h"
#include "game/flow/PauseManager.h"

namespace game::HitStopTime {

bool IsStopped() { return PauseManager::IsPaused(); }

void Set(float scale) { engine::Time::SetTimeScale(scale); }

}  // namespace game::HitStopTime
