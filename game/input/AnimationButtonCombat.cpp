/*
 * Looks up the Animator on its own object at Awake and enables it; the two handlers then only fire
 * triggers on it.
 */
#include "game/input/AnimationButtonCombat.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace game {

void AnimationButtonCombat::Awake() {
  anim = GetComponent<engine::Animator>();
  if (anim) anim->SetEnabled(true);
}

void AnimationButtonCombat::PlayAnimSmash() {
  if (!anim) {
    engine::Log::Warn("ANIM NULL");
    return;
  }
  anim->SetTrigger("effect");
}

// Without an Animator a release does nothing, and unlike the press it logs no warning.
void AnimationButtonCombat::ReleaseDefense() {
  if (anim) anim->SetTrigger("effect end");
}

SIDEBRAWL_COMPONENT(AnimationButtonCombat);

}  // namespace game
