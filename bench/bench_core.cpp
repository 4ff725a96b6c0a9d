// Engine core costs: the frame loop, template instantiation and event dispatch.
// Prints Google Benchmark's table, then one `name=value` line per figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Overrides Update with an empty body, so a frame of these costs the loop and the virtual calls
// and no component work.
struct Empty : Component {
  void Update() override {}
};
struct BenchA : Component {
  float a = 0;
  static void Describe(Fields<BenchA>& f) { f.Field("a", &BenchA::a); }
};
// The template fills link with ".", so instantiating it handles a component reference as well as
// plain numbers.
struct BenchB : Component {
  int b = 0;
  Ref<Transform> link;
  static void Describe(Fields<BenchB>& f) { f.Field("b", &BenchB::b).Field("link", &BenchB::link); }
};

}  // namespace

SIDEBRAWL_COMPONENT(BenchA);
SIDEBRAWL_COMPONENT(BenchB);

namespace {

// 10 objects, 15 components: a fighter-sized template.
nlohmann::json FighterLikeTemplate() {
  // The root carries 6 BenchA and each of the 9 children one BenchB: 1 + 9 = 10 objects, 6 + 9 =
  // 15 components.
  nlohmann::json root = {{"name", "Fighter"}, {"components", nlohmann::json::array()}};
  for (int i = 0; i < 6; ++i) root["components"].push_back({{"type", "BenchA"}, {"a", i}});
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < 9; ++i) {
    nlohmann::json c = {{"name", "Part" + std::to_string(i)}, {"position", {i, 1}}};
    // The brace levels matter: json::array takes the outer list as elements, so this gives an
    // array holding one component object, not an array of key and value pairs.
    c["components"] = nlohmann::json::array({{{"type", "BenchB"}, {"b", i}, {"link", "."}}});
    children.push_back(c);
  }
  root["children"] = children;
  return root;
}

void BM_FrameLoop10kEmptyUpdates(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  for (int i = 0; i < 1000; ++i) {
    GameObject* g = scene.CreateGameObject("G");
    for (int k = 0; k < 10; ++k) g->AddComponent<Empty>();
  }
  // One step before timing keeps whatever the scene does only on its first step out of the
  // measurement.
  scene.Step(1.0f / 60);
  for (auto _ : state) scene.Step(1.0f / 60);
}
BENCHMARK(BM_FrameLoop10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  nlohmann::json t = FighterLikeTemplate();
  for (auto _ : state) {
    LoadContext ctx("bench");
    GameObject* g = InstantiateJson(t, scene, nullptr, ctx);
    // Destroying inside the loop keeps the scene the same size for each iteration, and its cost is
    // part of the figure.
    scene.DestroyImmediate(g);
  }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

void BM_EventTo8Listeners(benchmark::State& state) {
  Event<int> e;
  std::vector<Connection> keep;
  int sink = 0;
  // The connections are kept for the whole run. Being declared after e, keep is also destroyed
  // before it.
  for (int i = 0; i < 8; ++i) keep.push_back(e.Connect([&sink](int v) { sink += v; }));
  for (auto _ : state) {
    e.Invoke(1);
    // Makes the sum count as used, so the compiler cannot drop the listeners' work.
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_EventTo8Listeners);

// Reads the clock once around the whole run, so its cost is spread over the reps. reps must be
// above zero, as it is the divisor.
template <class F>
double MeanSeconds(int reps, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Repeats the three setups with fixed rep counts, whatever filter the benchmarks ran with. Each
// block destroys its objects before the next is timed.
void PrintFigures() {
  Time::Reset();
  {
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
      GameObject* g = scene.CreateGameObject("G");
      for (int k = 0; k < 10; ++k) g->AddComponent<Empty>();
    }
    scene.Step(1.0f / 60);
    std::printf("frame_10k_components_ms=%.4f\n", MeanSeconds(2000, [&] { scene.Step(1.0f / 60); }) * 1e3);
  }
  {
    Scene scene;
    nlohmann::json t = FighterLikeTemplate();
    std::printf("instantiate_destroy_template_us=%.2f\n", MeanSeconds(2000, [&] {
                  LoadContext ctx("bench");
                  scene.DestroyImmediate(InstantiateJson(t, scene, nullptr, ctx));
                }) * 1e6);
  }
  {
    Event<int> e;
    std::vector<Connection> keep;
    // volatile forces a real load and store per call. The total, 2,000,000 * 8 = 16 million, fits
    // an int.
    volatile int sink = 0;
    for (int i = 0; i < 8; ++i) keep.push_back(e.Connect([&sink](int v) { sink = sink + v; }));
    std::printf("event_8_listeners_ns=%.2f\n", MeanSeconds(2000000, [&] { e.Invoke(1); }) * 1e9);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}
