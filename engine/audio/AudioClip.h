#pragma once
// A sound in memory: float PCM at the mixer's rate (44.1 kHz), mono or stereo,
// interleaved. Our clips are synthesized (see Sounds.h), never decoded, so there is
// only one rate and one sample format to mix.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, int channels, std::vector<float> samples)
      : name_(std::move(name)), channels_(channels < 2 ? 1 : 2), samples_(std::move(samples)) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  AudioClip(AudioClip&&) = default;
  AudioClip& operator=(AudioClip&&) = default;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return kSampleRate; }
  // Sample frames (one sample per channel each).
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }

  // Largest absolute sample value and mean of all samples (DC offset): content checks.
  float Peak() const;
  float Mean() const;

 private:
  std::string name_;
  int channels_ = 1;
  std::vector<float> samples_;
};

// Writes 16-bit PCM WAV, for listening to what the synthesizer made. False on I/O error.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
