/*
 * Binds the sound events of the Animator on its own object to the Character_Audio beside it. Awake
 * finds the references, Start subscribes, and each event then chooses a way to play by its group
 * name. The combo step is read from the fighter's Stats when the event fires, so the order of
 * events within a clip matters.
 */
#include "game/character/AnimationAudio.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_Audio.h"
#include "game/units/Stats.h"

namespace game {

void AnimationAudio::Awake() {
  mainController = GetComponentInParent<CharacterMainController>(true);
  charAudio = GetComponent<Character_Audio>();
}

void AnimationAudio::Start() {
  if (auto* anim = GetComponent<engine::Animator>()) {
    Listen(anim->OnEvent("PlaySFX"), [this](const engine::AnimationEvent& e) { PlaySFX(e.stringParameter); });
    Listen(anim->OnEvent("Interupted"), [this](const engine::AnimationEvent&) { Interupted(); });
  }
}

void AnimationAudio::PlaySFX(const std::string& name) {
  Character_Audio* audio = charAudio.Get();
  if (!audio) return;
  if (name == "Combo" || name == "Whoosh") {
    // One sound per combo step, so a combo rises through its group.
    CharacterMainController* hub = mainController.Get();
    // The "Hit" action raises atkCounter, so a sound event after it in the clip gets the next
    // step's number. Without a hub or Stats, step 0 is used.
    int step = hub && hub->stats ? hub->stats->atkCounter : 0;
    audio->Play(name, step);
  } else if (name == "Walk" || name == "Jump" || name == "Walk2") {
    audio->PlayRandomClip(name);
  } else {
    audio->Play(name);
  }
}

void AnimationAudio::Interupted() {
  if (Character_Audio* audio = charAudio.Get()) audio->Stop();
}

SIDEBRAWL_COMPONENT(AnimationAudio);

}  // namespace game
