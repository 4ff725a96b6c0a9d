#include "game/hud/HudPortraits.h"

#include <array>

#include "engine/render/Painter.h"
#include "engine/ui/Icons.h"

namespace game::HudPortraits {

namespace {

// A skin and a hair colour picked from the kind's name, so each kind keeps its own face.
engine::Color Pick(size_t h, int salt) {
  static const std::array<uint32_t, 6> hair = {0x2b2118, 0x6b3a1e, 0xd9b55a, 0x3a3f55, 0x8c2f2f, 0xe8e8f0};
  static const std::array<uint32_t, 4> skin = {0xf1c9a5, 0xd9a27a, 0xa8714d, 0x8fb8c9};
  return salt == 0 ? engine::Color::Hex(hair[h % hair.size()]) : engine::Color::Hex(skin[(h / 7) % skin.size()]);
}

void DrawFace(engine::Painter& p, engine::Rect box, engine::Color tint, size_t h, bool hurt) {
  const float r = std::min(box.width, box.height) * 0.5f;
  const engine::Vec2 c = box.Center();
  const engine::Color ink = engine::Color::Hex(0x0d0f16);
  p.FillCircle(c, r, ink);
  p.FillCircle(c, r * 0.9f, Pick(h, 1) * tint);
  // Hair over the top third.
  p.FillPie(c, r * 0.92f, 20.0f, 140.0f, Pick(h, 0) * tint);
  const float eyeY = c.y - r * 0.05f, eyeX = r * 0.32f;
  for (float s : {-1.0f, 1.0f}) {
    const engine::Vec2 e{c.x + s * eyeX, eyeY};
    if (hurt) {
      // Screwed-up eyes: a cross each.
      const float k = r * 0.12f;
      const engine::Vec2 a[] = {{e.x - k, e.y - k}, {e.x + k, e.y + k}};
      const engine::Vec2 b[] = {{e.x - k, e.y + k}, {e.x + k, e.y - k}};
      p.StrokePolyline(a, r * 0.08f, ink);
      p.StrokePolyline(b, r * 0.08f, ink);
    } else {
      p.FillCircle(e, r * 0.1f, ink);
    }
  }
  const float mouthY = c.y - r * 0.45f;
  if (hurt) {
    p.FillCircle({c.x, mouthY}, r * 0.13f, ink);
  } else {
    const engine::Vec2 m[] = {{c.x - r * 0.22f, mouthY + r * 0.04f}, {c.x, mouthY - r * 0.04f},
                              {c.x + r * 0.22f, mouthY + r * 0.04f}};
    p.StrokePolyline(m, r * 0.07f, ink);
  }
}

}  // namespace

const std::string& Ensure(const std::string& name) {
  if (name.empty() || engine::Icons::Has(name)) return name;
  // "portrait/<Kind>/<face>": the kind picks the colours, the face the expression.
  const size_t slash = name.rfind('/');
  const std::string kind = name.substr(0, slash == std::string::npos ? name.size() : slash);
  const bool hurt = slash != std::string::npos && name.compare(slash + 1, std::string::npos, "avatar") != 0;
  size_t h = 2166136261u;  // FNV-1a, so a kind's face is the same on every machine
  for (unsigned char ch : kind) h = (h ^ ch) * 16777619u;
  engine::Icons::Register(name, [h, hurt](engine::Painter& p, engine::Rect box, engine::Color c) {
    DrawFace(p, box, c, h, hurt);
  });
  return name;
}

}  // namespace game::HudPortraits
