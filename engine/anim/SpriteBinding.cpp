#include "engine/anim/SpriteBinding.h"

#include "engine/core/AlphaTarget.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::anim_detail {

Component* FindSprite(GameObject& object) { return object.GetComponent<SpriteRenderer>(); }

Component* FindAlphaTarget(GameObject& object) {
  for (auto& c : object.components())
    if (dynamic_cast<IAlphaTarget*>(c.get())) return c.get();
  return nullptr;
}

void ReadSprite(Component* sprite, AnimatedProperty property, float out[4]) {
  if (property == AnimatedProperty::alpha) {
    out[0] = dynamic_cast<IAlphaTarget*>(sprite)->animatedAlpha();
    return;
  }
  auto* s = static_cast<SpriteRenderer*>(sprite);
  if (property == AnimatedProperty::color) {
    out[0] = s->color.r, out[1] = s->color.g, out[2] = s->color.b, out[3] = s->color.a;
  } else {
    out[0] = s->enabled() ? 1.0f : 0.0f;
  }
}

void WriteSprite(Component* sprite, AnimatedProperty property, const float* value) {
  if (property == AnimatedProperty::alpha) {
    dynamic_cast<IAlphaTarget*>(sprite)->SetAnimatedAlpha(value[0]);
    return;
  }
  auto* s = static_cast<SpriteRenderer*>(sprite);
  if (property == AnimatedProperty::color) {
    s->color = Color(value[0], value[1], value[2], value[3]);
  } else {
    // Visibility is the renderer being switched on, so a hidden part costs nothing to draw.
    const bool on = value[0] >= 0.5f;
    if (s->enabled() != on) s->SetEnabled(on);
  }
}

}  // namespace engine::anim_detail
