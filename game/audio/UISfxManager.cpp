#include "game/audio/UISfxManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "game/persistence/SaveData.h"

namespace game {

void UISfxManager::Describe(engine::Fields<UISfxManager>& f) {
  f.Field("data", static_cast<std::vector<AudioData> UISfxManager::*>(&UISfxManager::data));
}

engine::AudioMixer& UISfxManager::mixer() const { return mixer_ ? *mixer_ : engine::AudioMixer::Main(); }

void UISfxManager::Awake() {
  Character_Audio::Awake();
  placedOnScreen = false;
  if (!engine::KeepFirstOfKind(this, instance)) return;
  // Volume 1 is the level the mix was authored at, whatever a previous run left set.
  bgmBaseVolume = {kSilentDb, mixer().AuthoredDb(engine::AudioMixer::kBGM)};
  sfxBaseVolume = {kSilentDb, mixer().AuthoredDb(engine::AudioMixer::kSFX)};
}

void UISfxManager::Start() {
  if (instance != this) return;
  if (SaveData* save = SaveData::instance) {
    SetVolume("BGM", save->bgmCurrentVolume);
    SetVolume("SFX", save->sfxCurrentVolume);
    return;
  }
  // A scene started without save data (Training, Skirmish) still plays at the levels
  // the player set.
  SetVolume("BGM", SaveData::StoredVolume(SaveData::kBGMVolume));
  SetVolume("SFX", SaveData::StoredVolume(SaveData::kSFXVolume));
}

void UISfxManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

UISfxManager::Channel* UISfxManager::Find(const std::string& name) {
  if (name == "BGM") return &bgm_;
  if (name == "SFX") return &sfx_;
  return nullptr;
}

const UISfxManager::Channel* UISfxManager::Find(const std::string& name) const {
  return const_cast<UISfxManager*>(this)->Find(name);
}

float UISfxManager::LevelFor(const std::string& name, float value) const {
  const engine::Vec2 base = name == "BGM" ? bgmBaseVolume : sfxBaseVolume;
  const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  return base.x + (base.y - base.x) * v;
}

void UISfxManager::Apply(const std::string& name) {
  const Channel* c = Find(name);
  if (!c) return;
  mixer().SetFloat(name + "Volume", c->muted ? engine::AudioMixer::kSilentDb : LevelFor(name, c->volume));
}

void UISfxManager::SetVolume(const std::string& name, float value) {
  Channel* c = Find(name);
  if (!c) return;
  c->volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  Apply(name);
}

void UISfxManager::SetMuted(const std::string& name, bool muted) {
  Channel* c = Find(name);
  if (!c) return;
  c->muted = muted;
  Apply(name);
}

bool UISfxManager::IsMuted(const std::string& name) const {
  const Channel* c = Find(name);
  return c && c->muted;
}

float UISfxManager::Volume(const std::string& name) const {
  const Channel* c = Find(name);
  return c ? c->volume : 1.0f;
}

void UISfxManager::SaveVolume(const std::string& name) {
  const Channel* c = Find(name);
  if (!c) return;
  SaveData* save = SaveData::instance;
  if (!save) {
    SaveData::StoreVolume(name == "BGM" ? SaveData::kBGMVolume : SaveData::kSFXVolume, c->volume);
    return;
  }
  (name == "BGM" ? save->bgmCurrentVolume : save->sfxCurrentVolume) = c->volume;
  save->SaveVolume();
}

SIDEBRAWL_COMPONENT(UISfxManager);

}  // namespace game
