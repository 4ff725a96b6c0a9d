#pragma once
// Text standing in the world (floating damage numbers, name tags): centred on its object
// vertically and placed by `alignment` horizontally, `fontSize` world units per em scaled
// by the object's scale (an effect that scales its object scales the number). Always
// upright and unmirrored, whatever the object's rotation or facing.
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class TextLabel : public WorldRenderer {
 public:
  std::string text;
  float fontSize = 0.5f;  // world units per em
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  Color outlineColor = Color::Black().WithAlpha(0.0f);
  float outlineWidth = 0.04f;  // world units; drawn only when outlineColor is not clear

  template <class C>
  static void Describe(Fields<C>& f) {
    WorldRenderer::Describe(f);
    f.Field("text", &TextLabel::text);
    f.Field("fontSize", &TextLabel::fontSize).Range(0, 100);
    f.Field("color", &TextLabel::color);
    f.Field("alignment", &TextLabel::alignment);
    f.Field("bold", &TextLabel::bold);
    f.Field("outlineColor", &TextLabel::outlineColor);
    f.Field("outlineWidth", &TextLabel::outlineWidth).Range(0, Limits::kDistance);
  }

  void Draw(Painter& painter, const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;
};

}  // namespace engine

SIDEBRAWL_ENUM_NAMES(engine::TextAlign, "Left", "Center", "Right");
