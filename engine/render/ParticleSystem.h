#pragma once
// Pooled particles: bursts at set times of each cycle and a continuous rate, a random
// lifetime, speed and direction within a spread, gravity and drag, and size and colour
// that change over each particle's life. Particles live in the emitter's space (move with
// it) or in world space (left behind). Stepped in Update with game time, so a hit-stop
// freezes them too, unless useUnscaledTime.
//
// Randomness is the emitter's own, so effects never shift the game's seeded sequence.
#include <cstdint>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class ParticleShape { Circle, Square, Streak, Ring, Spark };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("time", &ParticleBurst::time).Range(0, Limits::kDuration);
    f.Field("count", &ParticleBurst::count).Range(0, 10000);
  }
};

class ParticleSystem : public WorldRenderer {
 public:
  bool playOnAwake = true;
  bool looping = false;
  float duration = 1.0f;     // seconds of one emission cycle
  float emissionRate = 0.0f;  // particles a second while the cycle runs
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;
  Vec2 lifetime{0.5f, 1.0f};  // seconds, min and max
  Vec2 speed{1.0f, 3.0f};     // world units a second, min and max
  float direction = 90.0f;    // degrees, 0 = +x, in the emitter's frame (mirrored with its x scale)
  float spread = 360.0f;      // degrees, the full width of the cone
  float emitRadius = 0.0f;    // particles start anywhere within this disc
  Vec2 gravity{0, 0};         // world units a second squared
  float drag = 0.0f;          // fraction of velocity lost a second
  Vec2 startSize{0.1f, 0.2f};  // world units (diameter), min and max
  Vec2 sizeOverLife{1.0f, 0.0f};  // size multiplier at birth and at death
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  ParticleShape particleShape = ParticleShape::Circle;
  float streakLength = 0.05f;  // Streak and Spark: seconds of travel drawn behind the particle
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;

  template <class C>
  static void Describe(Fields<C>& f) {
    WorldRenderer::Describe(f);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("duration", &ParticleSystem::duration).Range(0, Limits::kDuration);
    f.Field("emissionRate", &ParticleSystem::emissionRate).Range(0, 100000);
    f.Field("bursts", &ParticleSystem::bursts);
    f.Field("maxParticles", &ParticleSystem::maxParticles).Range(0, 10000);
    f.Field("lifetime", &ParticleSystem::lifetime).Range(0, Limits::kDuration);
    f.Field("speed", &ParticleSystem::speed).Range(-Limits::kSpeed, Limits::kSpeed);
    f.Field("direction", &ParticleSystem::direction).Range(-Limits::kAngle, Limits::kAngle);
    f.Field("spread", &ParticleSystem::spread).Range(-Limits::kAngle, Limits::kAngle);
    f.Field("emitRadius", &ParticleSystem::emitRadius).Range(0, Limits::kDistance);
    f.Field("gravity", &ParticleSystem::gravity).Range(-Limits::kForce, Limits::kForce);
    f.Field("drag", &ParticleSystem::drag).Range(0, Limits::kScale);
    f.Field("startSize", &ParticleSystem::startSize).Range(0, Limits::kDistance);
    f.Field("sizeOverLife", &ParticleSystem::sizeOverLife).Range(0, Limits::kScale);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("endColor", &ParticleSystem::endColor);
    f.Field("particleShape", &ParticleSystem::particleShape);
    f.Field("streakLength", &ParticleSystem::streakLength).Range(0, Limits::kDistance);
    f.Field("simulationSpace", &ParticleSystem::simulationSpace);
    f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  }

  // Starts a new cycle (bursts at time 0 fire on the next update).
  void Play();
  // Stops emitting; live particles finish their lives unless clear.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits count particles now, playing or not.
  void Emit(int count);
  // Emitting (a cycle is running).
  bool isPlaying() const { return playing_; }
  // Emitting or still showing particles: an effect pool may reuse the object once false.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float cycleTime() const { return cycleTime_; }

  // Advances by dt seconds (Update calls it with the frame's time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Draw(Painter& painter, const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life, size;
  };
  float Rand01();
  float RandRange(Vec2 range) { return range.x + (range.y - range.x) * Rand01(); }

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint64_t rng_ = 0;
  Rect bounds_{};
};

}  // namespace engine

SIDEBRAWL_ENUM_NAMES(engine::SimulationSpace, "Local", "World");
SIDEBRAWL_ENUM_NAMES(engine::ParticleShape, "Circle", "Square", "Streak", "Ring", "Spark");
