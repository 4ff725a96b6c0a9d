#pragma once
// A civilian's looks, drawn when it is made: a man or a woman (the other body switched
// off, and the chosen face becomes the portrait of its character data), glasses or
// none, and one of two outfits each for the upper and the lower clothes, in one of the
// authored colours.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/units/UnitHooks.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Randomize_Civilian : public engine::Component, public CivilianLooks {
 public:
  bool isMan = true;
  std::string headMan;    // portrait names
  std::string headWoman;
  engine::Ref<engine::GameObject> man;
  engine::Ref<engine::GameObject> woman;
  std::vector<engine::Ref<engine::GameObject>> glasses;
  std::vector<engine::Ref<engine::SpriteRenderer>> upper;
  std::vector<engine::Ref<engine::SpriteRenderer>> lower;
  std::vector<engine::Sprite> upperSprite0, upperSprite1;  // index-aligned with `upper`
  std::vector<engine::Sprite> lowerSprite0, lowerSprite1;  // index-aligned with `lower`
  std::vector<engine::Color> upperColors;  // one is picked for all upper clothes; empty keeps theirs
  std::vector<engine::Color> lowerColors;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("headMan", &Randomize_Civilian::headMan)
        .Field("headWoman", &Randomize_Civilian::headWoman)
        .Field("man", &Randomize_Civilian::man)
        .Field("woman", &Randomize_Civilian::woman)
        .Field("glasses", &Randomize_Civilian::glasses)
        .Field("upper", &Randomize_Civilian::upper)
        .Field("lower", &Randomize_Civilian::lower)
        .Field("upperSprite0", &Randomize_Civilian::upperSprite0)
        .Field("upperSprite1", &Randomize_Civilian::upperSprite1)
        .Field("lowerSprite0", &Randomize_Civilian::lowerSprite0)
        .Field("lowerSprite1", &Randomize_Civilian::lowerSprite1)
        .Field("upperColors", &Randomize_Civilian::upperColors)
        .Field("lowerColors", &Randomize_Civilian::lowerColors);
  }

  void Awake() override;
  int upperSet() const { return upperSet_; }
  int lowerSet() const { return lowerSet_; }
  bool hasGlasses() const { return glasses_; }

 private:
  int upperSet_ = 0;
  int lowerSet_ = 0;
  bool glasses_ = false;
};

}  // namespace game
