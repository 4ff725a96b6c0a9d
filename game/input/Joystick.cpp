/*
 * Turns a pointer position into a stick deflection and snaps it to directions by angle. Press and
 * DragTo both end in Drag, which scales the offset, picks a dead zone, masks unused axes, lets the
 * virtual HandleInput limit the result and then places the handle. Update watches the player's
 * fighter and changes the dead zone and the airborne flag that later drags and readings use. Start
 * must run first, since it saves the authored dead zone and centres the widgets.
 */
#include "game/input/Joystick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"

namespace game {

namespace {
// Angle in degrees between v and straight up; 0 for a zero vector.
float AngleFromUp(engine::Vec2 v) {
  float len = v.Length();
  if (len < 1e-6f) return 0.0f;
  // Rounding could push the ratio just past 1, where acos returns NaN.
  float c = engine::mathf::Clamp(v.y / len, -1.0f, 1.0f);
  return std::acos(c) * engine::kRad2Deg;
}
float SignOf(float v) { return v > 0 ? 1.0f : -1.0f; }
}  // namespace

void Joystick::Start() {
  handleRange = std::fabs(handleRange);
  deadZone = std::fabs(deadZone);
  // Saved before Update can overwrite deadZone with 0 in the air.
  tempDeadZone = deadZone;
  StartWidgets();
}

void Joystick::Update() {
  CharacterMainController* player = playerCharacter.Get();
  if (!player || !player->stats) return;
  if (!player->stats->onGround) {
    // Airborne thumbs wobble; any deflection counts so air control stays crisp.
    deadZone = 0.0f;
    // Set for flyers only; it keeps DragDeadZone from restoring a dead zone and widens the
    // vertical range in SnapFloat.
    if (player->stats->canFly) playerOnAir = true;
  } else {
    playerOnAir = false;
  }
}

void Joystick::Press(engine::Vec2 pointer) { DragTo(pointer); }

void Joystick::DragTo(engine::Vec2 pointer) {
  Drag(pointer, BackgroundCentre(), BackgroundRadius(), CanvasScale());
}

void Joystick::Lift(engine::Vec2) { Release(); }

void Joystick::Release() {
  input = {};
  SetHandlePosition({});
}

void Joystick::Drag(engine::Vec2 pointer, engine::Vec2 centre, engine::Vec2 radius, float scaleFactor) {
  // Guards the divisions below; the previous input stays as it was.
  if (radius.x <= 0.0f || radius.y <= 0.0f || scaleFactor <= 0.0f) return;
  engine::Vec2 d = pointer - centre;
  // The radius is in canvas units, so it is scaled to match the pointer: 50 pixels off centre with
  // radius 100 and scale 2 gives 0.25.
  input = {d.x / (radius.x * scaleFactor), d.y / (radius.y * scaleFactor)};
  // Runs before HandleInput, which compares against the dead zone chosen here.
  DragDeadZone();
  FormatInput();
  HandleInput(input.Length(), input.Normalized(), radius);
  SetHandlePosition(engine::Vec2::Scale(input, radius) * handleRange);
}

void Joystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2) {
  if (magnitude > deadZone) {
    // Clamps the length, not each axis: (1.2, 0.9) has length 1.5 and becomes (0.8, 0.6).
    if (magnitude > 1.0f) input = normalised;
  } else {
    input = {};
  }
}

void Joystick::FormatInput() {
  if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
  else if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

void Joystick::DragDeadZone() {
  if (playerOnAir) return;
  // A walking thumb gets a small fixed dead zone; a resting one the authored value.
  deadZone = (input.x > 0.1f || input.x < -0.1f) ? 0.1f : tempDeadZone;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  // SignOf returns -1 for zero, so zero has to leave here.
  if (value == 0.0f) return 0.0f;
  // A single-axis stick has no diagonal to sort out, so its sign is enough.
  if (axisOptions != AxisOptions::Both) return SignOf(value);
  float angle = AngleFromUp(input);
  if (snapAxis == AxisOptions::Horizontal) {
    // Near-vertical pushes jump or drop without also walking.
    if (angle < 22.5f || angle > 157.5f) return 0.0f;
    return SignOf(value);
  }
  if (snapAxis == AxisOptions::Vertical) {
    // An airborne flyer steers up and down with anything but a flat push; on foot a
    // jump wants the stick within 30 degrees of straight up.
    if (PlayerCanFly() && playerOnAir) return (angle <= 85.0f || angle >= 95.0f) ? SignOf(value) : 0.0f;
    // The limits overlap on purpose of neither axis alone: input (0.45, 0.9) lies about 26.6
    // degrees from up, so on foot it reads as both a walk and a jump, while (0.5, 0.5) at 45
    // degrees only walks.
    return (angle <= 30.0f || angle >= 150.0f) ? SignOf(value) : 0.0f;
  }
  return value;
}

bool Joystick::PlayerCanFly() const {
  CharacterMainController* player = playerCharacter.Get();
  return player && player->stats && player->stats->canFly;
}

void Joystick::SetPlayerCharacter(FighterHub* hub) {
  // A hub of another type becomes null, and the stick then behaves as for a fighter on foot.
  playerCharacter = dynamic_cast<CharacterMainController*>(hub);
}

// --- widgets -------------------------------------------------------------------------

void Joystick::StartWidgets() {
  if (!baseRect) baseRect = GetComponent<engine::RectTransform>();
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
  // With a centred pivot, the anchored position of the background is its middle, so a press lands
  // at the centre.
  if (engine::RectTransform* bg = background.Get()) bg->pivot = {0.5f, 0.5f};
  if (engine::RectTransform* h = handle.Get()) {
    h->SetAnchorsAndPivot({0.5f, 0.5f});
    h->anchoredPosition = {};
  }
}

float Joystick::CanvasScale() const {
  engine::Canvas* c = canvas.Get();
  return c ? c->scaleFactor() : 1.0f;
}

engine::Vec2 Joystick::BackgroundCentre() const {
  engine::RectTransform* bg = background.Get();
  return bg ? bg->GetScreenRect().Center() : transform().position();
}

engine::Vec2 Joystick::BackgroundRadius() const {
  engine::RectTransform* bg = background.Get();
  // A missing background gives a zero radius, which makes Drag return early.
  return bg ? bg->GetSize() * 0.5f : engine::Vec2{};
}

void Joystick::SetHandlePosition(engine::Vec2 anchored) {
  if (engine::RectTransform* h = handle.Get()) h->anchoredPosition = anchored;
}

void Joystick::SetBackgroundPosition(engine::Vec2 anchored) {
  if (engine::RectTransform* bg = background.Get()) bg->anchoredPosition = anchored;
}

engine::Vec2 Joystick::BackgroundPosition() const {
  engine::RectTransform* bg = background.Get();
  return bg ? bg->anchoredPosition : engine::Vec2{};
}

engine::Vec2 Joystick::PointerToAnchored(engine::Vec2 pointer) const {
  engine::RectTransform* bg = background.Get();
  if (!bg) return {};
  engine::Transform* parent = bg->transform().parent();
  engine::UILayout layout = parent ? engine::RectTransform::Of(parent->gameObject()) : engine::Canvas::ViewLayout(CanvasScale());
  // The anchor point in pixels. With a parent 800 wide starting at 0 and anchorMin.x 0.5 it is
  // 400; a pointer at 600 with unit scale 2 then gives an anchored x of 100.
  engine::Vec2 anchor{layout.rect.x + bg->anchorMin.x * layout.rect.width, layout.rect.y + bg->anchorMin.y * layout.rect.height};
  engine::Vec2 d = pointer - anchor;
  return {d.x / layout.unitScale.x, d.y / layout.unitScale.y};
}

void Joystick::SetBackgroundVisible(bool visible) {
  if (engine::RectTransform* bg = background.Get()) bg->gameObject().SetActive(visible);
}

SIDEBRAWL_COMPONENT(Joystick);

}  // namespace game
