#pragma once
// The one owner of the engine's time scale in the game. Each reason to slow or stop the
// world asks for a scale under its own claim; the game runs at the lowest scale asked,
// and back at 1 once every claim is released. No one else sets the time scale, so a
// hit-stop ending during the pause menu cannot start the world again. Every scene load
// starts with no claims.
#include <cstdint>

namespace game {

enum class TimeClaim : uint8_t {
  Pause,       // the pause menu (0)
  WorldStop,   // an ultimate's freeze (0)
  HitStop,     // the camera's freeze on a heavy hit and its return (0 to 1)
  SlowMotion,  // a slow-motion effect (0 to 1)
};

class GameTime {
 public:
  static constexpr int kClaims = 4;

  // Asks for `scale` (clamped to 0..1) under `who`, replacing its earlier request.
  static void Request(TimeClaim who, float scale);
  static void Release(TimeClaim who);
  static bool IsHeld(TimeClaim who);
  // The scale `who` asks for, 1 when it holds no claim.
  static float Requested(TimeClaim who);
  // The scale in force: the lowest request, 1 without any.
  static float Scale();
  // Every claim released and the engine's scale back at 1 (a new battle starts so).
  static void Reset();
};

}  // namespace game
