#include "game/menus/AnimationMenu.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/menus/AnimationMenuManager.h"
#include "game/menus/MenuManager.h"

namespace game {

SIDEBRAWL_COMPONENT(AnimationMenuCamera);
SIDEBRAWL_COMPONENT(AnimationMenuTitle);
SIDEBRAWL_COMPONENT(AnimationMenuStageSelection);

void AnimationMenu::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("AnimationEvent"), [this](const engine::AnimationEvent& e) { AnimationEvent(e.stringParameter); });
}

void AnimationMenu::Start() {
  animManager = AnimationMenuManager::instance;
  menuManager = MenuManager::instance;
}

void AnimationMenu::Action(const std::string& name) {
  if (name == "Action 1") Action1();
  else if (name == "Action 2") Action2();
}

void AnimationMenu::AnimationEvent(const std::string& name) {
  if (name == "Action 1 Done") Action1Done();
  else if (name == "Action 2 Done") Action2Done();
}

void AnimationMenu::Fire(const char* trigger) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void AnimationMenuCamera::Action1Done() {
  if (AnimationMenuManager* m = AnimationMenuManager::instance) m->DoAnimation("Title Unite");
}

void AnimationMenuCamera::Action2Done() {
  if (AnimationMenuManager* m = AnimationMenuManager::instance) m->DoAnimation("Title Clash");
}

void AnimationMenuCamera::AnimationEvent(const std::string& name) {
  AnimationMenu::AnimationEvent(name);
  if (name == "Camera Safe")
    if (MenuManager* m = MenuManager::instance) m->CharacterSideSelection_Action(true);
}

void AnimationMenuTitle::Action1Done() {
  if (MenuManager* m = MenuManager::instance) m->ActivateMenu("Menu Button");
}

void AnimationMenuTitle::VillainAction(bool isOut) {
  if (engine::Animator* a = animVillain.Get()) a->SetTrigger(isOut ? "Action2" : "Action1");
}

void AnimationMenuTitle::HeroAction(bool isOut) {
  if (engine::Animator* a = animHero.Get()) a->SetTrigger(isOut ? "Action2" : "Action1");
}

void AnimationMenuStageSelection::OnEnable() {
  if (engine::Animator* a = anim.Get()) {
    a->SetEnabled(true);
    a->Play("In");
  }
}

void AnimationMenuStageSelection::Action1Done() {
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
}

}  // namespace game
