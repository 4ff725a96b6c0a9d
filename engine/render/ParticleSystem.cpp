/*
 * Simulates a pool of particles and draws them. Update hands frame time to Simulate, which ages
 * and moves the live particles, then emits whatever bursts and rate fall due in the elapsed part
 * of the cycle, and last rebuilds the culling box that WorldBounds returns. Positions are stored
 * in emitter or world space according to simulationSpace, so Emit, the culling box and Draw must
 * agree on when the emitter's transform applies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace engine {

float ParticleSystem::Rand01() {
  // xorshift64*: the emitter's own stream.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits over 2^24 give [0, 1): a float holds 24 bits exactly, so the result never
  // rounds up to 1.
  return float((rng_ * 2685821657736338717ull) >> 40) / float(1u << 24);
}

void ParticleSystem::Awake() {
  rng_ = 0x9E3779B97F4A7C15ull ^ (creationIndex() * 0xBF58476D1CE4E5B9ull);
  // Xorshift never leaves a zero state, so every draw would be 0.
  if (rng_ == 0) rng_ = 1;
  particles_.reserve(std::max(0, maxParticles));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// Live particles stay; only the cycle restarts, and the fraction of a particle owed from before is
// dropped.
void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Affine2 m = transform().localToWorld();
  const bool world = simulationSpace == SimulationSpace::World;
  // Whatever does not fit under maxParticles is dropped, not queued.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float angle = direction + (Rand01() - 0.5f) * spread;
    Vec2 dir = Rotate({1, 0}, angle);
    Vec2 start{};
    if (emitRadius > 0) {
      // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives half the
      // radius, which encloses a quarter of the area.
      float r = emitRadius * std::sqrt(Rand01()), t = Rand01() * 2 * kPi;
      start = {r * std::cos(t), r * std::sin(t)};
    }
    float v = RandRange(speed);
    if (world) {
      p.position = m.Apply(start);
      // Normalizing after the transform keeps the emitter's rotation and mirroring but stops its
      // scale from changing the speed.
      p.velocity = m.ApplyVector(dir).Normalized() * v;
    } else {
      p.position = start;
      p.velocity = dir * v;
    }
    p.age = 0;
    // The floor keeps Draw's age / life from dividing by zero.
    p.life = std::max(1e-3f, RandRange(lifetime));
    p.size = RandRange(startSize);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is alive; the dead leave by swapping with the last.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The index stays put so the particle swapped in is stepped too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // The clamp on keep means strong drag over a long step halts a particle instead of reversing
    // it.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emission follows the move, so new particles are first drawn at age 0 where they started.
  if (playing_) {
    // Bursts whose time falls in [t, t + dt) of the cycle; a cycle end wraps (looping) or stops.
    float t0 = cycleTime_, t1 = cycleTime_ + dt;
    const float cycle = std::max(duration, 1e-3f);
    // Counted: a long frame over a short cycle wraps many times, but never without end.
    for (int wraps = 0; wraps < 1000; ++wraps) {
      float end = std::min(t1, cycle);
      for (const ParticleBurst& b : bursts)
        if (b.time >= t0 && b.time < end) Emit(b.count);
      if (emissionRate > 0) {
        // Never more than the system holds: a huge rate would overflow the count.
        emitDebt_ = std::min(emitDebt_ + (end - t0) * emissionRate, static_cast<float>(maxParticles) + 1.0f);
        // The fraction carries over: at rate 10 and steps of 0.25 s, 2.5 owed emits 2 and keeps
        // 0.5, then 3.0 emits 3.
        int n = int(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
      }
      if (t1 < cycle) {
        cycleTime_ = t1;
        break;
      }
      if (!looping) {
        playing_ = false;
        cycleTime_ = cycle;
        break;
      }
      // With a cycle of 1, time 0.75 and dt 0.5, the first pass covers [0.75, 1) and the next [0,
      // 0.25).
      t0 = 0;
      t1 -= cycle;
      if (t1 <= 0) {
        cycleTime_ = 0;
        break;
      }
    }
  }
  // Culling box, in world units.
  if (particles_.empty()) {
    Vec2 at = transform().position();
    bounds_ = {at.x, at.y, 0, 0};
    return;
  }
  const Affine2 m = simulationSpace == SimulationSpace::Local ? transform().localToWorld() : Affine2{};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, big = 0;
  for (const Particle& p : particles_) {
    Vec2 w = m.Apply(p.position);
    x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    // One padding serves all: the largest diameter plus streak travel.
    big = std::max(big, p.size + p.velocity.Length() * streakLength);
  }
  bounds_ = {x0 - big, y0 - big, x1 - x0 + 2 * big, y1 - y0 + 2 * big};
}

bool ParticleSystem::WorldBounds(Rect& out) const {
  out = bounds_;
  return true;
}

void ParticleSystem::Draw(Painter& painter, const RenderView& view) {
  if (particles_.empty()) return;
  Affine2 m = view.worldToPixels;
  if (simulationSpace == SimulationSpace::Local) m = m * transform().localToWorld();
  painter.SetTransform(m);
  const float s0 = sizeOverLife.x, s1 = sizeOverLife.y;
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    Color c = Color::Lerp(startColor, endColor, t);
    if (c.a <= 0.004f) continue;
    float r = p.size * 0.5f * (s0 + (s1 - s0) * t);
    if (r <= 0) continue;
    switch (particleShape) {
      case ParticleShape::Circle: painter.FillCircle(p.position, r, c); break;
      case ParticleShape::Square: painter.FillRect({p.position.x - r, p.position.y - r, r * 2, r * 2}, c); break;
      case ParticleShape::Ring: painter.FillRing(p.position, r * 0.7f, r, c); break;
      case ParticleShape::Streak:
        painter.FillCapsule(p.position - p.velocity * streakLength, p.position, r, c);
        break;
      case ParticleShape::Spark: {  // a sliver, wide at the head, pointed at the tail
        Vec2 back = p.velocity * streakLength;
        if (back.SqrLength() < r * r) back = back.Normalized() * r;
        Vec2 side = Vec2{-back.y, back.x}.Normalized() * r;
        // Tail, side, tip, side: moving along +x with back 0.5 long and r 0.1, the offsets are
        // (-0.5, 0), (0, -0.1), (0.1, 0), (0, 0.1).
        Vec2 pts[4] = {p.position - back, p.position - side, p.position + back.Normalized() * r, p.position + side};
        painter.FillPolygon(pts, c);
        break;
      }
    }
  }
}

SIDEBRAWL_COMPONENT(ParticleSystem);

}  // namespace engine
