/*
 * Draws the combat button glyphs from simple shapes and builds the control canvas from its
 * template. RegisterCombatIcons stores one drawing callback per glyph name; several reuse an
 * engine icon, the rest use the helpers here. BuildPlayerControls instantiates the template, then
 * looks up its parts by object name and returns them as plain pointers.
 */
#include "game/input/PlayerControls.h"

#include <array>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "game/input/ControllerIcon.h"
#include "game/input/Joystick.h"
#include "game/input/HUD_PlayerController.h"
#include "game/input/PlayerController.h"
#include "game/input/PlayerController_InputButton.h"

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Yields null both when the path finds no object and when the object lacks a T, so a renamed
// template child shows up as a null field.
template <class T>
T* Part(engine::GameObject& root, const char* path) {
  engine::GameObject* g = engine::ResolveObjectPath(root, path);
  return g ? g->GetComponent<T>() : nullptr;
}

// Points right, with its tip at c.x + s/2; the arms span s in width and 2s in height, before the
// stroke's thickness.
void Chevron(engine::Painter& p, Vec2 c, float s, Color col) {
  const Vec2 pts[] = {{c.x - s * 0.5f, c.y + s}, {c.x + s * 0.5f, c.y}, {c.x - s * 0.5f, c.y - s}};
  p.StrokePolyline(pts, s * 0.35f, col);
}

// The fixed array holds 24 corners and a star uses two per point, so points must not exceed 12;
// the calls below use 5 and 8.
void Star(engine::Painter& p, Vec2 c, float outer, float inner, int points, Color col) {
  std::array<Vec2, 24> pts{};
  int n = points * 2;
  for (int i = 0; i < n; ++i) {
    // Starts at a quarter turn so the first outer corner lies straight along +y. With 5 points the
    // step is 36 degrees, and even corners take the outer radius.
    float a = engine::kPi * 0.5f + engine::kPi * i / points;
    float r = (i % 2 == 0) ? outer : inner;
    pts[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  // Fan of triangles from the centre keeps a concave star drawable as convex pieces.
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last corner back to the first and closes the outline.
    const Vec2 tri[] = {c, pts[i], pts[(i + 1) % n]};
    p.FillPolygon(tri, col);
  }
}

}  // namespace

void RegisterCombatIcons() {
  using engine::Icons;
  using engine::Painter;
  // The first name registered stands for the whole set, so later calls return without registering
  // again.
  if (Icons::Has("hero-attack")) return;
  Icons::Register("hero-attack", [](Painter& p, Rect b, Color c) { Icons::Draw("sword", p, b, c); });
  Icons::Register("villain-attack", [](Painter& p, Rect b, Color c) {
    // Three claw marks.
    float w = b.width;
    for (int i = -1; i <= 1; ++i) {
      Vec2 top{b.Center().x + i * w * 0.25f + w * 0.12f, b.y + b.height * 0.9f};
      Vec2 bottom{b.Center().x + i * w * 0.25f - w * 0.12f, b.y + b.height * 0.1f};
      p.FillCapsule(top, bottom, w * 0.06f, c);
    }
  });
  Icons::Register("hero-skill-a", [](Painter& p, Rect b, Color c) { Icons::Draw("bolt", p, b, c); });
  Icons::Register("villain-skill-a", [](Painter& p, Rect b, Color c) {
    // A flame: a teardrop of two discs and a point.
    Vec2 m = b.Center();
    float r = b.width * 0.28f;
    p.FillCircle({m.x, m.y - r * 0.5f}, r, c);
    // The triangle's base lies 0.1r above the disc's centre, where the disc is almost 2r wide, so
    // the two shapes join without a gap.
    const Vec2 tip[] = {{m.x - r, m.y - r * 0.4f}, {m.x + r, m.y - r * 0.4f}, {m.x + r * 0.2f, b.y + b.height * 0.95f}};
    p.FillPolygon(tip, c);
  });
  auto dash = [](Painter& p, Rect b, Color c) {
    // For a box 100 high, s is 30 and the two chevrons sit 18 to either side of the centre.
    float s = b.height * 0.3f;
    Chevron(p, {b.Center().x - s * 0.6f, b.Center().y}, s, c);
    Chevron(p, {b.Center().x + s * 0.6f, b.Center().y}, s, c);
  };
  Icons::Register("hero-skill-d", dash);
  Icons::Register("villain-skill-d", dash);
  Icons::Register("hero-ultimate", [](Painter& p, Rect b, Color c) {
    Star(p, b.Center(), b.width * 0.48f, b.width * 0.2f, 5, c);
  });
  Icons::Register("villain-ultimate", [](Painter& p, Rect b, Color c) {
    Star(p, b.Center(), b.width * 0.5f, b.width * 0.26f, 8, c);
  });
  Icons::Register("combat-block", [](Painter& p, Rect b, Color c) { Icons::Draw("shield", p, b, c); });
}

PlayerControls BuildPlayerControls(engine::Scene& scene, bool isUsingKeyboard) {
  PlayerControls out;
  engine::GameObject* canvas = engine::Instantiate(engine::Assets::LoadTemplate(kPlayerControlsTemplate), scene);
  // Without a canvas the result has only null pointers, so callers must check before use.
  if (!canvas) return out;
  out.canvas = canvas;
  out.controller = canvas->GetComponent<PlayerController>();
  // Written after instantiation, so the argument replaces the value the template gave.
  if (out.controller) out.controller->isUsingKeyboard = isUsingKeyboard;
  out.buttons = canvas->GetComponent<PlayerController_InputButton>();
  out.icons = canvas->GetComponent<ControllerIcon>();
  out.hud = canvas->GetComponent<HUD_PlayerController>();
  out.joystick = Part<Joystick>(*canvas, "Joystick");
  out.attack = Part<engine::Button>(*canvas, "Attack");
  out.block = Part<engine::Button>(*canvas, "Block");
  out.skillA = Part<engine::Button>(*canvas, "Skill A");
  out.skillD = Part<engine::Button>(*canvas, "Skill D");
  out.ultimate = Part<engine::Button>(*canvas, "Ultimate");
  return out;
}

}  // namespace game
