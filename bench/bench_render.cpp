// Drawing cost of a busy battle frame with the software renderer at 1280x720: 60 posed
// figures of about 20 outlined shapes each and 500 particles. Target: <= 8 ms a frame.
// `bench_render --png out.png` also writes the frame, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {

// skin colours the head and hands, main the torso and arms, accent the cape, emblem and visor, and
// dark the legs, belt and hair.
struct Palette {
  Color skin, main, accent, dark;
};

// Position and rotation are local to parent, so a part follows whatever it hangs from. The
// renderer is returned so that callers can parent further parts to its transform or change its
// look.
SpriteRenderer* Part(Scene& s, const char* name, Transform* parent, Vec2 at, float rot, Sprite sprite, Color c,
                     int order) {
  auto* go = s.CreateGameObject(name, parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalRotation(rot);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = c;
  r->sortingOrder = order;
  r->outlineColor = Color::Hex(0x111318);
  r->outlineWidth = 0.035f;
  return r;
}

// A limb: an upper and a lower capsule from a joint, with a hand or foot at the end.
void Limb(Scene& s, Transform* parent, Vec2 at, float a0, float a1, Color c, Color end, int order, bool foot) {
  // The capsule is shifted down from its object's origin, which leaves the joint near its upper
  // end, so a0 swings the limb from the shoulder or hip instead of spinning it about its middle.
  auto* upper = Part(s, "upper", parent, at, a0, Sprite::Capsule({0.14f, 0.36f}, {0, -0.16f}), c, order);
  // Parented to the upper half, so a1 is the bend of the knee or elbow and adds to a0. A limb
  // takes three sorting orders, from order to order + 2.
  auto* lower = Part(s, "lower", &upper->transform(), {0, -0.32f}, a1, Sprite::Capsule({0.12f, 0.34f}, {0, -0.15f}),
                     c, order + 1);
  if (foot)
    Part(s, "foot", &lower->transform(), {0.05f, -0.33f}, 0, Sprite::Rounded({0.22f, 0.09f}, 0.04f), end, order + 2);
  else
    Part(s, "hand", &lower->transform(), {0, -0.32f}, 0, Sprite::Disc(0.075f), end, order + 2);
}

// Builds 19 outlined or plain parts: four limbs of three each, then cape, torso, belt, emblem,
// head, visor and hair. phase picks the moment of the walk, and index the figure's place in the
// drawing order.
void Figure(Scene& s, Vec2 at, float phase, bool facingLeft, const Palette& p, int index) {
  auto* root = s.CreateGameObject("Fighter");
  root->transform().SetPosition(at);
  // Mirroring the root flips every part below it, so the pose is written once, facing right.
  root->transform().SetLocalScale({facingLeft ? -1.0f : 1.0f, 1});
  // Part orders run from 0 to 10 in every figure, so it is the group's order that tells one figure
  // from the next.
  root->AddComponent<SortingGroup>()->sortingOrder = index;
  Transform* r = &root->transform();
  // Between -35 and 35 degrees. Legs take it with opposite signs, and each arm opposes the leg on
  // its own side. For index 1 the phase is 0.9, giving about 27.
  float swing = std::sin(phase) * 35;
  Limb(s, r, {-0.08f, -0.05f}, -swing, 20, p.dark, p.dark, 0, true);      // back leg
  Limb(s, r, {-0.12f, 0.55f}, swing - 10, -30, p.main, p.skin, 1, false);  // back arm
  Sprite cape = Sprite::Poly({{-0.15f, 0.62f}, {0.1f, 0.62f}, {-0.05f, -0.1f}, {-0.42f, -0.05f}});
  // The slower 0.7 factor keeps the cape out of step with the torso's tilt.
  Part(s, "cape", r, {0, 0}, std::sin(phase * 0.7f) * 8, cape, p.accent, 2);
  // The belt, emblem and head hang from the torso and tilt with it; the limbs and cape hang from
  // the root and do not.
  auto* torso = Part(s, "torso", r, {0, 0.32f}, std::sin(phase) * 4, Sprite::Rounded({0.36f, 0.5f}, 0.1f), p.main, 3);
  Part(s, "belt", &torso->transform(), {0, -0.17f}, 0, Sprite::Box({0.38f, 0.06f}), p.dark, 4);
  Part(s, "emblem", &torso->transform(), {0.02f, 0.07f}, 45, Sprite::Box({0.1f, 0.1f}), p.accent, 4);
  auto* head = Part(s, "head", &torso->transform(), {0.02f, 0.42f}, 0, Sprite::Disc(0.17f), p.skin, 5);
  Sprite visor = Sprite::Rounded({0.2f, 0.07f}, 0.03f, {0.06f, 0.02f});
  // Part gives every shape an outline, so the visor's is removed afterwards.
  Part(s, "visor", &head->transform(), {0, 0}, 0, visor, p.accent, 6)->outlineWidth = 0;
  Sprite hair = Sprite::Poly({{-0.18f, 0.02f}, {-0.1f, 0.2f}, {0.12f, 0.19f}, {0.17f, 0.08f}, {-0.02f, 0.1f}});
  Part(s, "hair", &head->transform(), {0, 0}, 0, hair, p.dark, 6);
  Limb(s, r, {0.06f, -0.05f}, swing, 15, p.dark, p.dark, 7, true);         // front leg
  Limb(s, r, {0.1f, 0.55f}, -swing + 10, -40, p.main, p.skin, 8, false);   // front arm
}

struct World {
  Scene scene{"Bench"};
  World() {
    Time::Reset();
    auto* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera2D>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Hex(0x2a3142);
    auto* ground = scene.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -4.6f});
    auto* g = ground->AddComponent<SpriteRenderer>();
    g->sprite = Sprite::Box({20, 1});
    g->color = Color::Hex(0x3b3f4c);
    g->sortingLayerName = "Background";
    const Palette hero{Color::Hex(0xf1c8a5), Color::Hex(0x2f6fd6), Color::Hex(0xf2d24b), Color::Hex(0x1e2a44)};
    const Palette villain{Color::Hex(0xc9a3a0), Color::Hex(0x8a1f3a), Color::Hex(0x6b2fa0), Color::Hex(0x24121a)};
    int index = 0;
    // index runs on through both loops, 0 to 59. It gives each figure its own phase, turns every
    // third one left and alternates the palettes. Columns span x from -7.6 to 7.7, rows y from 3.2
    // down to -4.55.
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 10; ++col, ++index)
        Figure(scene, {-7.6f + col * 1.7f, 3.2f - row * 1.55f}, index * 0.9f, (index % 3) == 0,
               index % 2 ? villain : hero, index);
    // Five emitters with a burst of 100 each make the 500 particles.
    for (int i = 0; i < 5; ++i) {
      auto* go = scene.CreateGameObject("Sparks");
      // Kept inactive while its fields are set, so that the system is switched on with its final
      // settings.
      go->SetActive(false);
      go->transform().SetPosition({-6.0f + i * 3, -1});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->bursts = {{0, 100}};
      ps->maxParticles = 100;
      // Far longer than the half second simulated below, so no particle dies before the frame is
      // drawn.
      ps->lifetime = {30, 30};
      ps->speed = {0.5f, 2.5f};
      ps->drag = 1.5f;
      ps->startSize = {0.06f, 0.16f};
      ps->startColor = i % 2 ? Color::Hex(0xffd45a) : Color::Hex(0x7fd8ff);
      // Derived from startColor, so it has to follow that assignment.
      ps->endColor = ps->startColor.WithAlpha(0.2f);
      ps->particleShape = i % 2 ? ParticleShape::Circle : ParticleShape::Spark;
      ps->sortingLayerName = "Effects";
      go->SetActive(true);
    }
    auto* label = scene.CreateGameObject("Damage");
    label->transform().SetPosition({0, 4.3f});
    auto* t = label->AddComponent<TextLabel>();
    t->text = "60 fighters, 500 particles";
    t->fontSize = 0.45f;
    t->color = Color::Hex(0xffe066);
    t->outlineColor = Color::Black();
    t->sortingLayerName = "Effects";
    scene.StepSeconds(0.5f);  // particles spread out
  }
};

// Benchmark functions receive only their state, so they reach the scene through this. main owns
// the World and sets the pointer before any frame is drawn.
World* g_world = nullptr;

// Renders without stepping the scene, so every measured frame shows the same moment with the same
// particle count.
void DrawFrame() { g_world->scene.System<RenderSystem>().Render(g_world->scene); }

void BM_RenderFrame(benchmark::State& state) {
  for (auto _ : state) DrawFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  // Stops one short of the end so that argv[i + 1] is always an argument; a trailing --png without
  // a path is ignored.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--png") == 0) png = argv[i + 1];
  benchmark::Initialize(&argc, argv);
  Graphics::Use(std::make_unique<SoftwareRenderer>(1280, 720));
  World world;
  g_world = &world;
  benchmark::RunSpecifiedBenchmarks();

  // The figure: the best of several batches, since a shared machine only ever adds time.
  DrawFrame();
  // Reset after a warm-up frame and followed by a single draw, so the counters describe exactly
  // one frame.
  Graphics::renderer()->ResetStats();
  DrawFrame();
  // A copy, so the timed frames below cannot change the counts that are printed.
  const RenderStats s = Graphics::renderer()->stats();
  double ms = 1e9;
  // Each batch averages 15 frames, and the lowest of the 8 averages is kept.
  for (int batch = 0; batch < 8; ++batch) {
    const int frames = 15;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) DrawFrame();
    ms = std::min(ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames);
  }
  std::printf("primitives_per_frame=%d\ntriangles_per_frame=%d\nbatches_per_frame=%d\n", s.primitives, s.triangles,
              s.drawCalls);
  // Saved before the renderer is stopped, while the last frame drawn is still there.
  if (!png.empty()) Graphics::SaveScreenshot(png);
  g_world = nullptr;
  Graphics::Stop();
  std::printf("render_frame_ms=%.3f\n", ms);
  return 0;
}
