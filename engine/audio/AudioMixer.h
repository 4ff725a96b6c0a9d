#pragma once
// Our mixer. Groups ("Master", with "BGM" and "SFX" under it) each have a level in
// dB; sources route to a group, and a voice is heard at its own gain times its group's
// gain times every parent's. The exposed parameters "MasterVolume", "BGMVolume" and
// "SFXVolume" are those group levels, read and set in dB; -80 dB is silence.
//
// The master bus ends in a look-ahead peak limiter: whatever piles up, the output stays
// at or under `limiterCeilingDb` (-1 dBFS by default), and the gain it takes away comes
// back smoothly, so a crowded fight gets denser, not distorted. Mono voices are placed
// in stereo by their pan (equal power: the centre keeps full level on both sides).
//
// Everything here runs on the game thread: the device backend (AudioDevice.h) asks for
// blocks with Render and hands them to the platform, so nothing is shared with the
// audio thread and no lock is needed. Voices live in a fixed pool; Render never allocates.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMaxVoices = 64;
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  // Groups every mixer has, by index.
  static constexpr int kMaster = 0;
  static constexpr int kBGM = 1;
  static constexpr int kSFX = 2;

  // The game's mixer, which the device plays.
  static AudioMixer& Main();

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // dB <-> linear gain; at or below -80 dB the gain is exactly 0.
  static float DbToGain(float db);
  static float GainToDb(float gain);

  // Exposed parameters by name, in dB (clamped to [-80, +20]). False for an unknown name.
  bool SetFloat(std::string_view name, float db);
  bool GetFloat(std::string_view name, float& db) const;
  // Back to the authored levels (0 dB everywhere until LoadSettings), all voices stopped.
  void Reset();
  // The authored group levels and limiter ceiling from a content file:
  //   { "levels": { "Master": 0, "BGM": -4, "SFX": 0 }, "limiterCeilingDb": -1 }
  // They become the levels Reset returns to, and apply at once. False (logged, naming
  // the file and field) on a bad file; good fields still apply.
  bool LoadSettings(const std::string& relative = "audio.json");
  // The level a group was authored at (what a volume of 1 means), in dB.
  float AuthoredDb(int group) const;
  void SetAuthoredDb(int group, float db);

  // A group by name ("Master", "BGM", "SFX"); -1 when unknown.
  int FindGroup(std::string_view name) const;
  const std::string& GroupName(int group) const;
  // The group's gain including its parents' (linear).
  float GroupGain(int group) const;

  struct PlayParams {
    const AudioClip* clip = nullptr;
    int group = kMaster;
    float volume = 1.0f;  // the source's volume, shared by all its voices
    float scale = 1.0f;   // this voice's own factor (one-shot volume scale)
    float pitch = 1.0f;   // playback rate; 2 plays an octave up
    bool loop = false;
    ObjectId owner{};     // the source that started it
    float delay = 0.0f;   // seconds of silence before it starts, counted on the audio clock
    float pan = 0.0f;     // -1 hard left .. 1 hard right
  };
  // Starts a voice; an empty id when the clip is null or empty. With every voice busy it
  // takes over the oldest non-looping one: a dropped hit matters less than a stopped track.
  VoiceId Play(const PlayParams& params);
  // Fades the voice out over a few milliseconds (a hard cut clicks).
  void Stop(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  // Playback position of the voice in seconds of the clip; 0 when it is not playing.
  float Position(VoiceId id) const;
  void SetLoop(VoiceId id, bool loop);
  // Every voice of one source.
  void StopOwner(ObjectId owner);
  void SetOwnerParams(ObjectId owner, float volume, float pitch, float pan = 0.0f);
  void StopAll();
  int activeVoices() const;

  // Mixes the next `frames` sample frames into `out` (interleaved stereo, overwritten),
  // through the master limiter (the output runs kLookaheadFrames behind the voices).
  void Render(float* out, int frames);
  // Sample frames rendered since the start.
  int64_t renderedFrames() const { return renderedFrames_; }

  // The limiter's ceiling in dB below full scale (clamped to [-24, 0]).
  static constexpr int kLookaheadFrames = 64;  // 1.5 ms
  void SetLimiterCeilingDb(float db);
  float limiterCeilingDb() const { return ceilingDb_; }

  // What the output has done since the start (or the last ResetMeters): samples at full
  // scale (|s| >= kFullScale, which a 16-bit device would flatten), the loudest output
  // sample, and the deepest gain reduction the limiter applied (dB, <= 0).
  static constexpr float kFullScale = 0.999f;
  struct Meters {
    int64_t clippedSamples = 0;
    float peak = 0.0f;
    float maxReductionDb = 0.0f;
    int64_t limitedFrames = 0;  // frames the limiter held more than 1 dB down
  };
  const Meters& meters() const { return meters_; }
  void ResetMeters() { meters_ = {}; }

 private:
  struct Group {
    std::string name;
    int parent;
    float db;
  };
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0.0;  // in clip frames
    int64_t delay = 0;      // output frames still to wait before the first sample
    float volume = 1.0f, scale = 1.0f, pitch = 1.0f, pan = 0.0f;
    float gain = 0.0f;      // gain applied at the end of the last block (for ramps)
    int group = 0;
    bool loop = false;
    bool active = false;
    bool stopping = false;
    bool fresh = true;      // first block: start at full gain, the clip has its own attack
    uint32_t generation = 1;
    uint64_t started = 0;
    ObjectId owner;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  int GroupForParameter(std::string_view name) const;
  void MixVoice(Voice& v, float* out, int frames, const float* groupGains);
  void Limit(float* out, int frames);

  // Limiter state: the input waits kLookaheadFrames in `delay_` while the gain it will
  // need is found ahead of it (a sliding minimum of the needed gains, then a box average
  // as long as the window, so the gain is already down when the peak arrives).
  struct Limiter {
    std::array<float, kLookaheadFrames * 2> delay{};
    std::array<float, kLookaheadFrames> envelope{};  // the held-and-released gains of the window
    std::array<int64_t, kLookaheadFrames> qFrame{};  // sliding minimum: frames with rising needed gains
    std::array<float, kLookaheadFrames> qGain{};
    int qHead = 0, qSize = 0;
    int pos = 0;
    int64_t count = 0;
    double envelopeSum = kLookaheadFrames;
    float held = 1.0f;
    Limiter() { envelope.fill(1.0f); }
  };
  Limiter limiter_;
  float ceilingDb_ = -1.0f;
  float ceiling_ = 0.0f;
  float releaseCoef_ = 0.0f;
  Meters meters_;

  std::vector<Group> groups_;
  std::array<float, 3> authoredDb_{0.0f, 0.0f, 0.0f};
  std::array<Voice, kMaxVoices> voices_{};
  uint64_t startCounter_ = 0;
  int64_t renderedFrames_ = 0;
};

}  // namespace engine
