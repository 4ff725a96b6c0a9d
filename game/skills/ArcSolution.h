#pragma once
// The ballistic launch of arc shots and mines: a launch angle picked from the angle
// between the target and the projectile's up direction (flat shots lob high, shots
// down a slope lob less), then the speed that makes the parabola pass through the
// target under a fall of `gravity` m/s^2.
#include "engine/core/Math.h"

namespace game {

struct ArcLaunch {
  engine::Vec2 velocity;   // world, m/s
  float launchAngle = 0;   // degrees above the horizontal
  bool reachesTarget = false;  // false: the target is at the launch point or straight above/below it
};

class ArcSolution {
 public:
  // The downward acceleration (m/s^2) the arcs are solved for; content/physics.json
  // authors the same gravity and arc projectiles keep gravity scale 1.
  static constexpr float kGravity = 30.0f;

  // `up` is the projectile's up vector. `fixedStep` (s) > 0 corrects for the physics
  // step's integration so the stepped flight, not only the ideal parabola, passes the
  // target.
  static ArcLaunch Solve(engine::Vec2 from, engine::Vec2 target, engine::Vec2 up = {0, 1},
                         float gravity = kGravity, float fixedStep = 0.0f);
  // The launch angle rule alone (degrees), for the angle between target and up (degrees).
  static float AngleFor(float angleFromUp);
};

}  // namespace game
