#pragma once
// The hit-stop's claim on the game's time scale (GameTime applies the lowest claim, so
// a hit-stop under the pause menu cannot start the world again).
namespace game::HitStopTime {

// True while something else has stopped the game (the pause menu, an ultimate): a
// hit-stop neither freezes nor brings time back then.
bool IsStopped();
// The hit-stop's scale, 0 (frozen) to 1 (full speed; releases its claim).
void Set(float scale);

}  // namespace game::HitStopTime
