/*
 * Brackets each scene step between two hooks.
 */
#include "engine/core/AppLoop.h"

#include "engine/core/SceneManager.h"

namespace engine {

void AppLoop::RunFrame(float unscaledDt) {
  beforeFrame().Invoke(unscaledDt);
  // Gets the same unscaled dt as beforeFrame's handlers.
  SceneManager::Step(unscaledDt);
  afterFrame().Invoke();
}

}  // namespace engine
