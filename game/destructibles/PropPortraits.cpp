// The HUD's pictures of the props that get a bar of their own (the enemy tower): drawn by
// our code like the fighters' faces, registered under the names the props' data give.
#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"

namespace game {
namespace {

void DrawTower(engine::Painter& p, engine::Rect box, engine::Color tint, bool hurt) {
  const float r = std::min(box.width, box.height) * 0.5f;
  const engine::Vec2 c = box.Center();
  const engine::Color ink = engine::Color::Hex(0x0d0f16);
  p.FillCircle(c, r, ink);
  p.FillCircle(c, r * 0.9f, engine::Color::Hex(0x2a2234) * tint);
  const engine::Rect body{c.x - r * 0.38f, c.y - r * 0.62f, r * 0.76f, r * 1.1f};
  p.FillRect(body, engine::Color::Hex(0x3a2f3f) * tint);
  const engine::Vec2 roof[] = {{body.x - r * 0.06f, body.y + body.height}, {body.x + body.width + r * 0.06f, body.y + body.height},
                               {c.x, body.y + body.height + r * 0.3f}};
  p.FillPolygon(roof, engine::Color::Hex(0x5b2530) * tint);
  const engine::Color lit = hurt ? engine::Color::Hex(0xffc040) : engine::Color::Hex(0xff6a4a);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      p.FillRect({body.x + r * (0.1f + col * 0.34f), body.y + r * (0.14f + row * 0.32f), r * 0.22f, r * 0.2f},
                 (row + col) % 3 == 1 && hurt ? ink : lit * tint);
}

const bool kRegistered = [] {
  engine::Icons::Register("prop/EnemyTower/avatar", [](engine::Painter& p, engine::Rect b, engine::Color c) { DrawTower(p, b, c, false); });
  engine::Icons::Register("prop/EnemyTower/hurt", [](engine::Painter& p, engine::Rect b, engine::Color c) { DrawTower(p, b, c, true); });
  engine::Icons::Register("prop/EnemyTower/dead", [](engine::Painter& p, engine::Rect b, engine::Color c) { DrawTower(p, b, c, true); });
  return true;
}();

}  // namespace
}  // namespace game
