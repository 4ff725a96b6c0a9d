#pragma once
// A fighter's named groups of sound clips ("Hitted", "Blocked", "Die", "Combo",
// "Whoosh", "Walk", "Jump", ...), played as one-shots on the sound source of the same
// object. A missing group, an empty group or a missing source plays nothing.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "game/units/UnitHooks.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct AudioData {
  std::string name;
  std::vector<const engine::AudioClip*> clip;  // authored as sound names
  static void Describe(engine::Fields<AudioData>& f);
};

// Where a sound at `world` sits between the speakers: from its x relative to the main
// camera, -0.75 at the left edge of the view to 0.75 at the right; 0 without a camera.
float ScreenPan(engine::Vec2 world);

class Character_Audio : public engine::Component, public UnitAudio {
 public:
  engine::Ref<engine::AudioSource> source;
  std::vector<AudioData> data;
  // Sounds sit between the speakers where the unit stands on screen; interface sounds
  // (which have no place in the world) turn this off.
  bool placedOnScreen = true;
  // Raised with every clip this component starts, whichever way it was asked for.
  engine::Event<const engine::AudioClip*> OnPlay;

  static void Describe(engine::Fields<Character_Audio>& f);

  void Awake() override;

  void Play(const std::string& name) override;
  void Play(const std::string& name, int clipIndex);
  void PlayRandomClip(const std::string& name);
  // On a temporary object of its own, so the sound outlives the fighter (gone after 3 s).
  void PlayInstantiate(const std::string& name);
  const engine::AudioClip* GetClip(const std::string& name) const;
  const AudioData* FindGroup(const std::string& name) const;
  void Stop();

 private:
  void PlayClip(const engine::AudioClip* clip);
};

}  // namespace game
