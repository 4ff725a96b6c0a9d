// The sidebrawl executable: parses the command line, sets up content, opens the window
// (unless headless) and runs the frame loop until the player quits or a limit is hit.
#include "engine/assets/SourceDir.h"
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/InputScript.h"
#include "engine/platform/AdService.h"
#include "engine/platform/SettingsStore.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/platform/Window.h"
#include "game/GameInfo.h"
#include "game/run/LaunchOptions.h"
#include "game/run/RunReport.h"

namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

fs::path FindContentRoot(const std::string& flag, const char* argv0) {
  if (!flag.empty()) return fs::path(flag);
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
  for (fs::path candidate : {fs::path("content"), exe / "content", exe / ".." / "content", exe / ".." / ".." / "content",
                             engine::SourceContentDir()})
    if (fs::is_directory(candidate, ec)) return candidate;
  return engine::SourceContentDir();
}

// The start scene until the menu exists: an empty stage the other subsystems draw into.
void BuildPlaceholder(engine::Scene& scene) { scene.CreateGameObject("Placeholder"); }

// Set from a signal handler; the frame loop reads it between frames.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }

// Ctrl-C and SIGTERM end the run after the frame in progress, so the report still gets written.
void CatchStopSignals() {
  // SDL would otherwise turn them into a quit event that only a window sees.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// A bad command line ends the run before anything starts, with one line saying why.
struct UsageError {
  std::string message;
};

// A whole decimal number, nothing before or after it.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

int64_t ParseFrames(const std::string& text) {
  int64_t n = 0;
  // Beyond a billion frames (six months at 60 Hz) a limit is surely a typo.
  if (!ParseWhole(text, n) || n <= 0 || n > 1'000'000'000)
    throw UsageError{"--frames: expected a whole number of frames from 1 to 1000000000, got \"" + text + "\""};
  return n;
}

double ParseSeconds(const std::string& text) {
  double s = 0.0;
  if (!ParseWhole(text, s) || !std::isfinite(s) || s <= 0.0 || s > 1.0e7)
    throw UsageError{"--seconds: expected a number of seconds above 0 and at most 10000000, got \"" + text + "\""};
  return s;
}

uint64_t ParseSeed(const std::string& text) {
  uint64_t seed = 0;
  // from_chars takes no sign for an unsigned type, so "-1" fails here instead of wrapping.
  if (!ParseWhole(text, seed))
    throw UsageError{"--seed: expected a whole number from 0 to 18446744073709551615, got \"" + text + "\""};
  return seed;
}

bool HoldsJson(const fs::path& dir) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) return true;
  return false;
}

void CheckContentRoot(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) throw UsageError{"--content: no folder \"" + root.string() + "\""};
  if (!HoldsJson(root)) throw UsageError{"--content: \"" + root.string() + "\" holds no content (no .json files)"};
}

// Files named on the command line are checked before the first scene, so a typo is an
// error instead of a run that quietly lacks its fighter or stage.
void CheckRunFiles(const game::LaunchOptions& opt) {
  std::error_code ec;
  auto underContent = [](const char* flag, const std::string& path) {
    if (!path.empty() && !engine::Assets::Exists(path))
      throw UsageError{std::string(flag) + ": no file \"" + path + "\" under " + engine::Assets::root().string()};
  };
  underContent("--fighter", opt.fighter);
  underContent("--stage", opt.stage);
  for (const std::string& path : opt.allies) underContent("--allies", path);
  for (const std::string& path : opt.enemies) underContent("--enemies", path);
  if (!opt.scene.empty() && !engine::SceneManager::HasScene(opt.scene) &&
      !engine::Assets::Exists("scenes/" + opt.scene + ".json"))
    throw UsageError{"--scene: no scene \"" + opt.scene + "\" (no built-in scene and no scenes/" + opt.scene +
                     ".json under " + engine::Assets::root().string() + ")"};
  if (!opt.inputScript.empty()) {
    if (fs::is_directory(opt.inputScript, ec))
      throw UsageError{"--input-script: \"" + opt.inputScript + "\" is a folder, not a script file"};
    if (!fs::is_regular_file(opt.inputScript, ec))
      throw UsageError{"--input-script: no file \"" + opt.inputScript + "\""};
  }
  if (!opt.dataDir.empty() && fs::exists(opt.dataDir, ec) && !fs::is_directory(opt.dataDir, ec))
    throw UsageError{"--data-dir: \"" + opt.dataDir + "\" is a file, not a folder"};
}

std::string PickStartScene(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (engine::SceneManager::HasScene("Menu") || engine::Assets::Exists("scenes/Menu.json")) return "Menu";
  // Until the menu exists the game opens where a fighter can be played.
  if (engine::SceneManager::HasScene("Training") || engine::Assets::Exists("scenes/Training.json")) return "Training";
  return "Placeholder";
}

// One frame of the game; false when a limit is reached or the window closes.
struct FrameLoop {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last;
  int64_t frames = 0;
  double elapsed = 0.0;
};

bool RunFrame(FrameLoop& loop) {
  const game::LaunchOptions& opt = game::Launch();
  bool running = true;
  float dt = kHeadlessFrame;
  if (!opt.headless) {
    running = engine::Window::PumpEvents();
    auto now = FrameLoop::Clock::now();
    dt = std::chrono::duration<float>(now - loop.last).count();
    loop.last = now;
    if (dt > 0.1f) dt = 0.1f;  // a stall (window drag, debugger) is not a leap in time
  }
  engine::AppLoop::RunFrame(dt);
  ++loop.frames;
  loop.elapsed += dt;
  if (opt.frames > 0 && loop.frames >= opt.frames) running = false;
  if (opt.seconds > 0 && loop.elapsed + 1e-6 >= opt.seconds) running = false;
  return running;
}

}  // namespace

int main(int argc, char** argv) {
  game::LaunchOptions& opt = game::Launch();
  bool checkContent = false;
  bool verbose = false;
  CLI::App cli{std::string(game::GameName()) + " " + game::GameVersion() + ": a side-scrolling action brawler"};
  cli.add_flag("--headless", opt.headless, "Run without window or sound, on a fixed 60 Hz clock");
  // Numbers are read as text and checked here: the library's own messages for a bad
  // number print the type's whole range, and it lets 0 and nan through.
  std::string framesText, secondsText, seedText;
  cli.add_option("--frames", framesText, "Stop after this many frames (1 or more)");
  cli.add_option("--seconds", secondsText, "Stop after this many seconds of play (above 0)");
  cli.add_option("--seed", seedText, "Seed of the run's random numbers (0 or more)");
  cli.add_option("--scene", opt.scene, "Start in this scene (\"Menu\", \"Training\", \"Skirmish\", ...)");
  cli.add_option("--stage", opt.stage, "Stage asset to play (path under content/)");
  cli.add_option("--fighter", opt.fighter, "The player's fighter (template path under content/)");
  cli.add_flag("--autoplay", opt.autoplay, "The AI drives the player's fighter too");
  cli.add_option("--allies", opt.allies, "Skirmish: the player's allies, kinds or template paths (A,B,...)")->delimiter(',');
  cli.add_option("--enemies", opt.enemies, "Skirmish: the enemies, kinds or template paths (C,D,...)")->delimiter(',');
  cli.add_option("--side", opt.side, "Training, Skirmish, Sparring: the side played, hero or villain (default: the fighter's)")
      ->check(CLI::IsMember({"hero", "villain"}));
  cli.add_option("--input-script", opt.inputScript, "Replay timed input events from this file");
  cli.add_option("--report", opt.report, "Write a JSON summary of the run to this file at exit");
  cli.add_option("--screenshot", opt.screenshot, "Save the last frame to this PNG file");
  cli.add_option("--data-dir", opt.dataDir, "Keep saved progress and settings in this folder");
  cli.add_option("--content", opt.content, "Content root folder");
  cli.add_flag("--check-content", checkContent, "Validate all content and exit (non-zero on errors)");
  cli.add_flag("-v,--verbose", verbose, "Log debug lines");
  // One line per bad command line, like the checks below.
  cli.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + "\n"; });
  CLI11_PARSE(cli, argc, argv);

  engine::Log::SetLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
  try {
    if (!framesText.empty()) opt.frames = static_cast<int>(ParseFrames(framesText));
    if (!secondsText.empty()) opt.seconds = static_cast<float>(ParseSeconds(secondsText));
    if (!seedText.empty()) opt.seed = ParseSeed(seedText);
    for (auto* side : {&opt.allies, &opt.enemies})
      for (std::string& kind : *side) kind = game::FighterTemplatePath(kind);
    if (!opt.content.empty()) CheckContentRoot(opt.content);
    engine::Assets::SetRoot(FindContentRoot(opt.content, argv[0]));
    if (!checkContent) CheckRunFiles(opt);
  } catch (const UsageError& e) {
    std::cerr << e.message << '\n';
    return 2;
  }

  if (checkContent) {
    engine::Log::SetLevel(engine::LogLevel::Off);  // the summary below lists every error once
    engine::Physics::LoadSettings();  // templates name their layers; the names come from here
    auto errors = engine::Assets::ValidateAll();
    for (auto& e : errors) std::cerr << e << '\n';
    if (!errors.empty()) {
      std::cerr << errors.size() << " content error(s) in " << engine::Assets::root().string() << '\n';
      return 1;
    }
    std::cout << "content ok: " << engine::Assets::root().string() << '\n';
    return 0;
  }

  engine::Random::Seed(opt.seed);
  CatchStopSignals();
  engine::SceneManager::RegisterScene("Placeholder", BuildPlaceholder);
  engine::UseSceneFiles();

  if (!opt.headless) {
    if (!engine::Window::Open(game::GameName(), 1280, 720)) {
      std::cerr << "No display available (" << engine::Window::lastError()
                << "). Run with --headless to play without a window.\n";
      return 2;
    }
  }

  // Services start here, each after the window (if any) exists and before the first scene.
  // (physics layers, graphics, input replay, audio, settings store: one call each)
  // The window's renderer; headless: offscreen pixels when a screenshot is wanted, else none.
  engine::Graphics::Start(engine::Window::sdlWindow(), !opt.screenshot.empty());
  engine::Physics::LoadSettings();  // layer names, collision matrix and gravity from content/physics.json
  engine::DeviceInput::Start();  // keys, mouse, touches, controllers from the window's events
  engine::Window::events().Connect(engine::DeviceInput::HandleEvent).Release();
  // The app leaving the screen reaches the scene's components (the battle pauses).
  engine::Window::applicationFocused().Connect([](bool focused) {
    if (engine::Scene* s = engine::SceneManager::activeScene()) s->SendApplicationFocus(focused);
  }).Release();
  engine::Window::applicationPaused().Connect([](bool paused) {
    if (engine::Scene* s = engine::SceneManager::activeScene()) s->SendApplicationPause(paused);
  }).Release();
  if (!opt.inputScript.empty() && !engine::InputScript::Play(opt.inputScript)) return 1;
  engine::AudioDevice::Start(opt.headless);  // the null backend when headless or without a device
  engine::AudioMixer::Main().LoadSettings();  // authored group levels and limiter from content/audio.json
  // Ads: the local stand-in, which draws labelled placeholders and never reaches the network.
  engine::AdService::Install(std::make_unique<engine::LocalAdService>());
  engine::SettingsStore::Start(opt.dataDir);  // empty: the per-user folder from SDL_GetPrefPath

  if (!engine::SceneManager::LoadSceneNow(PickStartScene(opt.scene))) return 1;

  static FrameLoop loop;
  loop.last = FrameLoop::Clock::now();
#ifdef __EMSCRIPTEN__
  // The browser owns the frame loop and calls us from its animation callback; main()
  // never returns there, so nothing below runs. The settings store saves every frame.
  emscripten_set_main_loop([] {
    if (!RunFrame(loop)) emscripten_cancel_main_loop();
  }, 0, true);
#else
  while (g_stopSignal == 0 && RunFrame(loop)) {
  }
#endif

  engine::AppLoop::shutdown().Invoke();
  // Services that write files at exit (screenshot) go here.
  int rc = 0;
  if (!opt.screenshot.empty() && !engine::Graphics::SaveScreenshot(opt.screenshot)) rc = 1;
  engine::Graphics::Stop();  // the renderer goes before its window
  if (!opt.report.empty() && !game::RunReport::Write(opt.report)) rc = 1;
  // Stopped by a signal: the report is written, but the run did not end as asked.
  if (g_stopSignal != 0) rc = 128 + g_stopSignal;
  engine::SceneManager::Shutdown();
  engine::Window::Close();
  SDL_Quit();
  return rc;
}
