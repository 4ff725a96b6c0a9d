#pragma once
// Plays clips through the mixer. One main clip (`clip`, Play/Stop, `isPlaying`) plus
// any number of one-shots laid over it (PlayOneShot), all at the source's `volume` and
// `pitch` (and `panStereo`) and routed to `outputAudioMixerGroup`. Changing `volume` or `pitch` applies to
// what is already playing (the music source is turned down at the end of a stage).
// Disabling or destroying the source stops everything it plays; a sound that must
// outlive its unit is played from an object of its own.
#include <functional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1.0f;  // 0..1, a linear factor
  float pitch = 1.0f;   // playback rate
  // -1 hard left .. 1 hard right; follows to what is playing. The game sets it from
  // where the sound's source stands on screen.
  float panStereo = 0.0f;
  // Set: the pan follows where this object stands on screen (through the game's screen
  // panner), at each play and each frame; for sources that play by themselves (on
  // awake, by a trigger) rather than through the game's placed sounds.
  bool panByScreen = false;
  bool playOnAwake = false;
  // "Master", "BGM" or "SFX"; an unknown name plays through "Master".
  std::string outputAudioMixerGroup = "SFX";

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("loop", &AudioSource::loop);
    f.Field("volume", &AudioSource::volume).Range(0, 10);
    f.Field("pitch", &AudioSource::pitch).Range(0.01, 100);
    f.Field("panStereo", &AudioSource::panStereo).Range(-1, 1);
    f.Field("panByScreen", &AudioSource::panByScreen);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
    f.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  }

  // Restarts `clip` from the beginning (stopping the previous main clip, not one-shots).
  void Play();
  // Play, starting `delaySeconds` later on the audio clock (real time: neither the time
  // scale nor a scene load holds it up).
  void PlayDelayed(float delaySeconds);
  // Plays `oneShot` once over whatever else plays; null does nothing.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // The main clip is playing (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  // Where a world position sits in stereo (-1 .. 1); the game installs it, the engine
  // has no idea which camera the player looks through.
  using ScreenPanner = std::function<float(Vec2)>;
  static void SetScreenPanner(ScreenPanner panner);

  // The mixer this source plays on (the main one unless a test gives its own).
  void SetMixer(AudioMixer* mixer) { mixer_ = mixer; }
  AudioMixer& mixer() const { return mixer_ ? *mixer_ : AudioMixer::Main(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // After every Update: carries volume, pitch, pan and loop changes to the playing voices.
  void LateUpdate() override;

 private:
  int GroupIndex() const;
  void SyncParams();
  void PanFromScreen();

  AudioMixer* mixer_ = nullptr;
  VoiceId main_;
  float sentVolume_ = 1.0f, sentPitch_ = 1.0f, sentPan_ = 0.0f;
  bool sentLoop_ = false;
};

}  // namespace engine
