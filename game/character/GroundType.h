#pragma once
// Tags a surface: a slope (jumps are allowed while still moving vertically on it) or a wall.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

enum class GroundTypes { slop = 0, wall = 1 };

class GroundType : public engine::Component {
 public:
  GroundTypes type = GroundTypes::slop;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("type", &GroundType::type); }
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::GroundTypes, "slop", "wall");
