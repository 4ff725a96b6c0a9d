#include "engine/audio/AudioSource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Sounds.h"

namespace engine {

SIDEBRAWL_COMPONENT(AudioSource);

namespace {
AudioSource::ScreenPanner& Panner() {
  static AudioSource::ScreenPanner panner;
  return panner;
}
}  // namespace

void AudioSource::SetScreenPanner(ScreenPanner panner) { Panner() = std::move(panner); }

void AudioSource::PanFromScreen() {
  if (panByScreen && Panner()) panStereo = Panner()(transform().position());
}

int AudioSource::GroupIndex() const {
  int g = mixer().FindGroup(outputAudioMixerGroup);
  return g < 0 ? AudioMixer::kMaster : g;
}

void AudioSource::SyncParams() {
  if (volume != sentVolume_ || pitch != sentPitch_ || panStereo != sentPan_) {
    mixer().SetOwnerParams(objectId(), volume, pitch, panStereo);
    sentVolume_ = volume;
    sentPitch_ = pitch;
    sentPan_ = panStereo;
  }
  if (loop != sentLoop_) {
    mixer().SetLoop(main_, loop);
    sentLoop_ = loop;
  }
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
  PanFromScreen();
  SyncParams();
  mixer().Stop(main_);
  main_ = mixer().Play({.clip = clip, .group = GroupIndex(), .volume = volume, .pitch = pitch, .loop = loop,
                         .owner = objectId(), .delay = delaySeconds, .pan = panStereo});
  sentLoop_ = loop;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  PanFromScreen();
  SyncParams();
  mixer().Play({.clip = oneShot, .group = GroupIndex(), .volume = volume, .scale = volumeScale, .pitch = pitch,
                 .owner = objectId(), .pan = panStereo});
}

void AudioSource::Stop() {
  mixer().StopOwner(objectId());
  // With the id emptied, time returns 0 at once, even while the mixer is still fading the voice.
  main_ = {};
}

bool AudioSource::isPlaying() const { return mixer().IsPlaying(main_); }

float AudioSource::time() const { return mixer().Position(main_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
  // A placed source follows its object, and a pooled one moved just after it woke up
  // is heard from its new place: the mix of this frame is made after this.
  PanFromScreen();
  SyncParams();
}

}  // namespace engine
