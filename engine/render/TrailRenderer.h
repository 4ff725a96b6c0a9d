#pragma once
// A ribbon left behind a moving object (projectiles, dashes, weapon swings): points are
// dropped as the object moves and fade out after `time` seconds of game time, narrowing
// from startWidth at the head to endWidth at the tail.
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.25f;              // seconds a point stays
  float minVertexDistance = 0.05f;  // world units between dropped points
  float startWidth = 0.2f, endWidth = 0.0f;  // world units
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  bool emitting = true;

  template <class C>
  static void Describe(Fields<C>& f) {
    WorldRenderer::Describe(f);
    f.Field("time", &TrailRenderer::time).Range(0, Limits::kDuration);
    f.Field("minVertexDistance", &TrailRenderer::minVertexDistance).Range(0, Limits::kDistance);
    f.Field("startWidth", &TrailRenderer::startWidth).Range(0, Limits::kDistance);
    f.Field("endWidth", &TrailRenderer::endWidth).Range(0, Limits::kDistance);
    f.Field("startColor", &TrailRenderer::startColor);
    f.Field("endColor", &TrailRenderer::endColor);
    f.Field("emitting", &TrailRenderer::emitting);
  }

  // Forgets every point (a pooled projectile reappearing elsewhere must not streak there).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override { Clear(); }
  void LateUpdate() override;
  void Draw(Painter& painter, const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  std::vector<Point> points_;  // oldest first
  double clock_ = 0;
};

// A polyline through given points, in world space or the object's own.
class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();

  template <class C>
  static void Describe(Fields<C>& f) {
    WorldRenderer::Describe(f);
    f.Field("positions", &LineRenderer::positions).Range(-Limits::kDistance, Limits::kDistance);
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Field("loop", &LineRenderer::loop);
    f.Field("startWidth", &LineRenderer::startWidth).Range(0, Limits::kDistance);
    f.Field("endWidth", &LineRenderer::endWidth).Range(0, Limits::kDistance);
    f.Field("startColor", &LineRenderer::startColor);
    f.Field("endColor", &LineRenderer::endColor);
  }

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count > 0 ? size_t(count) : 0); }
  void SetPosition(int index, Vec2 p) {
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
  }

  void Draw(Painter& painter, const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;
};

}  // namespace engine
