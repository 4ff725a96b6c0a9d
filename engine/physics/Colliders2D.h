/*
 * Declares the concrete collider shapes, each holding its own geometry and overriding BuildPieces,
 * which takes a transform to body space and appends ShapePiece entries to a caller's vector.
 * Setters store the new geometry and then call ShapeChanged, so the value is already in place when
 * that call runs. The Describe templates list the same private members as named fields, starting
 * with those of Collider2D, so a new geometry member needs both a setter that calls ShapeChanged
 * and an entry in Describe.
 */
#pragma once
// The collider kinds. Sizes are in the object's local units (metres before scale).
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; ShapeChanged(); }
  template <class C>
  static void Describe(Fields<C>& f) {
    Collider2D::Describe(f);
    // The range belongs to the described field; SetSize stores its argument as given.
    f.Field("size", &BoxCollider2D::size_).Range(0, Limits::kDistance);
  }

 protected:
  void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  template <class C>
  static void Describe(Fields<C>& f) {
    Collider2D::Describe(f);
    f.Field("radius", &CircleCollider2D::radius_).Range(0, Limits::kDistance);
  }

 protected:
  void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

 private:
  // Half a unit of radius gives a circle 1 unit across, as wide as the default box.
  float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: two circles and the box between them.
class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; ShapeChanged(); }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d) { direction_ = d; ShapeChanged(); }
  template <class C>
  static void Describe(Fields<C>& f) {
    Collider2D::Describe(f);
    f.Field("size", &CapsuleCollider2D::size_).Range(0, Limits::kDistance).Field("direction", &CapsuleCollider2D::direction_);
  }

 protected:
  void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); ShapeChanged(); }
  template <class C>
  static void Describe(Fields<C>& f) {
    Collider2D::Describe(f);
    f.Field("points", &PolygonCollider2D::points_).Range(-Limits::kDistance, Limits::kDistance);
  }

 protected:
  void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

 private:
  // The default outline is the unit square, counter-clockwise from the lower left. The first point
  // is not repeated at the end.
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of segments, solid from both sides (ground lines, slopes).
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); ShapeChanged(); }
  template <class C>
  static void Describe(Fields<C>& f) {
    Collider2D::Describe(f);
    f.Field("points", &EdgeCollider2D::points_).Range(-Limits::kDistance, Limits::kDistance);
  }

 protected:
  void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

 private:
  // Two points make one level segment, 1 unit long and centred on the object.
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine

// The names follow the order in which the enumerators are declared, so keep both lists in step.
SIDEBRAWL_ENUM_NAMES(engine::CapsuleDirection2D, "Vertical", "Horizontal");
