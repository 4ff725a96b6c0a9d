#include "game/skills/Animation_Parasite.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/skills/Combat_Parasite.h"

namespace game {

void Animation_Parasite::Awake() {
  if (!combatParasite) combatParasite = GetComponent<Combat_Parasite>();
  if (!anim) anim = GetComponent<engine::Animator>();
}

void Animation_Parasite::Start() {
  if (Combat_Parasite* c = combatParasite.Get())
    Listen(c->OnAttack, [this] {
      if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
    });
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("ActionParasite"),
           [this](const engine::AnimationEvent& e) { ActionParasite(e.stringParameter); });
}

void Animation_Parasite::ActionParasite(std::string_view actionName) {
  Combat_Parasite* c = combatParasite.Get();
  if (!c) return;
  if (actionName == "LaunchBullet")
    c->LaunchBullet();
  else if (actionName == "ResetCombo")
    c->isAttacking = false;
}

SIDEBRAWL_COMPONENT(Animation_Parasite);

}  // namespace game
