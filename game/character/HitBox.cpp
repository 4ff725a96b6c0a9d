#include "game/character/HitBox.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::Vec2 HitBox::Center() const { return transform().position(); }

engine::Rect HitBox::Bounds() const {
  engine::Vec2 c = Center();
  // The corner is half a size from the centre: size 1.5 at (2, 1) starts at (1.25, 0.25).
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

bool HitBox::Contains(engine::Vec2 worldPoint) const {
  // The radius counts only here; Bounds uses size for radial areas too.
  if (type == HitBoxType::radial) return engine::Vec2::Distance(worldPoint, Center()) <= radius;
  return Bounds().Contains(worldPoint);
}

void HitBox::Describe(engine::Fields<HitBox>& f) {
  f.Field("color", &HitBox::color)
      .Field("type", &HitBox::type)
      .Field("size", &HitBox::size).Range(0, engine::Limits::kDistance)
      .Field("radius", &HitBox::radius).Range(0, engine::Limits::kDistance);
}

SIDEBRAWL_COMPONENT(HitBox);

}  // namespace game
