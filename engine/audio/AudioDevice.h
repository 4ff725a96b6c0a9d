#pragma once
// The sound output: plays the main mixer on the SDL audio device, or, headless or when
// no device opens, on a null backend that advances playback with the frame clock so
// sounds still start, run and end the same way.
//
// The mixer renders on the game thread after each frame and the blocks go to SDL's
// queue, so the audio thread only ever reads what SDL copied: no shared state, no lock.
// The queue is kept about 50 ms ahead of the device (more when frames are long).
//
//   engine::AudioDevice::Start(headless);  // once, at start-up; logs which backend
//
// Start hooks the frame loop (AppLoop::afterFrame) and shutdown by itself.
#include <string>

namespace engine {

class AudioDevice {
 public:
  enum class Backend { None, Null, Sdl };

  // Opens the device (or the null backend when `headless` or when it fails; one log
  // line says which and why). Returns the backend in use.
  static Backend Start(bool headless);
  static void Stop();
  static Backend backend();
  static const char* BackendName(Backend b);

  // Feeds the output for a frame of `unscaledDt` seconds. Start wires this to the frame
  // loop; tests of the null backend call it directly.
  static void Pump(float unscaledDt);
  // The app went to the background (true) or came back: the device pauses meanwhile.
  static void SetPaused(bool paused);
};

}  // namespace engine
