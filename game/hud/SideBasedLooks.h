#pragma once
// Pieces of a scene that wear the look of the side the player plays (the hero or the
// villain side, as DuelThemeRandomize::IsHeroSide tells it), chosen once before the first
// frame: an animation controller, a sprite, a tint, a set of objects to show, or a
// template to instantiate. Entry 1 is the hero side's and entry 0 the villain side's,
// except for InstantiateObjectBasedOnSide, whose entry 0 is the hero side's.
// A component whose own part is missing, or whose list is short, does nothing.
#include <array>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class AnimatorController;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Index of the entry for the current side in the usual order (hero 1, villain 0).
int SideEntry();

class AnimatorBasedOnSide : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // on this object, at creation
  std::vector<engine::AnimatorController*> animatorSide;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("animatorSide", &AnimatorBasedOnSide::animatorSide);
  }
  void Awake() override;
  void Start() override;
};

class SpriteBasedOnSide : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> thisSprite;  // on this object, at creation
  std::vector<engine::Sprite> spriteType;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("spriteType", &SpriteBasedOnSide::spriteType);
  }
  void Awake() override;
  void Start() override;
};

class TintBasedOnSide : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> thisSprite;
  engine::Ref<engine::Image> thisImg;
  bool isUI = false;  // tint the interface image on this object instead of a sprite
  std::vector<engine::Color> colorType;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isUI", &TintBasedOnSide::isUI).Field("colorType", &TintBasedOnSide::colorType);
  }
  void Awake() override;
  void Start() override;
};

class ObjectOnOffBasedOnSide : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> side0, side1;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("side0", &ObjectOnOffBasedOnSide::side0).Field("side1", &ObjectOnOffBasedOnSide::side1);
  }
  void Start() override;
};

class InstantiateObjectBasedOnSide : public engine::Component {
 public:
  engine::Ref<engine::Transform> parent;  // this object when left empty
  std::vector<const engine::Template*> objects;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("parent", &InstantiateObjectBasedOnSide::parent).Field("objects", &InstantiateObjectBasedOnSide::objects);
  }
  void Start() override;
  engine::GameObject* instantiated() const { return made_.Get(); }

 private:
  engine::Ref<engine::GameObject> made_;
};

}  // namespace game
