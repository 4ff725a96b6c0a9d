#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 512;
constexpr int kMinQueuedFrames = 2048;  // ~46 ms at 44.1 kHz

struct DeviceState {
  AudioDevice::Backend backend = AudioDevice::Backend::None;
  SDL_AudioDeviceID device = 0;
  bool startedSubsystem = false;
  double nullCarry = 0.0;  // fractional frames owed to the null backend
  std::array<float, kBlockFrames * 2> block{};
  float frameDt = 1.0f / 60.0f;  // the frame being run, from the loop's beforeFrame
  Connection beforeHook, frameHook, shutdownHook;
};
DeviceState& D() {
  static DeviceState d;
  return d;
}

// Phones send these when the game leaves and regains the screen; a game in the
// background must fall silent, and its queue must not drain into a gap on return.
int BackgroundWatch(void*, SDL_Event* e) {
  if (e->type == SDL_APP_WILLENTERBACKGROUND) AudioDevice::SetPaused(true);
  if (e->type == SDL_APP_DIDENTERFOREGROUND) AudioDevice::SetPaused(false);
  return 1;
}

}  // namespace

const char* AudioDevice::BackendName(Backend b) {
  switch (b) {
    case Backend::Null: return "null";
    case Backend::Sdl: return "sdl";
    default: return "none";
  }
}

AudioDevice::Backend AudioDevice::Start(bool headless) {
  DeviceState& d = D();
  if (d.backend != Backend::None) return d.backend;
  d.backend = Backend::Null;
  if (headless) {
    Log::Info("Audio: headless, mixing without a device");
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("Audio: no audio system ({}); playing silently", SDL_GetError());
  } else {
    d.startedSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = nullptr;  // queued: we push blocks from the game thread
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware wants something else.
    d.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d.device == 0) {
      Log::Warn("Audio: no sound device opened ({}); playing silently", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      d.startedSubsystem = false;
    } else {
      d.backend = Backend::Sdl;
      SDL_PauseAudioDevice(d.device, 0);
      SDL_AddEventWatch(BackgroundWatch, nullptr);
      Log::Info("Audio: playing on \"{}\" at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
                AudioMixer::kSampleRate);
    }
  }
  d.beforeHook = AppLoop::beforeFrame().Connect([](float dt) { D().frameDt = dt; });
  d.frameHook = AppLoop::afterFrame().Connect([] { Pump(D().frameDt); });
  d.shutdownHook = AppLoop::shutdown().Connect([] { Stop(); });
  return d.backend;
}

void AudioDevice::Stop() {
  DeviceState& d = D();
  if (d.device) {
    SDL_DelEventWatch(BackgroundWatch, nullptr);
    SDL_CloseAudioDevice(d.device);
    d.device = 0;
  }
  if (d.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.startedSubsystem = false;
  d.backend = Backend::None;
  d.nullCarry = 0.0;
  d.beforeHook.Disconnect();
  d.frameHook.Disconnect();
  d.shutdownHook.Disconnect();
}

AudioDevice::Backend AudioDevice::backend() { return D().backend; }

void AudioDevice::Pump(float unscaledDt) {
  DeviceState& d = D();
  AudioMixer& mixer = AudioMixer::Main();
  const float dt = std::max(0.0f, unscaledDt);
  if (d.backend == Backend::Sdl) {
    // Keep enough queued to cover the next frame or two, whatever the frame rate.
    const int target = std::max(kMinQueuedFrames, static_cast<int>(2.5f * dt * AudioMixer::kSampleRate));
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(d.device) / (2 * sizeof(float)));
    while (queued < target) {
      mixer.Render(d.block.data(), kBlockFrames);
      SDL_QueueAudio(d.device, d.block.data(), static_cast<Uint32>(d.block.size() * sizeof(float)));
      queued += kBlockFrames;
    }
    return;
  }
  if (d.backend == Backend::Null) {
    double owed = d.nullCarry + static_cast<double>(dt) * AudioMixer::kSampleRate;
    int64_t frames = static_cast<int64_t>(owed);
    d.nullCarry = owed - static_cast<double>(frames);
    while (frames > 0) {
      int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
      mixer.Render(d.block.data(), n);
      frames -= n;
    }
  }
}

void AudioDevice::SetPaused(bool paused) {
  if (D().device) SDL_PauseAudioDevice(D().device, paused ? 1 : 0);
}

}  // namespace engine
