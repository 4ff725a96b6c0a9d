#pragma once
// The hit-stop's hold on the game's time scale. The battle will get one owner of the
// time scale (pause, ultimates, hit-stop); until then the hit-stop writes it here only,
// so moving it to that owner is a change to this pair of files.
namespace game::HitStopTime {

// True while something else has stopped the game (the pause menu, an ultimate): a
// hit-stop neither freezes nor brings time back then.
bool IsStopped();
// Sets the game's time scale for the hit-stop, 0 (frozen) to 1 (full speed).
void Set(float scale);

}  // namespace game::HitStopTime
