#include "game/destructibles/Impact_AudioFx.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "game/character/Character_Audio.h"

namespace game {

void Impact_AudioFx::Awake() {
  if (!audioC) audioC = GetComponent<Character_Audio>();
}

void Impact_AudioFx::OnEnable() {
  if (Character_Audio* a = audioC.Get()) a->Play(clipName);
}

SIDEBRAWL_COMPONENT(Impact_AudioFx);

}  // namespace game
