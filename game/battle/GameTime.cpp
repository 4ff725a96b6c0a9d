#include "game/battle/GameTime.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {
namespace {

struct Claims {
  std::array<bool, GameTime::kClaims> held{};
  std::array<float, GameTime::kClaims> scale{};
};

Claims& C() {
  static Claims c;
  return c;
}

size_t Slot(TimeClaim who) { return std::min<size_t>(static_cast<size_t>(who), GameTime::kClaims - 1); }

void Apply() { engine::Time::SetTimeScale(GameTime::Scale()); }

// Claims belong to the scene that made them: a scene left during a hit-stop or an
// ultimate (whose owners may no longer be there to let go) must not slow the next one.
const bool kResetOnLoad = [] {
  engine::SceneManager::sceneLoaded().Connect([](engine::Scene&) { GameTime::Reset(); }).Release();
  return true;
}();

}  // namespace

void GameTime::Request(TimeClaim who, float scale) {
  const size_t i = Slot(who);
  C().held[i] = true;
  C().scale[i] = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
  Apply();
}

void GameTime::Release(TimeClaim who) {
  C().held[Slot(who)] = false;
  Apply();
}

bool GameTime::IsHeld(TimeClaim who) { return C().held[Slot(who)]; }

float GameTime::Requested(TimeClaim who) {
  const size_t i = Slot(who);
  return C().held[i] ? C().scale[i] : 1.0f;
}

float GameTime::Scale() {
  float s = 1.0f;
  for (size_t i = 0; i < kClaims; ++i)
    if (C().held[i]) s = std::min(s, C().scale[i]);
  return s;
}

void GameTime::Reset() {
  C() = Claims{};
  Apply();
}

}  // namespace game
