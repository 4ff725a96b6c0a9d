#pragma once
// A filled shape (rectangle, rounded rectangle, circle, ring) or a named icon, in its
// RectTransform's rectangle. Bars and cooldown dials are filled images: `fillAmount`
// 0..1 shows that part of the shape, cut horizontally, vertically or as a sweep
// around the centre, starting from `fillOrigin`.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle, Ring };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360:
// the point of the rim at Bottom, Right, Top or Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// The part of an image that a fill shows.
struct FillGeometry {
  enum class Kind { Whole, Clipped, Pie, Nothing };
  Kind kind = Kind::Whole;
  Rect clip;  // Clipped: the visible part of the rectangle (reference pixels)
  float startDegrees = 0, sweepDegrees = 360;  // Pie: counter-clockwise positive, 0 = +x
};

class Image : public Graphic {
 public:
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 12;   // canvas units, RoundedRect
  float ringThickness = 8;   // canvas units, Ring
  // Named icon drawn instead of the shape (see Icons.h); empty for the shape.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  static void Describe(Fields<Image>& f);

  FillGeometry ComputeFill(Rect rect) const;
  void Draw(const UIDrawContext& ctx) override;
  bool HitTest(Rect rect, Vec2 point) const override;
};

}  // namespace engine

#include "engine/assets/Fields.h"
SIDEBRAWL_ENUM_NAMES(engine::ImageShape, "Rect", "RoundedRect", "Circle", "Ring");
SIDEBRAWL_ENUM_NAMES(engine::ImageType, "Simple", "Filled");
SIDEBRAWL_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360");
SIDEBRAWL_ENUM_NAMES(engine::FillOrigin, "Left", "Right", "Bottom", "Top");
