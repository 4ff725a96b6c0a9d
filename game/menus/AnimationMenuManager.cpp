#include "game/menus/AnimationMenuManager.h"

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AI_Basic.h"
#include "game/menus/AnimationMenu.h"
#include "game/menus/MenuManager.h"

namespace game {

SIDEBRAWL_COMPONENT(AnimationMenuManager);
SIDEBRAWL_METHOD(AnimationMenuManager, DoAnimation);

void AnimationMenuManager::Describe(engine::Fields<AnimationMenuManager>& f) {
  f.Field("cam", &AnimationMenuManager::cam).Field("title", &AnimationMenuManager::title);
}

void AnimationMenuManager::Awake() { instance = this; }

void AnimationMenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AnimationMenuManager::Start() {
  if (AnimationMenuTitle* t = title.Get()) t->gameObject().SetActive(false);
}

void AnimationMenuManager::DoAnimation(const std::string& name) {
  AnimationMenuCamera* c = cam.Get();
  AnimationMenuTitle* t = title.Get();
  if (name == "Camera Default") {
    if (c) c->Action("Action 1");
  } else if (name == "Camera Up") {
    if (c) c->Action("Action 2");
  } else if (name == "Title Unite") {
    if (MenuManager* m = MenuManager::instance)
      for (auto& b : m->characterAI)
        if (AI_Basic* brain = b.Get()) brain->SetEnabled(true);
    if (t) {
      t->gameObject().SetActive(true);
      t->Action("Action 1");
    }
  } else if (name == "Title Clash") {
    if (t) {
      t->gameObject().SetActive(true);
      t->Action("Action 2");
    }
  }
}

}  // namespace game
