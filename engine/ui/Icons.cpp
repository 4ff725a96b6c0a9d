/*
 * Draws named vector icons through a registry that maps each name to a drawing function. Draw
 * finds the function and passes it the painter, box and colour; the function places its points
 * through a Frame, so one set of unit coordinates serves any box size. Register writes to the same
 * map that Has and Draw read, so added icons are found just like the built-in ones.
 */
#include "engine/ui/Icons.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {
namespace {

// Icon drawings use a square of side 2 centred on the box: (-1, -1) to (1, 1), y up.
struct Frame {
  Vec2 c;
  float h;
  Vec2 operator()(float u, float v) const { return c + Vec2{u, v} * h; }
};
// The shorter side sets the scale, so icons keep their proportions: a 40x20 box gives h = 10.
Frame FrameOf(Rect box) { return {box.Center(), std::min(box.width, box.height) * 0.5f}; }

void Sword(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  const Vec2 blade[] = {f(-0.62f, -0.38f), f(0.5f, 0.74f), f(0.74f, 0.74f), f(0.74f, 0.5f), f(-0.38f, -0.62f)};
  p.FillPolygon(blade, c);
  p.FillCapsule(f(-0.62f, -0.2f), f(-0.2f, -0.62f), 0.09f * f.h, c);  // guard
  p.FillCapsule(f(-0.5f, -0.5f), f(-0.74f, -0.74f), 0.08f * f.h, c);  // grip
}

void Shield(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  std::vector<Vec2> pts = {f(0, 0.8f), f(0.68f, 0.56f), f(0.62f, -0.1f)};
  // Skips t = 0 and t = 1, where the explicit corner and tip stand. At t = 0.5, x is 0.62 * 0.5 *
  // 0.85, about 0.26.
  for (int i = 1; i < 8; ++i) {  // curved lower edges meeting at the point
    float t = i / 8.0f;
    pts.push_back(f(0.62f * (1 - t) * (1 - t * 0.3f), -0.1f - 0.72f * t));
  }
  pts.push_back(f(0, -0.84f));
  // Counts down so the mirrored side climbs from the tip and the outline stays in one continuous
  // order.
  for (int i = 7; i >= 1; --i) {
    float t = i / 8.0f;
    pts.push_back(f(-0.62f * (1 - t) * (1 - t * 0.3f), -0.1f - 0.72f * t));
  }
  pts.push_back(f(-0.62f, -0.1f));
  pts.push_back(f(-0.68f, 0.56f));
  p.FillPolygon(pts, c);
}

void Bolt(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  const Vec2 upper[] = {f(0.1f, 0.86f), f(-0.5f, -0.08f), f(0.12f, -0.08f)};
  const Vec2 lower[] = {f(-0.12f, 0.08f), f(0.5f, 0.08f), f(-0.1f, -0.86f)};
  const Vec2 middle[] = {f(-0.5f, -0.08f), f(0.5f, 0.08f), f(0.12f, -0.08f), f(-0.12f, 0.08f)};
  p.FillPolygon(upper, c);
  p.FillPolygon(lower, c);
  p.FillPolygon(middle, c);
}

void Star(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillCircle(f.c, 0.38f * f.h, c);
  for (int i = 0; i < 5; ++i) {
    // Base corners lie 36 degrees either side of the tip, so neighbouring points share one: 90 +
    // 36 = 162 - 36 = 126. The circle fills the core between them.
    float a = (90.0f + i * 72.0f) * kDeg2Rad, l = a - 36 * kDeg2Rad, r = a + 36 * kDeg2Rad;
    const Vec2 tri[] = {f(std::cos(a) * 0.9f, std::sin(a) * 0.9f), f(std::cos(l) * 0.36f, std::sin(l) * 0.36f),
                        f(std::cos(r) * 0.36f, std::sin(r) * 0.36f)};
    p.FillPolygon(tri, c);
  }
}

void Pause(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillRoundedRect({f.c.x - 0.5f * f.h, f.c.y - 0.6f * f.h, 0.34f * f.h, 1.2f * f.h}, 0.08f * f.h, c);
  p.FillRoundedRect({f.c.x + 0.16f * f.h, f.c.y - 0.6f * f.h, 0.34f * f.h, 1.2f * f.h}, 0.08f * f.h, c);
}

Icons::DrawFn Arrow(float degrees) {
  // Captures degrees by value because the returned function outlives this call.
  return [degrees](Painter& p, Rect box, Color c) {
    Frame f = FrameOf(box);
    auto at = [&](float u, float v) {
      Vec2 r = Rotate({u, v}, degrees);
      return f(r.x, r.y);
    };
    const Vec2 head[] = {at(0.75f, 0), at(0.05f, 0.62f), at(0.05f, -0.62f)};
    p.FillPolygon(head, c);
    // The shaft runs to 0.1, past the head's base at 0.05, so the two overlap without a gap.
    const Vec2 shaft[] = {at(-0.7f, 0.22f), at(0.1f, 0.22f), at(0.1f, -0.22f), at(-0.7f, -0.22f)};
    p.FillPolygon(shaft, c);
  };
}

std::map<std::string, Icons::DrawFn, std::less<>>& Registry() {
  // std::less<> lets find take a string_view without building a string.
  static std::map<std::string, Icons::DrawFn, std::less<>> r = {
      {"sword", Sword},
      {"shield", Shield},
      {"bolt", Bolt},
      {"star", Star},
      {"pause", Pause},
      {"arrow-right", Arrow(0)},
      {"arrow-up", Arrow(90)},
      {"arrow-left", Arrow(180)},
      {"arrow-down", Arrow(270)},
  };
  return r;
}

}  // namespace

// An existing name is replaced, built-in ones included.
void Icons::Register(std::string name, DrawFn fn) { Registry()[std::move(name)] = std::move(fn); }

bool Icons::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

bool Icons::Draw(std::string_view name, Painter& p, Rect box, Color c) {
  auto it = Registry().find(name);
  if (it == Registry().end()) return false;
  it->second(p, box, c);
  return true;
}

}  // namespace engine
