#pragma once
// The hooks that turn the menu's animation events into menu actions. Clips fire
// "AnimationEvent" with a name ("Action 1 Done", "Action 2 Done", "Camera Safe"); the
// menu asks for "Action 1" / "Action 2" through Action. Subclasses fill in the steps.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class AnimationMenuManager;
class MenuManager;

class AnimationMenu : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // the own animator, taken at creation when left empty

  void Awake() override;
  void Start() override;

  virtual void Action(const std::string& name);
  virtual void Action1() {}
  virtual void Action2() {}
  virtual void AnimationEvent(const std::string& name);
  virtual void Action1Done() {}
  virtual void Action2Done() {}

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("anim", &AnimationMenu::anim);
  }

 protected:
  void Fire(const char* trigger);
  AnimationMenuManager* animManager = nullptr;
  MenuManager* menuManager = nullptr;
};

// The menu camera: "Back" returns to the default view, "Action" raises it to the side
// selection; arriving at either starts the title's matching animation.
class AnimationMenuCamera : public AnimationMenu {
 public:
  void Action1() override { Fire("Back"); }
  void Action2() override { Fire("Action"); }
  void Action1Done() override;
  void Action2Done() override;
  void AnimationEvent(const std::string& name) override;
};

// The game's title, two halves: it unites when the menu opens (then the menu buttons
// appear) and clashes apart when the sides are chosen.
class AnimationMenuTitle : public AnimationMenu {
 public:
  engine::Ref<engine::Animator> animVillain, animHero;

  void Action1() override { Fire("Action1"); }
  void Action2() override { Fire("Action2"); }
  void Action1Done() override;
  // Sends a half away (out) or brings it back.
  void VillainAction(bool isOut);
  void HeroAction(bool isOut);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    AnimationMenu::Describe(f);
    f.Field("animVillain", &AnimationMenuTitle::animVillain).Field("animHero", &AnimationMenuTitle::animHero);
  }
};

// A panel that animates in each time it opens and rests once it has.
class AnimationMenuStageSelection : public AnimationMenu {
 public:
  void OnEnable() override;
  void Action1Done() override;
};

}  // namespace game
