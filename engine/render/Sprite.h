#pragma once
// A procedural "sprite": the picture a SpriteRenderer draws, made of shapes instead of
// an image. Sprites are small values, so a component can hold a set of them (crack
// stages of a wall, a head's front and side) and swap them in by assignment.
//
// Authored inline, e.g.
//   "sprite": {"shape": "RoundedRect", "size": [0.6, 0.9], "radius": 0.15,
//              "details": [{"shape": "Circle", "radius": 0.06, "offset": [0.12, 0.2], "color": "#202020"}]}
// Units are the object's local units (world units at scale 1).
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class SpriteShape { Rect, RoundedRect, Circle, Ellipse, Capsule, Polygon, Ring };

struct ShapeDef {
  SpriteShape shape = SpriteShape::Rect;
  Vec2 size{1, 1};           // Rect, RoundedRect, Ellipse, Capsule (the long side is its axis)
  float radius = 0.5f;       // Circle and Ring outer radius; RoundedRect corner radius
  float innerRadius = 0.0f;  // Ring
  std::vector<Vec2> points;  // Polygon, convex or simple, either winding
  Vec2 offset{};             // centre of the shape from the object's origin
  float rotation = 0.0f;     // degrees, about the shape's centre

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("shape", &ShapeDef::shape);
    f.Field("size", &ShapeDef::size).Range(-Limits::kDistance, Limits::kDistance);
    f.Field("radius", &ShapeDef::radius).Range(0, Limits::kDistance);
    f.Field("innerRadius", &ShapeDef::innerRadius).Range(0, Limits::kDistance);
    f.Field("points", &ShapeDef::points).Range(-Limits::kDistance, Limits::kDistance);
    f.Field("offset", &ShapeDef::offset).Range(-Limits::kDistance, Limits::kDistance);
    f.Field("rotation", &ShapeDef::rotation).Range(-Limits::kAngle, Limits::kAngle);
  }
  // Local bounds (before the object's transform), unrotated shapes exact, rotated ones enclosing.
  Rect LocalBounds() const;
};

// A shape drawn over the sprite's main shape, in its own colour (tinted by the renderer's).
struct SpriteDetail : ShapeDef {
  Color color = Color::White();
  template <class C>
  static void Describe(Fields<C>& f) {
    ShapeDef::Describe(f);
    f.Field("color", &SpriteDetail::color);
  }
};

struct Sprite : ShapeDef {
  std::vector<SpriteDetail> details;
  template <class C>
  static void Describe(Fields<C>& f) {
    ShapeDef::Describe(f);
    f.Field("details", &Sprite::details);
  }
  static Sprite Box(Vec2 size, Vec2 offset = {});
  static Sprite Rounded(Vec2 size, float cornerRadius, Vec2 offset = {});
  static Sprite Disc(float radius, Vec2 offset = {});
  static Sprite Capsule(Vec2 size, Vec2 offset = {});
  static Sprite Poly(std::vector<Vec2> points);
};

class Painter;
// Draws one shape in the painter's current units; `grow` widens it on every side (outlines).
void DrawShape(Painter& painter, const ShapeDef& shape, Color color, float grow = 0.0f);

}  // namespace engine

SIDEBRAWL_ENUM_NAMES(engine::SpriteShape, "Rect", "RoundedRect", "Circle", "Ellipse", "Capsule", "Polygon", "Ring");
