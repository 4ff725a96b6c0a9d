/*
 * Builds per-vertex widths and colours for two kinds of ribbon and hands them to the painter as
 * one strip. A trail gathers its vertices in LateUpdate, where its own clock ages them, and Draw
 * only reads that list. A line takes the positions it was given and grades them by index.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

Rect BoundsOf(const std::vector<Vec2>& pts, float pad) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (Vec2 p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace

void TrailRenderer::LateUpdate() {
  clock_ += Time::deltaTime();
  // Expiry runs before the emitting test, so a trail that has stopped emitting still drains.
  // Erasing keeps the order, so back() remains the newest point.
  std::erase_if(points_, [&](const Point& p) { return clock_ - p.born >= time; });
  if (!emitting) return;
  Vec2 at = transform().position();
  // Distance is measured from the last kept point, not the last frame, so slow movement still adds
  // up to a new point.
  if (points_.empty() || Vec2::Distance(points_.back().position, at) >= minVertexDistance)
    points_.push_back({at, clock_});
}

void TrailRenderer::Draw(Painter& painter, const RenderView& view) {
  if (points_.empty()) return;
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  pts.reserve(points_.size() + 1);
  // The head follows the object between dropped points.
  Vec2 head = emitting ? transform().position() : points_.back().position;
  // Keeps the division below finite when time is zero.
  const float span = std::max(time, 1e-4f);
  auto add = [&](Vec2 p, double born) {
    // With time 0.25, a point born 0.1 s ago gives t = 0.4, and widths from 0.2 to 0 make it 0.12
    // wide there.
    float t = std::clamp(float((clock_ - born) / span), 0.0f, 1.0f);  // 0 at the head, 1 at the tail
    pts.push_back(p);
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colors.push_back(Color::Lerp(startColor, endColor, t));
  };
  for (const Point& p : points_) add(p.position, p.born);
  if (emitting) add(head, clock_);
  if (pts.size() < 2) return;
  painter.SetTransform(view.worldToPixels);
  painter.StrokeStrip(pts, widths, colors);
}

bool TrailRenderer::WorldBounds(Rect& out) const {
  std::vector<Vec2> pts;
  for (const Point& p : points_) pts.push_back(p.position);
  // The live position is included because Draw may extend the strip to it before a point is
  // dropped there.
  pts.push_back(transform().position());
  out = BoundsOf(pts, std::max(startWidth, endWidth));
  return true;
}

void LineRenderer::Draw(Painter& painter, const RenderView& view) {
  if (positions.size() < 2) return;
  const size_t n = positions.size();
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // Grading goes by index, not length: five positions get 0, 0.25, 0.5, 0.75 and 1 however
    // unevenly they are spaced.
    float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    widths[i] = startWidth + (endWidth - startWidth) * t;
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  painter.SetTransform(useWorldSpace ? view.worldToPixels : view.worldToPixels * transform().localToWorld());
  painter.StrokeStrip(positions, widths, colors, loop);
}

bool LineRenderer::WorldBounds(Rect& out) const {
  if (positions.empty()) return false;
  if (useWorldSpace) {
    out = BoundsOf(positions, std::max(startWidth, endWidth));
    return true;
  }
  Affine2 m = transform().localToWorld();
  std::vector<Vec2> w;
  for (Vec2 p : positions) w.push_back(m.Apply(p));
  out = BoundsOf(w, std::max(startWidth, endWidth) * std::max(std::fabs(m.a) + std::fabs(m.c), 1.0f));
  return true;
}

SIDEBRAWL_COMPONENT(TrailRenderer);
SIDEBRAWL_COMPONENT(LineRenderer);

}  // namespace engine
