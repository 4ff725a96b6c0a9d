#include "game/menus/MenuTween.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

engine::Routine MenuTween(float seconds, bool realtime, std::function<bool(float k)> step) {
  float elapsed = 0.0f;
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    elapsed += realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float k = seconds > 0.0f ? std::min(1.0f, elapsed / seconds) : 1.0f;
    if (!step(k) || k >= 1.0f) co_return;
  }
}

}  // namespace game
