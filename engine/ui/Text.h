#pragma once
// A label in its RectTransform's rectangle, placed by `alignment` (lines break only at
// '\n'). Labels do not catch touches unless `raycastTarget` is set, so a caption over a
// button or across the HUD never swallows a tap.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 28;  // canvas units (the font's em height)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
  // A line wider than the rectangle is drawn smaller to fit (down to half size), so a
  // long name never spills out of its box.
  bool bestFit = false;

  Text() { raycastTarget = false; }
  static void Describe(Fields<Text>& f);

  void Draw(const UIDrawContext& ctx) override;
};

}  // namespace engine

#include "engine/assets/Fields.h"
SIDEBRAWL_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
