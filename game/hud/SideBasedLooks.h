#pragma once
// Pieces of a scene that wear the look of the side the player plays (the hero or the
// villain side: the duel theme's or the saved stage's, as DuelThemeRandomize::IsHeroSide
// tells it, and in a scene with neither, its PracticeSide's), chosen once before the first
// frame: an animation controller, a sprite, a tint, a set of objects to show, or a
// template to instantiate. Entry 1 is the hero side's and entry 0 the villain side's,
// except for InstantiateObjectBasedOnSide, whose entry 0 is the hero side's.
// A component whose own part is missing, or whose list is short, does nothing.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/input/ControllerIcon.h"

namespace engine {
class Animator;
class AnimatorController;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Index of the entry for the current side in the usual order (hero 1, villain 0).
int SideEntry();

// The side of a scene that has no save data to read it from (Training, Skirmish,
// Sparring): "--side hero|villain" when the command line gives one, else the side whose
// kind the player's fighter is, else the heroes'. A kind's side is the list that names its
// template, or a template it is based on (the leads, whose own templates fight on the
// enemy faction as bosses), else its template's faction (the player's faction is the
// heroes'). Decided at creation, before any side piece or combat button looks.
// It also tells the combat buttons the side, in any scene that carries one.
class PracticeSide : public engine::Component, public PlayedSide {
 public:
  static inline PracticeSide* instance = nullptr;
  std::vector<const engine::Template*> heroFighters, villainFighters;
  bool isHeroSide = true;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("heroFighters", &PracticeSide::heroFighters).Field("villainFighters", &PracticeSide::villainFighters);
  }
  void Awake() override;
  void OnDestroy() override;
  // The scene's side as the side pieces read it: a theme or a save comes first.
  bool IsHeroStage() const override { return SideEntry() == 1; }
  // The side of the kind `fighter` is: true for the heroes.
  bool IsHeroKind(const engine::Template* fighter) const;
};

// The faction a fighter template gives its unit ("player" or "enemy"), following the
// templates it is based on; empty when none says.
std::string TemplateFaction(const engine::Template* t);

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
  // Only below a unit of the enemy faction: a foe's mark never lands on the player's
  // fighter or an ally made from the same template.
  bool enemyOnly = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("parent", &InstantiateObjectBasedOnSide::parent)
        .Field("objects", &InstantiateObjectBasedOnSide::objects)
        .Field("enemyOnly", &InstantiateObjectBasedOnSide::enemyOnly);
  }
  void Start() override;
  engine::GameObject* instantiated() const { return made_.Get(); }

 private:
  engine::Ref<engine::GameObject> made_;
};

}  // namespace game
