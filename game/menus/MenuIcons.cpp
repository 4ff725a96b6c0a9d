// The menu's pictures, drawn with shapes like every icon of the game: lock, clock,
// runner, gear, info, play, chevrons, link, close, and the stage-box emblems (city, skull,
// flag, crown), and the lose panel's broken shield. Registered once at start-up.
#include <cmath>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"

namespace game {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

// A square of side 2 centred on the box, y up.
struct Frame {
  Vec2 c;
  float h;
  Vec2 operator()(float u, float v) const { return c + Vec2{u, v} * h; }
  Rect R(float u0, float v0, float u1, float v1) const { return {c.x + u0 * h, c.y + v0 * h, (u1 - u0) * h, (v1 - v0) * h}; }
};
Frame FrameOf(Rect box) { return {box.Center(), std::min(box.width, box.height) * 0.5f}; }

void Arc(Painter& p, const Frame& f, Vec2 center, float radius, float fromDeg, float toDeg, float width, Color c) {
  std::vector<Vec2> pts;
  const int n = 18;
  for (int i = 0; i <= n; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * i / n) * engine::kDeg2Rad;
    pts.push_back(f(center.x + std::cos(a) * radius, center.y + std::sin(a) * radius));
  }
  p.StrokePolyline(pts, width * f.h, c);
}

void Lock(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  Arc(p, f, {0, 0.12f}, 0.42f, 0, 180, 0.2f, c);
  p.FillRoundedRect(f.R(-0.68f, -0.85f, 0.68f, 0.18f), 0.12f * f.h, c);
  Color hole{0, 0, 0, c.a * 0.55f};
  p.FillCircle(f(0, -0.25f), 0.14f * f.h, hole);
  p.FillRect(f.R(-0.05f, -0.6f, 0.05f, -0.3f), hole);
}

void Clock(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillRing(f.c, 0.66f * f.h, 0.86f * f.h, c);
  const Vec2 hand1[] = {f(0, 0), f(0, 0.52f)};
  const Vec2 hand2[] = {f(0, 0), f(0.38f, -0.2f)};
  p.StrokePolyline(hand1, 0.14f * f.h, c);
  p.StrokePolyline(hand2, 0.14f * f.h, c);
  p.FillCircle(f.c, 0.12f * f.h, c);
}

void Run(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  const float w = 0.2f * f.h;
  p.FillCircle(f(0.3f, 0.68f), 0.18f * f.h, c);
  p.FillCapsule(f(0.16f, 0.4f), f(-0.08f, -0.12f), w * 0.6f, c);           // body
  p.FillCapsule(f(-0.08f, -0.12f), f(0.3f, -0.4f), w * 0.5f, c);           // front thigh
  p.FillCapsule(f(0.3f, -0.4f), f(0.22f, -0.84f), w * 0.45f, c);           // front shin
  p.FillCapsule(f(-0.08f, -0.12f), f(-0.42f, -0.42f), w * 0.5f, c);        // back thigh
  p.FillCapsule(f(-0.42f, -0.42f), f(-0.76f, -0.3f), w * 0.45f, c);        // back shin
  p.FillCapsule(f(0.12f, 0.3f), f(0.52f, 0.1f), w * 0.42f, c);             // front arm
  p.FillCapsule(f(0.1f, 0.3f), f(-0.36f, 0.22f), w * 0.42f, c);            // back arm
}

void Gear(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  for (int i = 0; i < 8; ++i) {
    const float a = i * 45.0f * engine::kDeg2Rad;
    const Vec2 d{std::cos(a), std::sin(a)};
    p.FillCapsule(f(d.x * 0.55f, d.y * 0.55f), f(d.x * 0.8f, d.y * 0.8f), 0.14f * f.h, c);
  }
  p.FillRing(f.c, 0.26f * f.h, 0.66f * f.h, c);
}

void Info(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillCircle(f(0, 0.58f), 0.16f * f.h, c);
  p.FillRoundedRect(f.R(-0.14f, -0.8f, 0.14f, 0.3f), 0.08f * f.h, c);
}

void Play(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  const Vec2 tri[] = {f(-0.5f, 0.72f), f(0.74f, 0), f(-0.5f, -0.72f)};
  p.FillPolygon(tri, c);
}

engine::Icons::DrawFn Chevron(float dir) {
  return [dir](Painter& p, Rect box, Color c) {
    Frame f = FrameOf(box);
    const Vec2 pts[] = {f(-0.25f * dir, 0.7f), f(0.35f * dir, 0), f(-0.25f * dir, -0.7f)};
    p.StrokePolyline(pts, 0.3f * f.h, c);
  };
}

void Link(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillRoundedRect(f.R(-0.8f, -0.8f, 0.5f, 0.5f), 0.14f * f.h, c);
  p.FillRoundedRect(f.R(-0.6f, -0.6f, 0.3f, 0.3f), 0.06f * f.h, Color{0, 0, 0, c.a * 0.45f});
  const Vec2 shaft[] = {f(-0.1f, -0.1f), f(0.7f, 0.7f)};
  p.StrokePolyline(shaft, 0.2f * f.h, c);
  const Vec2 head[] = {f(0.85f, 0.85f), f(0.25f, 0.75f), f(0.75f, 0.25f)};
  p.FillPolygon(head, c);
}

void Close(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillCapsule(f(-0.55f, -0.55f), f(0.55f, 0.55f), 0.15f * f.h, c);
  p.FillCapsule(f(-0.55f, 0.55f), f(0.55f, -0.55f), 0.15f * f.h, c);
}

void City(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillRect(f.R(-0.85f, -0.85f, -0.35f, 0.3f), c);
  p.FillRect(f.R(-0.28f, -0.85f, 0.22f, 0.8f), c);
  p.FillRect(f.R(0.3f, -0.85f, 0.85f, 0.05f), c);
  p.FillRect(f.R(-0.06f, 0.8f, 0.0f, 0.98f), c);
}

void Skull(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillCircle(f(0, 0.12f), 0.7f * f.h, c);
  p.FillRoundedRect(f.R(-0.38f, -0.8f, 0.38f, -0.2f), 0.1f * f.h, c);
  Color hole{0, 0, 0, c.a * 0.6f};
  p.FillCircle(f(-0.28f, 0.12f), 0.18f * f.h, hole);
  p.FillCircle(f(0.28f, 0.12f), 0.18f * f.h, hole);
}

void Flag(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  p.FillRect(f.R(-0.62f, -0.9f, -0.48f, 0.9f), c);
  const Vec2 cloth[] = {f(-0.48f, 0.88f), f(0.72f, 0.5f), f(-0.48f, 0.1f)};
  p.FillPolygon(cloth, c);
}

void Crown(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  const Vec2 pts[] = {f(-0.8f, -0.55f), f(-0.8f, 0.55f), f(-0.4f, 0.05f), f(0, 0.7f),
                      f(0.4f, 0.05f),   f(0.8f, 0.55f),  f(0.8f, -0.55f)};
  p.FillPolygon(pts, c);
}

// Free missions name their emblems by what they ask of the player.
engine::Icons::DrawFn Alias(const char* name) {
  return [name](Painter& p, Rect box, Color c) { engine::Icons::Draw(name, p, box, c); };
}

// The lose panel's shield, split by a crack from its top edge down past its middle.
void ShieldBroken(Painter& p, Rect box, Color c) {
  Frame f = FrameOf(box);
  engine::Icons::Draw("shield", p, box, c);
  const Vec2 crack[] = {f(0.08f, 0.82f), f(-0.12f, 0.42f), f(0.14f, 0.1f), f(-0.1f, -0.22f), f(0.06f, -0.52f)};
  p.StrokePolyline(crack, 0.1f * f.h, Color{0, 0, 0, c.a * 0.6f});
}

const bool kRegistered = [] {
  engine::Icons::Register("lock", Lock);
  engine::Icons::Register("clock", Clock);
  engine::Icons::Register("run", Run);
  engine::Icons::Register("gear", Gear);
  engine::Icons::Register("info", Info);
  engine::Icons::Register("play", Play);
  engine::Icons::Register("chevron-left", Chevron(-1));
  engine::Icons::Register("chevron-right", Chevron(1));
  engine::Icons::Register("link", Link);
  engine::Icons::Register("close", Close);
  engine::Icons::Register("city", City);
  engine::Icons::Register("skull", Skull);
  engine::Icons::Register("flag", Flag);
  engine::Icons::Register("crown", Crown);
  engine::Icons::Register("shield-broken", ShieldBroken);
  engine::Icons::Register("mission_brawl", Alias("sword"));
  engine::Icons::Register("mission_duel", Alias("crown"));
  engine::Icons::Register("mission_elite", Alias("skull"));
  engine::Icons::Register("mission_escape", Alias("run"));
  engine::Icons::Register("mission_gate", Alias("bolt"));
  engine::Icons::Register("mission_survive", Alias("shield"));
  return true;
}();

}  // namespace
}  // namespace game
