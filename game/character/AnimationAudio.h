#pragma once
// Receives the sound events of a fighter's clips ("PlaySFX" with a group name,
// "Interupted") and plays them through the Character_Audio of the animation object.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class CharacterMainController;
class Character_Audio;

class AnimationAudio : public engine::Component {
 public:
  engine::Ref<CharacterMainController> mainController;
  engine::Ref<Character_Audio> charAudio;

  static void Describe(engine::Fields<AnimationAudio>&) {}

  void Awake() override;
  void Start() override;

  // "Combo" and "Whoosh" play the clip of the current combo step; "Walk", "Walk2" and
  // "Jump" a random clip; any other group its first clip.
  void PlaySFX(const std::string& name);
  void Interupted();
};

}  // namespace game
