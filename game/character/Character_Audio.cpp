#include "game/character/Character_Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"

namespace game {

namespace {
constexpr float kDetachedSoundLife = 3.0f;  // seconds a sound played on its own object lasts
// A sound at the edge of the view is this far to one side, never hard into one ear.
constexpr float kMaxPan = 0.75f;
}  // namespace

float ScreenPan(engine::Vec2 world) {
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!cam || cam->halfWidth() <= 0.0f) return 0.0f;
  const float t = (world.x - cam->center().x) / cam->halfWidth();
  return std::isfinite(t) ? std::clamp(t, -1.0f, 1.0f) * kMaxPan : 0.0f;
}

namespace {
// Sources that play by themselves (a strike's crack on awake) are placed the same way.
const bool kScreenPanner = [] {
  engine::AudioSource::SetScreenPanner(ScreenPan);
  return true;
}();
}  // namespace

void AudioData::Describe(engine::Fields<AudioData>& f) {
  f.Field("name", &AudioData::name).Field("clip", &AudioData::clip);
}

void Character_Audio::Describe(engine::Fields<Character_Audio>& f) { f.Field("data", &Character_Audio::data); }

void Character_Audio::Awake() { source = GetComponent<engine::AudioSource>(); }

// The first match wins when names repeat. The pointer leads into data, so it must not be kept
// across a change to that list.
const AudioData* Character_Audio::FindGroup(const std::string& name) const {
  for (const auto& d : data)
    if (d.name == name) return &d;
  return nullptr;
}

void Character_Audio::PlayClip(const engine::AudioClip* clip) {
  if (!clip) return;
  if (engine::AudioSource* s = source.Get()) {
    if (placedOnScreen) s->panStereo = ScreenPan(transform().position());
    s->PlayOneShot(clip);
  }
  OnPlay(clip);
}

void Character_Audio::Play(const std::string& name) { PlayClip(GetClip(name)); }

void Character_Audio::Play(const std::string& name, int clipIndex) {
  const AudioData* group = FindGroup(name);
  if (!group || clipIndex < 0 || clipIndex >= static_cast<int>(group->clip.size())) return;
  PlayClip(group->clip[static_cast<size_t>(clipIndex)]);
}

void Character_Audio::PlayRandomClip(const std::string& name) {
  const AudioData* group = FindGroup(name);
  if (!group || group->clip.empty()) return;
  PlayClip(group->clip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group->clip.size())))]);
}

void Character_Audio::PlayInstantiate(const std::string& name) {
  const engine::AudioClip* clip = GetClip(name);
  if (!clip) return;
  engine::GameObject* holder = scene().CreateGameObject(gameObject().name() + " sound");
  holder->transform().SetPosition(transform().position());
  auto* s = holder->AddComponent<engine::AudioSource>();
  if (engine::AudioSource* own = source.Get()) {
    s->outputAudioMixerGroup = own->outputAudioMixerGroup;
    s->volume = own->volume;
    s->SetMixer(&own->mixer());
  }
  if (placedOnScreen) s->panStereo = ScreenPan(holder->transform().position());
  s->PlayOneShot(clip);
  OnPlay(clip);
  engine::Component::Destroy(holder, kDetachedSoundLife);
}

// Null for an unknown name or an empty group; both callers accept that.
const engine::AudioClip* Character_Audio::GetClip(const std::string& name) const {
  const AudioData* group = FindGroup(name);
  return group && !group->clip.empty() ? group->clip.front() : nullptr;
}

void Character_Audio::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

SIDEBRAWL_COMPONENT(Character_Audio);

}  // namespace game
