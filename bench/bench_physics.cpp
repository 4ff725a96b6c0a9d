// Physics costs: the same 1,000-body scene stepped through our layer (transform sync,
// layer upkeep, contact queue and callbacks) and through raw Box2D, and masked circle
// overlaps against it. Prints Google Benchmark's table, then one `name=value` line per
// figure; the last line is the overhead ratio (ours / raw).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kBodies = 1000;
constexpr int kColumns = 40;
constexpr int kSteps = 200;  // 4 s: the pile falls, collides and settles
constexpr float kDt = 0.02f;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

Vec2 BodyPosition(int i) { return {(i % kColumns) * 1.1f - kColumns * 0.55f, 1.0f + (i / kColumns) * 1.1f}; }
bool IsBox(int i) { return i % 2 == 1; }

// Counts the contacts it hears of, so every body has someone to tell.
struct ContactCounter : Component {
  int count = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
  void OnCollisionStay2D(const Collision2D&) override { ++count; }
  void OnCollisionExit2D(const Collision2D&) override { ++count; }
};

// Our layer: a scene of objects with bodies and colliders, stepped by its physics world.
template <bool kListening>
struct OurSceneT {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("Bench");
  PhysicsWorld* world = nullptr;
  // Objects are filled in dormant and then switched on, as templates are, so every
  // collider enters the world once with its final shape, in the raw world's order.
  OurSceneT() {
    GameObject* ground = scene->CreateDormant("Ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    scene->FinishBuilding(ground);
    for (int i = 0; i < kBodies; ++i) {
      GameObject* g = scene->CreateDormant("Body");
      g->SetLayer(i % 3 == 0 ? kEnemyLayer : kPlayerLayer);
      g->transform().SetPosition(BodyPosition(i));
      g->AddComponent<Rigidbody2D>();
      if (IsBox(i))
        g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
      else
        g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
      if (kListening) g->AddComponent<ContactCounter>();
      scene->FinishBuilding(g);
    }
    world = &scene->System<PhysicsWorld>();
  }
  void Step() { world->FixedStep(*scene); }
};
using OurScene = OurSceneT<false>;
using OurListeningScene = OurSceneT<true>;

// Corners in the order our box collider gives them, so both worlds hold identical
// shapes and simulate the same pile.
void SetBox(b2PolygonShape& box, float hx, float hy) {
  b2Vec2 v[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  box.Set(v, 4);
}

// Raw Box2D: the same bodies, shapes, friction, masses and iterations.
struct RawScene {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -30));
  RawScene() {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2Body* ground = world->CreateBody(&gd);
    b2PolygonShape floor;
    SetBox(floor, 100, 0.5f);
    b2FixtureDef gf;
    gf.shape = &floor;
    gf.friction = 0.4f;
    ground->CreateFixture(&gf);
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      Vec2 p = BodyPosition(i);
      bd.position.Set(p.x, p.y);
      bd.angularDamping = 0.05f;
      b2Body* b = world->CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = 0.4f;
      b2PolygonShape box;
      SetBox(box, 0.4f, 0.4f);
      b2FixtureDef fd;
      fd.shape = IsBox(i) ? static_cast<b2Shape*>(&box) : &circle;
      fd.friction = 0.4f;
      fd.density = 1.0f;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      md.I *= 1.0f / md.mass;  // mass 1 kg, as our bodies default to, computed the same way
      md.mass = 1.0f;
      b->SetMassData(&md);
    }
  }
  void Step() { world->Step(kDt, 8, 3); }
};

template <class S>
double StepMilliseconds() {
  S s;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) s.Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Step1000Ours(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    OurScene s;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) s.Step();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Step1000Ours)->Unit(benchmark::kMillisecond);

void BM_Step1000OursListening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    OurListeningScene s;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) s.Step();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Step1000OursListening)->Unit(benchmark::kMillisecond);

void BM_Step1000Raw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RawScene s;
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) s.Step();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_Step1000Raw)->Unit(benchmark::kMillisecond);

std::vector<Vec2> QueryCentres() {
  std::vector<Vec2> centres;
  uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1664525u + 1013904223u;
    float u = (x >> 8) / 16777216.0f;
    x = x * 1664525u + 1013904223u;
    float v = (x >> 8) / 16777216.0f;
    centres.push_back({(u - 0.5f) * kColumns * 1.1f, v * 4.0f});
  }
  return centres;
}

void BM_OverlapCircleMasked(benchmark::State& state) {
  OurScene s;
  for (int i = 0; i < kSteps; ++i) s.Step();
  auto centres = QueryCentres();
  std::vector<Collider2D*> results;
  const LayerMask mask = LayerMask::Of(kEnemyLayer);
  size_t found = 0;
  for (auto _ : state)
    for (Vec2 c : centres) found += Physics2D::OverlapCircleNonAlloc(*s.scene, c, 1.5f, mask, results);
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(centres.size()));
}
BENCHMARK(BM_OverlapCircleMasked)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Warn);
  Time::Reset();
  Physics::ResetSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Alternating runs, best of each, so both sides see the same machine state.
  double ours = 1e30, raw = 1e30, listening = 1e30;
  for (int r = 0; r < 7; ++r) {
    raw = std::min(raw, StepMilliseconds<RawScene>());
    ours = std::min(ours, StepMilliseconds<OurScene>());
    listening = std::min(listening, StepMilliseconds<OurListeningScene>());
  }
  OurScene s;
  for (int i = 0; i < kSteps; ++i) s.Step();
  auto centres = QueryCentres();
  std::vector<Collider2D*> results;
  const LayerMask mask = LayerMask::Of(kEnemyLayer);
  double bestQuery = 1e30;
  size_t found = 0;
  for (int r = 0; r < 20; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    for (Vec2 c : centres) found += Physics2D::OverlapCircleNonAlloc(*s.scene, c, 1.5f, mask, results);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    bestQuery = std::min(bestQuery, ns / centres.size());
  }
  std::printf("physics_step_raw_ms=%.3f\n", raw / kSteps);
  std::printf("physics_step_ours_ms=%.3f\n", ours / kSteps);
  // Every body with a component hearing enter, stay and exit: the cost of delivering them.
  std::printf("physics_step_ours_listening_ms=%.3f\n", listening / kSteps);
  std::printf("physics_overhead_ratio_listening=%.3f\n", listening / raw);
  std::printf("overlap_circle_results=%.2f\n", static_cast<double>(found) / (20.0 * centres.size()));
  std::printf("overlap_circle_ns=%.0f\n", bestQuery);
  std::printf("physics_overhead_ratio=%.3f\n", ours / raw);
  return 0;
}
