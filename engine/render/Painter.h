#pragma once
// Immediate drawing of shapes and text onto a Renderer. World renderers and the
// interface canvas both draw through it.
//
// Coordinates are the caller's units: SetTransform gives the map from them to window
// pixels (y down). Shapes are built in caller units and then mapped, so a rotated or
// mirrored transform draws a rotated or mirrored shape; a radius is in caller units too.
// Edges are anti-aliased with a half-pixel fringe. Geometry is batched and handed to
// the renderer when the texture or clip changes, when the batch is large, at Flush()
// and when the Painter goes away.
//
// A Rect covers [x, x + width] x [y, y + height] in caller units, whichever way the
// caller's y axis points.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Bold, Regular };

class Painter {
 public:
  explicit Painter(Renderer& renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Renderer& renderer() const { return *renderer_; }

  // Maps the caller's units to window pixels (y down). Identity by default.
  void SetTransform(const Affine2& toPixels);
  const Affine2& transform() const { return transform_; }

  void FillRect(Rect r, Color c);
  void FillRoundedRect(Rect r, float radius, Color c);
  void FillCircle(Vec2 center, float radius, Color c);
  // A stadium: every point within `radius` of the segment a-b.
  void FillCapsule(Vec2 a, Vec2 b, float radius, Color c);
  // Convex or simple (non-self-intersecting) outline, either winding.
  void FillPolygon(std::span<const Vec2> points, Color c);
  // A radial fill: the slice from startDegrees sweeping sweepDegrees counter-clockwise in
  // the caller's axes (negative sweeps go the other way); 0 degrees is +x.
  void FillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color c);
  void FillRing(Vec2 center, float innerRadius, float outerRadius, Color c);
  // A line of `width` caller units centred on the points; mitred joins, flat ends.
  void StrokePolyline(std::span<const Vec2> points, float width, Color c, bool closed = false);
  // A polyline whose width and colour vary along it: one width and one colour a point
  // (trails and lines fading towards their tail).
  void StrokeStrip(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors,
                   bool closed = false);
  // `top` at r.y, `bottom` at r.y + r.height (y down callers see it as named).
  void FillGradientRect(Rect r, Color top, Color bottom);
  // An ellipse inscribed in r.
  void FillEllipse(Rect r, Color c);

  // Text in DejaVu Sans (bold unless SetFontWeight says otherwise), `pixelSize` caller
  // units tall (the font's em height). Lines run along +x and stack along +y, so use a y-down
  // transform. `position` is the top of the first line: its left end, centre or right
  // end per `align`. '\n' starts a new line. Without the font file nothing is drawn.
  void Text(std::string_view text, Vec2 position, float pixelSize, Color c, TextAlign align = TextAlign::Left);
  // Width of the widest line and height of all lines, in caller units (before the transform).
  Vec2 MeasureText(std::string_view text, float pixelSize) const;
  void SetFontWeight(FontWeight weight) { weight_ = weight; }
  FontWeight fontWeight() const { return weight_; }

  // Clips to the intersection with the current clip, in window pixels (x, y top-left).
  void PushClip(Rect windowPixels);
  void PopClip();

  // Hands the batched geometry to the renderer now.
  void Flush();

 private:
  void FillConvexPx(std::span<const Vec2> px, Color c);
  void FillTrianglesPx(std::span<const Vec2> px, std::span<const int> tris, Color c);
  void StrokePx(std::span<const Vec2> px, float widthPx, Color c, bool closed);
  void StrokeVaryingPx(std::span<const Vec2> px, std::span<const float> widthsPx, std::span<const Color> colors,
                       bool closed);
  void AppendCircle(std::vector<Vec2>& out, Vec2 center, float radius, float startDeg, float sweepDeg) const;
  int SegmentsFor(float radius, float sweepDeg) const;
  float PixelScale() const;
  void UseTexture(TextureId texture);
  void Reserve(size_t vertices, size_t indices);
  bool Counted();

  Renderer* renderer_;
  Affine2 transform_;
  FontWeight weight_ = FontWeight::Bold;
  TextureId batchTexture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> scratch2_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace engine
