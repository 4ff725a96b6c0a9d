#include "engine/ui/Image.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"

namespace engine {

SIDEBRAWL_COMPONENT(Image);

void Image::Describe(Fields<Image>& f) {
  Graphic::Describe(f);
  f.Field("shape", &Image::shape);
  f.Field("cornerRadius", &Image::cornerRadius).Range(0, Limits::kCount);
  f.Field("ringThickness", &Image::ringThickness).Range(0, Limits::kCount);
  f.Field("sprite", &Image::sprite);
  f.Field("type", &Image::type);
  f.Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillClockwise", &Image::fillClockwise);
  f.Field("fillAmount", &Image::fillAmount).Range(0, 1);
}

FillGeometry Image::ComputeFill(Rect r) const {
  FillGeometry g;
  if (type != ImageType::Filled) return g;
  // A NaN or infinite amount counts as 0 and shows nothing, so it never reaches the arithmetic
  // below.
  const float f = mathf::Clamp01(std::isfinite(fillAmount) ? fillAmount : 0.0f);
  if (f <= 0.0f) {
    g.kind = FillGeometry::Kind::Nothing;
    return g;
  }
  // A full image stays Whole, which keeps its rounded corners or icon; the Pie path would paint a
  // plain sweep instead.
  if (f >= 1.0f) return g;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      g.kind = FillGeometry::Kind::Clipped;
      // With r.x 100, width 200 and f 0.25, Right gives a clip from 250 to 300. Any other origin
      // fills from the left, 100 to 150.
      g.clip = {fillOrigin == FillOrigin::Right ? r.x + r.width * (1 - f) : r.x, r.y, r.width * f, r.height};
      break;
    case FillMethod::Vertical:
      g.kind = FillGeometry::Kind::Clipped;
      g.clip = {r.x, fillOrigin == FillOrigin::Top ? r.y + r.height * (1 - f) : r.y, r.width, r.height * f};
      break;
    case FillMethod::Radial360: {
      g.kind = FillGeometry::Kind::Pie;
      switch (fillOrigin) {
        case FillOrigin::Bottom: g.startDegrees = -90; break;
        case FillOrigin::Right: g.startDegrees = 0; break;
        case FillOrigin::Top: g.startDegrees = 90; break;
        case FillOrigin::Left: g.startDegrees = 180; break;
      }
      // Clockwise is negative here: a quarter fill from Top starts at 90 and sweeps -90, ending at
      // 0, the right side.
      g.sweepDegrees = (fillClockwise ? -360.0f : 360.0f) * f;
      break;
    }
  }
  return g;
}

namespace {

void DrawShape(Painter& p, const Image& img, Rect r, float unit, Color c) {
  // An unknown icon name falls through to the shape, so something is still drawn.
  if (!img.sprite.empty() && Icons::Draw(img.sprite, p, r, c)) return;
  const Vec2 center = r.Center();
  const float radius = std::min(r.width, r.height) * 0.5f;
  switch (img.shape) {
    case ImageShape::Rect: p.FillRect(r, c); break;
    case ImageShape::RoundedRect:
      p.FillRoundedRect(r, std::min(img.cornerRadius * unit, std::min(r.width, r.height) * 0.5f), c);
      break;
    case ImageShape::Circle: p.FillCircle(center, radius, c); break;
    case ImageShape::Ring:
      p.FillRing(center, std::max(0.0f, radius - img.ringThickness * unit), radius, c);
      break;
  }
}

}  // namespace

void Image::Draw(const UIDrawContext& ctx) {
  Painter& p = *ctx.painter;
  const Rect r = ctx.rect;
  const Color c = drawColor(ctx.alpha);
  if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
  FillGeometry g = ComputeFill(r);
  switch (g.kind) {
    case FillGeometry::Kind::Nothing: return;
    case FillGeometry::Kind::Whole: DrawShape(p, *this, r, ctx.unitScale, c); return;
    case FillGeometry::Kind::Clipped:
      p.PushClip(ctx.ToWindow(g.clip));
      // The shape is drawn at its full size and cut by the clip, so a partial fill does not
      // squeeze it.
      DrawShape(p, *this, r, ctx.unitScale, c);
      p.PopClip();
      return;
    case FillGeometry::Kind::Pie: {
      const Vec2 center = r.Center();
      const float radius = std::min(r.width, r.height) * 0.5f;
      if (shape == ImageShape::Circle && sprite.empty()) {
        p.FillPie(center, radius, g.startDegrees, g.sweepDegrees, c);
      } else if (shape == ImageShape::Ring && sprite.empty()) {
        // An arc of the ring: a thick line along its middle.
        const float thick = std::min(ringThickness * ctx.unitScale, radius);
        // With radius 50 and thickness 8 the line runs at 46 and covers 42 to 50, so its outer
        // edge meets the rim.
        const float mid = radius - thick * 0.5f;
        // Keeps each segment under six degrees: a 90 degree sweep gives 16 segments and 17 points.
        const int n = std::max(2, static_cast<int>(std::fabs(g.sweepDegrees) / 6.0f) + 1);
        std::vector<Vec2> pts;
        pts.reserve(n + 1);
        for (int i = 0; i <= n; ++i) {
          float a = (g.startDegrees + g.sweepDegrees * i / n) * kDeg2Rad;
          pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * mid);
        }
        p.StrokePolyline(pts, thick, c);
      } else {
        // Other shapes: a sweep big enough to cover the box, cut to it (rounded
        // corners show square while partly filled).
        p.PushClip(ctx.ToWindow(r));
        // Half the diagonal reaches the corners: a 60 by 80 box needs radius 50.
        p.FillPie(center, std::sqrt(r.width * r.width + r.height * r.height) * 0.5f, g.startDegrees, g.sweepDegrees, c);
        p.PopClip();
      }
      return;
    }
  }
}

bool Image::HitTest(Rect r, Vec2 point) const {
  if (!r.Contains(point)) return false;
  if (shape == ImageShape::Circle || shape == ImageShape::Ring) {
    const float radius = std::min(r.width, r.height) * 0.5f;
    // The box's corners do not count as touched, but the hole of a ring does.
    return (point - r.Center()).SqrLength() <= radius * radius;
  }
  return true;
}

}  // namespace engine
