#include "game/input/PlayerControls.h"

#include <array>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/ControllerIcon.h"
#include "game/input/FixedJoystick.h"
#include "game/input/HUD_PlayerController.h"
#include "game/input/PlayerController.h"
#include "game/input/PlayerController_InputButton.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Dark translucent discs under white glyphs; the tint brightens a held button.
const Color kDisc{0.42f, 0.46f, 0.56f, 0.66f};
const Color kRim{1.0f, 1.0f, 1.0f, 0.35f};
const Color kIdleTint{0.36f, 0.36f, 0.36f, 1.0f};
const Color kPressedTint{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGlyph{1.0f, 1.0f, 1.0f, 0.95f};
const Vec2 kBottomLeft{0.0f, 0.0f};
const Vec2 kBottomRight{1.0f, 0.0f};

RectTransform* Place(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* AddImage(engine::Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                ImageShape shape) {
  GameObject* g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  Place(g, anchor, pos, size);
  auto* img = g->AddComponent<Image>();
  img->shape = shape;
  img->color = c;
  return img;
}

struct ButtonParts {
  engine::Button* button = nullptr;
  Image* disc = nullptr;
  Image* icon = nullptr;
  Image* fill = nullptr;
  engine::Text* text = nullptr;
};

ButtonParts MakeButton(engine::Scene& scene, GameObject* canvas, const char* name, Vec2 pos, float size,
                       const char* glyph, bool withCooldown) {
  ButtonParts p;
  p.disc = AddImage(scene, canvas, name, kBottomRight, pos, {size, size}, kDisc, ImageShape::Circle);
  GameObject* g = &p.disc->gameObject();
  Image* rim = AddImage(scene, g, "Rim", {0.5f, 0.5f}, {}, {size, size}, kRim, ImageShape::Ring);
  rim->ringThickness = 3.0f;
  rim->raycastTarget = false;
  if (withCooldown) {
    // Sweeps round as the skill recovers; full when it is ready again.
    p.fill = AddImage(scene, g, "Cooldown", {0.5f, 0.5f}, {}, {size - 8.0f, size - 8.0f}, Color{1, 1, 1, 0.18f},
                      ImageShape::Circle);
    p.fill->type = engine::ImageType::Filled;
    p.fill->fillMethod = engine::FillMethod::Radial360;
    p.fill->fillOrigin = engine::FillOrigin::Top;
    p.fill->raycastTarget = false;
  }
  p.icon = AddImage(scene, g, "Icon", {0.5f, 0.5f}, {}, {size * 0.55f, size * 0.55f}, kGlyph, ImageShape::Rect);
  p.icon->sprite = glyph;
  p.icon->raycastTarget = false;
  if (withCooldown) {
    GameObject* t = scene.CreateGameObject("Seconds", &g->transform());
    Place(t, {0.5f, 0.5f}, {}, {size, size * 0.5f});
    p.text = t->AddComponent<engine::Text>();
    p.text->fontSize = size * 0.3f;
    p.text->color = Color::White();
  }
  p.button = g->AddComponent<engine::Button>();
  p.button->targetGraphic = p.disc;
  p.button->normalColor = kIdleTint;
  p.button->pressedColor = kPressedTint;
  return p;
}

void Chevron(engine::Painter& p, Vec2 c, float s, Color col) {
  const Vec2 pts[] = {{c.x - s * 0.5f, c.y + s}, {c.x + s * 0.5f, c.y}, {c.x - s * 0.5f, c.y - s}};
  p.StrokePolyline(pts, s * 0.35f, col);
}

void Star(engine::Painter& p, Vec2 c, float outer, float inner, int points, Color col) {
  std::array<Vec2, 24> pts{};
  int n = points * 2;
  for (int i = 0; i < n; ++i) {
    float a = engine::kPi * 0.5f + engine::kPi * i / points;
    float r = (i % 2 == 0) ? outer : inner;
    pts[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  // Fan of triangles from the centre keeps a concave star drawable as convex pieces.
  for (int i = 0; i < n; ++i) {
    const Vec2 tri[] = {c, pts[i], pts[(i + 1) % n]};
    p.FillPolygon(tri, col);
  }
}

}  // namespace

void RegisterCombatIcons() {
  using engine::Icons;
  using engine::Painter;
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
    const Vec2 tip[] = {{m.x - r, m.y - r * 0.4f}, {m.x + r, m.y - r * 0.4f}, {m.x + r * 0.2f, b.y + b.height * 0.95f}};
    p.FillPolygon(tip, c);
  });
  auto dash = [](Painter& p, Rect b, Color c) {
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
  RegisterCombatIcons();
  PlayerControls out;
  GameObject* canvas = scene.CreateGameObject("Player Controls");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 5;
  out.canvas = canvas;
  out.controller = canvas->AddComponent<PlayerController>();
  out.controller->isUsingKeyboard = isUsingKeyboard;
  out.buttons = canvas->AddComponent<PlayerController_InputButton>();

  // The stick takes touches anywhere in the lower-left quarter, centred on its base.
  Image* zone = AddImage(scene, canvas, "Joystick", kBottomLeft, {210, 190}, {400, 360}, Color::Clear(), ImageShape::Rect);
  GameObject* stickObject = &zone->gameObject();
  Image* base = AddImage(scene, stickObject, "Background", {0.5f, 0.5f}, {-20, -20}, {230, 230}, kDisc, ImageShape::Circle);
  base->color = Color{0.18f, 0.2f, 0.25f, 0.5f};
  Image* baseRim = AddImage(scene, &base->gameObject(), "Rim", {0.5f, 0.5f}, {}, {230, 230}, kRim, ImageShape::Ring);
  baseRim->ringThickness = 4.0f;
  baseRim->raycastTarget = false;
  Image* handle = AddImage(scene, &base->gameObject(), "Handle", {0.5f, 0.5f}, {}, {96, 96}, Color{1, 1, 1, 0.8f},
                           ImageShape::Circle);
  handle->raycastTarget = false;
  auto* stick = stickObject->AddComponent<FixedJoystick>();
  stick->background = base->gameObject().GetComponent<RectTransform>();
  stick->handle = handle->gameObject().GetComponent<RectTransform>();
  stick->handleRange = 0.6f;
  stick->deadZone = 0.15f;
  out.joystick = stick;
  out.controller->joystick = stick;

  ButtonParts attack = MakeButton(scene, canvas, "Attack", {-150, 140}, 150, "hero-attack", false);
  ButtonParts block = MakeButton(scene, canvas, "Block", {-430, 80}, 92, "combat-block", false);
  ButtonParts skillA = MakeButton(scene, canvas, "Skill A", {-315, 110}, 104, "hero-skill-a", true);
  ButtonParts skillD = MakeButton(scene, canvas, "Skill D", {-270, 265}, 104, "hero-skill-d", true);
  ButtonParts ultimate = MakeButton(scene, canvas, "Ultimate", {-120, 320}, 112, "hero-ultimate", true);
  out.attack = attack.button;
  out.block = block.button;
  out.skillA = skillA.button;
  out.skillD = skillD.button;
  out.ultimate = ultimate.button;

  // The buttons find the input button component through a Ref, so a torn-down canvas
  // leaves no dangling call.
  engine::Ref<PlayerController_InputButton> input(out.buttons);
  auto skill = [input](int index) {
    return [input, index] {
      if (input) input->Skill(index);
    };
  };
  attack.button->onDown.Connect(skill(0)).Release();
  skillA.button->onDown.Connect(skill(1)).Release();
  skillD.button->onDown.Connect(skill(2)).Release();
  ultimate.button->onDown.Connect(skill(3)).Release();
  block.button->onDown.Connect([input] {
    if (input) input->Blocking(true);
  }).Release();
  block.button->onUp.Connect([input] {
    if (input) input->Blocking(false);
  }).Release();

  auto* icons = canvas->AddComponent<ControllerIcon>();
  icons->skillU = ultimate.icon;
  icons->skillA = skillA.icon;
  icons->skillD = skillD.icon;
  icons->attack = attack.icon;
  icons->ultimateTintedSprites = {ultimate.disc};
  icons->defaultUltiButtonColor = kDisc;
  out.icons = icons;

  auto* hud = canvas->AddComponent<HUD_PlayerController>();
  hud->imgCdCircleTime = {skillA.fill, skillD.fill, ultimate.fill};
  hud->txtSkillCooldownTime = {skillA.text, skillD.text};
  hud->imgIconSkill = {skillA.icon, skillD.icon, ultimate.icon};
  hud->iconControll = icons;
  Image* glow = AddImage(scene, &ultimate.disc->gameObject(), "Ready", {0.5f, 0.5f}, {}, {130, 130},
                         Color{1.0f, 0.85f, 0.3f, 0.9f}, ImageShape::Ring);
  glow->raycastTarget = false;
  glow->ringThickness = 5.0f;
  glow->gameObject().SetActive(false);
  hud->ultimateReady = &glow->gameObject();
  out.hud = hud;
  return out;
}

}  // namespace game
