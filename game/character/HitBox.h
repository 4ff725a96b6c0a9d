#pragma once
// An attack or detection area on a child object of a fighter: a box of `size` (the
// shape every overlap test uses) or, for radial areas, a circle of `radius`. The
// area's centre is its object's world position, so a clip that moves the child moves
// the area with it.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class HitBoxType { radial = 0, square = 1 };

class HitBox : public engine::Component {
 public:
  engine::Color color{1.0f, 0.0f, 0.0f, 0.35f};  // the designer's drawing only
  HitBoxType type = HitBoxType::square;
  engine::Vec2 size{1.5f, 1.5f};  // world units
  float radius = 0.75f;           // world units, radial areas

  engine::Vec2 Center() const;
  // The box that overlap tests use: `size` centred on the area, in world units.
  engine::Rect Bounds() const;
  bool Contains(engine::Vec2 worldPoint) const;

  static void Describe(engine::Fields<HitBox>& f);
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::HitBoxType, "radial", "square");
