#pragma once
// The two channels the player controls, music ("BGM") and effects ("SFX"), mapped from
// a volume fraction onto the mixer's levels in dB, and the interface's clicks (its
// named clips: "Click", ...). One for the whole run; later copies go.
//
// A volume v sets the level x + (y - x) * v: x is -50 dB (volume 0), y the level the
// mixer was authored at (volume 1), so the slider is linear in dB. The value saved is
// the one the player set, kept here as it was given: it is never worked back from the
// mixer, so a muted channel or a flat base pair cannot turn into a wrong saved volume.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Math.h"
#include "game/character/Character_Audio.h"

namespace engine {
class AudioMixer;
}

namespace game {

class SaveData;

class UISfxManager : public Character_Audio {
 public:
  static inline UISfxManager* instance = nullptr;
  static constexpr float kSilentDb = -50.0f;

  // x: the level at volume 0; y: at volume 1 (read from the mixer at creation).
  engine::Vec2 bgmBaseVolume{kSilentDb, 0.0f};
  engine::Vec2 sfxBaseVolume{kSilentDb, 0.0f};

  static void Describe(engine::Fields<UISfxManager>& f);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // name "BGM" or "SFX"; value 0..1 (clamped; not a number counts as 0). Other names do nothing.
  void SetVolume(const std::string& name, float value);
  // Stores the channel's volume as last set into the save data, then writes both keys.
  void SaveVolume(const std::string& name);
  // Silences the channel, or gives it back its volume; never saved.
  void SetMuted(const std::string& name, bool muted);
  bool IsMuted(const std::string& name) const;
  // The volume last set for the channel (0..1); 1 for an unknown name.
  float Volume(const std::string& name) const;
  // The level `value` maps to, in dB.
  float LevelFor(const std::string& name, float value) const;

  // The mixer this drives (the main one unless a test gives its own).
  void SetMixer(engine::AudioMixer* mixer) { mixer_ = mixer; }
  engine::AudioMixer& mixer() const;

 private:
  struct Channel {
    float volume = 1.0f;
    bool muted = false;
  };
  Channel* Find(const std::string& name);
  const Channel* Find(const std::string& name) const;
  void Apply(const std::string& name);

  engine::AudioMixer* mixer_ = nullptr;
  Channel bgm_, sfx_;
};

}  // namespace game
