#include "game/skills/ArcSolution.h"

#include <cmath>

namespace game {

namespace {
constexpr float kRadToDeg = 57.29577951f;
constexpr float kDegToRad = 1.0f / kRadToDeg;
// Closer than this (m) horizontally and the target is straight above or below.
constexpr float kMinDistance = 1e-3f;
// The angle rule passes 90 degrees for targets within about a degree of straight up.
constexpr float kSteepest = 89.5f;
}  // namespace

float ArcSolution::AngleFor(float angleFromUp) {
  float e = 90.0f - angleFromUp + 1.0f;
  return e + (90.0f - e) / 1.3f;
}

ArcLaunch ArcSolution::Solve(engine::Vec2 from, engine::Vec2 target, engine::Vec2 up, float gravity,
                             float fixedStep) {
  ArcLaunch out;
  engine::Vec2 to = target - from;
  float d = std::fabs(to.x);
  float h = to.y;
  float theta = 0.0f;
  if (to.SqrLength() > 0.0f && up.SqrLength() > 0.0f) {
    float c = engine::Vec2::Dot(to.Normalized(), up.Normalized());
    theta = std::acos(c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c)) * kRadToDeg;
  }
  out.launchAngle = AngleFor(theta);
  // Straight above, below, or at the launch point: no horizontal speed reaches it; the
  // shot is let go and drops where it is.
  if (d < kMinDistance || gravity <= 0.0f) return out;

  float alpha = out.launchAngle;
  float rise = d * std::tan(alpha * kDegToRad) - h;
  if (alpha >= kSteepest || rise <= 0.0f) {
    // The rule has no answer this close to vertical: lob halfway between the line of
    // sight and straight up, which always clears the target and comes down on it.
    alpha = (std::atan2(h, d) * kRadToDeg + 90.0f) * 0.5f;
    rise = d * std::tan(alpha * kDegToRad) - h;
  }
  out.launchAngle = alpha;
  float v = std::sqrt(gravity * d * d / (2.0f * rise));
  float sign = target.x >= from.x ? 1.0f : -1.0f;
  out.velocity = {sign * v, v * std::tan(alpha * kDegToRad)};
  // A fixed step falls g*dt/2 per second of flight short of the true parabola; half a
  // step of gravity more at launch puts every stepped position back on it.
  out.velocity.y += gravity * fixedStep * 0.5f;
  out.reachesTarget = true;
  return out;
}

}  // namespace game
